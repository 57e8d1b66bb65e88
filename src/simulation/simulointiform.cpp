// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulation/simulointiform.h"

#include "common/twips.h"
#include "ui/accessibility.h"
#include "ui/chartframe.h"
#include "ui/controls.h"
#include "ui/responseplot.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Label and text box of one input, in one of a frame's two columns.
struct Row {
    // Object name given to the label; passed as QLatin1String, so it must be plain ASCII, unlike
    // caption and toolTip, which are read as UTF-8 to keep characters such as ² and ä.
    const char *label;
    const char *caption;
    const char *toolTip;
    // Object name given to the text box, ASCII for the same reason as label.
    const char *box;
    int column; // 0 left, 1 right
    // Twips from the frame's top to the text box; the label sits 15 lower so that its 255-high
    // text lines up inside the 285-high box.
    int top;
};

// Twips; each row puts a 60-twip gap between label and box. Left column: label 120–810, box
// 870–1725; right column: label 1800–2490, box 2550–3405, inside a 3600-wide frame.
constexpr int labelWidth = 690;
constexpr int boxWidth = 855;
constexpr int rowHeight = 285;

// Builds one labelled input inside frame and returns only the text box; the label stays reachable
// through the frame as its child. The box takes its accessible naming from the label and the
// tooltip, so a row without a tooltip leaves the box without that description.
QLineEdit *input(QGroupBox *frame, const Row &row)
{
    const int left = row.column == 0 ? 120 : 1800;
    QLabel *label = Controls::label(frame, QLatin1String(row.label), QString::fromUtf8(row.caption),
                                    Twips::rect(left, row.top + 15, labelWidth, 255),
                                    Qt::AlignRight, QString::fromUtf8(row.toolTip));
    QLineEdit *box = Controls::textBox(frame, QLatin1String(row.box),
                                       Twips::rect(left + labelWidth + 60, row.top, boxWidth,
                                                   rowHeight),
                                       Qt::AlignRight);
    Accessibility::nameAfter(box, label, QString::fromUtf8(row.toolTip));
    return box;
}

// One chart in its frame, its readout line under it.
ResponsePlot *chart(QWidget *client, const QString &frameName, const QString &title,
                    const QRect &frameRect, const QString &name, const QString &unit,
                    QLabel **readout, const QString &readoutName)
{
    // The readout label and the plot both come from ChartFrame; the four numbers are handed over
    // as they stand and are shared by every chart.
    const ChartFrame c = ChartFrame::build(client, frameName, title, frameRect, name, unit,
                                           readoutName, {270, 420, 390, 285});
    *readout = c.readout;
    // The same 10 Hz to 1 kHz span that Simulation::curves() computes, so a curve fills its
    // chart's axis.
    c.plot->setFrequencyRange(10.0, 1000.0);
    return c.plot;
}

// The grid of the charts at the right: two columns of three rows.
constexpr int gridLeft = 3840;
constexpr int cellWidth = 5460;
constexpr int cellHeight = 2880;
constexpr int gap = 120;
// The last row is this much taller: the window grew to take the subsonic
// filter under the inputs, and the verdict its longer lines.
constexpr int lastRowExtra = 300;

// Worked example: cell(1, 2) starts at 3840 + 5580 = 9420 across and 60 + 2·3000 = 6060 down, and
// is 2880 + 300 = 3180 high, so it ends at 9240, the same bottom as the text under the inputs.
QRect cell(int column, int row)
{
    return Twips::rect(gridLeft + column * (cellWidth + gap), 60 + row * (cellHeight + gap),
                       cellWidth, cellHeight + (row == 2 ? lastRowExtra : 0));
}

} // namespace

// Lays out the whole simulator window on client. f starts value-initialised, so any pointer not
// assigned below stays null. Frames are stacked down the left edge with a 120-twip gap: 60 + 2520
// + 120 = 2700 for Frame2, 2700 + 2520 + 120 = 5340 for Frame3, 5340 + 1920 + 120 = 7380 for
// Frame10.
SimulointiForm SimulointiForm::build(QWidget *client)
{
    SimulointiForm f{};

    QGroupBox *frame1 = Controls::frame(client, QStringLiteral("Frame1"),
                                        QStringLiteral("Elementti"),
                                        Twips::rect(120, 60, 3600, 2520));
    // Row tops step by 420 (360, 780, 1200, 1620, 2040); the last box ends at 2325, inside the
    // frame's 2520.
    f.vas = input(frame1, {"vaslab", "Vas", "Ekvivalenttitilavuus (l)", "vas", 0, 360});
    f.fs = input(frame1, {"fslab", "fs", "Resonanssitaajuus (Hz)", "fs", 0, 780});
    f.qes = input(frame1, {"qeslab", "Qes", "Elementin sähköinen hyvyysluku", "qes", 0, 1200});
    f.qms = input(frame1, {"qmslab", "Qms", "Elementin mekaaninen hyvyysluku", "qms", 0, 1620});
    f.re = input(frame1, {"relab", "Re", "Elementin DC resistanssi (ohm)", "re", 0, 2040});
    f.le = input(frame1, {"lelab", "Le", "Elementin induktanssi (mH)", "le", 1, 360});
    f.sd = input(frame1, {"sdlab", "Sd", "Kartion pinta-ala (cm²)", "sd", 1, 780});
    f.xmax = input(frame1, {"xmaxlab", "Xmax", "Kartion suurin liike yhteen suuntaan (mm)", "xmax",
                            1, 1200});
    f.pe = input(frame1, {"pelab", "Pe", "Nimellisteho (W)", "pe", 1, 1620});

    QGroupBox *frame2 = Controls::frame(client, QStringLiteral("Frame2"), QStringLiteral("Kotelo"),
                                        Twips::rect(120, 2700, 3600, 2520));
    // Placed like an input row: the label spans 120–810 and the combo starts at 870, matching
    // input()'s left-column geometry; its top of 375 is the row top 360 plus the label's 15.
    QLabel *typeLabel = Controls::label(frame2, QStringLiteral("tyyppilab"),
                                        QStringLiteral("Tyyppi"), Twips::rect(120, 375, 690, 255),
                                        Qt::AlignRight, QStringLiteral("Kotelon tyyppi"));
    f.tyyppi = Controls::comboBox(frame2, QStringLiteral("tyyppi"),
                                  Twips::rect(870, 330, 2535, 315), false);
    // Item order fixes the indexes: 0 closed, 1 vented, 2 bandpass.
    f.tyyppi->addItems(
        {QStringLiteral("Suljettu"), QStringLiteral("Refleksi"), QStringLiteral("Kaistanpäästö")});
    Accessibility::nameAfter(f.tyyppi, typeLabel, QStringLiteral("Kotelon tyyppi"));
    // The left column starts at 780 because the type combo takes the 360 row.
    f.vb = input(frame2, {"vblab", "Vb", "Kotelon tilavuus (l); kaistanpäästössä suljettu kammio",
                          "vb", 0, 780});
    f.vf = input(frame2,
                 {"vflab", "Vf", "Kaistanpäästön refleksikammion tilavuus (l)", "vf", 0, 1200});
    f.fb = input(frame2, {"fblab", "fb", "Viritystaajuus (Hz)", "fb", 0, 1620});
    f.ql = input(frame2, {"qllab", "QL", "Kotelon vuotohäviöt QL", "ql", 0, 2040});
    f.dv = input(frame2, {"dvlab", "Dv", "Refleksiputken sisähalkaisija (cm)", "dv", 1, 780});
    f.putket = input(frame2, {"putketlab", "Putkia", "Refleksiputkien määrä", "putket", 1, 1200});
    f.kpl = input(frame2, {"kpllab", "Kpl", "Elementtien määrä kotelossa, rinnan kytkettyinä",
                           "kpl", 1, 1620});

    QGroupBox *frame3 = Controls::frame(client, QStringLiteral("Frame3"), QStringLiteral("Ajo"),
                                        Twips::rect(120, 5340, 3600, 1920));
    // The power and the readout frequency share one row, in the left and right columns.
    f.teho = input(frame3, {"teholab", "Teho", "Teho elementin Re:hen (W)", "teho", 0, 360});
    f.taajuus = input(frame3, {"taajuuslab", "Taajuus", "Arvojen taajuus (Hz)", "taajuus", 1, 360});
    f.laske = Controls::button(frame3, QStringLiteral("laske"), QStringLiteral("&Laske"),
                               Twips::rect(120, 840, 3360, 375));
    f.laske->setDefault(true);
    f.vertaa = Controls::button(frame3, QStringLiteral("vertaa"),
                                QStringLiteral("Lisää &vertailuun"),
                                Twips::rect(120, 1320, 1620, 375));
    // Sits beside vertaa: 120 + 1620 + 120 = 1860, with the same width, so the pair spans the full
    // 3360 of laske above.
    f.tyhjenna = Controls::button(frame3, QStringLiteral("tyhjenna"),
                                  QStringLiteral("&Tyhjennä vertailu"),
                                  Twips::rect(1860, 1320, 1620, 375));

    // The subsonic filter: a frame of its own under the drive, one row.
    QGroupBox *frame10 = Controls::frame(client, QStringLiteral("Frame10"),
                                         QStringLiteral("Subsonic-suodin"),
                                         Twips::rect(120, 7380, 3600, 780));
    const QString filterTip = QStringLiteral("Ylipäästösuotimen rajataajuus (Hz) vahvistimen "
                                             "edessä; tyhjä: ei suodinta");
    QLabel *filterLabel = Controls::label(frame10, QStringLiteral("ylipaastolab"),
                                          QStringLiteral("Ylipäästö"),
                                          Twips::rect(120, 375, 900, 255), Qt::AlignRight,
                                          filterTip);
    // Begins at 1080 = 120 + 900 + 60: this label is wider than labelWidth, so the box is placed
    // by hand rather than through input().
    f.ylipaasto = Controls::textBox(frame10, QStringLiteral("ylipaasto"),
                                    Twips::rect(1080, 360, boxWidth, rowHeight), Qt::AlignRight);
    Accessibility::nameAfter(f.ylipaasto, filterLabel, filterTip);
    // Index 0 is 12 dB an octave and index 1 is 24 dB, the mapping that highPassOrder() and
    // highPassIndex() convert to and from.
    f.ylipaastokertaluku = Controls::comboBox(frame10, QStringLiteral("ylipaastokertaluku"),
                                              Twips::rect(2040, 345, 1365, 315), false);
    f.ylipaastokertaluku->addItems({QStringLiteral("12 dB/okt"), QStringLiteral("24 dB/okt")});
    const QString slopeTip = QStringLiteral("Ylipäästösuotimen jyrkkyys: Butterworth, 12 tai "
                                            "24 dB oktaavilla");
    // The combo has no label of its own, so its accessible name and description are set here
    // directly instead of through nameAfter.
    f.ylipaastokertaluku->setToolTip(slopeTip);
    f.ylipaastokertaluku->setAccessibleName(QStringLiteral("Ylipäästön jyrkkyys"));
    f.ylipaastokertaluku->setAccessibleDescription(slopeTip);

    // What the charts show, in a few words under the inputs.
    QLabel *model = Controls::label(
        client, QStringLiteral("malli"),
        QStringLiteral("Äänenpaine 1 m:n päässä puoliavaruuteen. Kartion liike ja putken "
                       "ilmannopeus huippuarvoina. Harmaat käyrät: vertailu."),
        Twips::rect(120, 8280, 3600, 960));
    // Placed at 8280 = 7380 + 780 + 120 and 960 high, so it ends at 9240, level with the bottom of
    // the last chart row.
    model->setWordWrap(true);
    model->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Grid placement: SPL and excursion on the top row, port speed and impedance in the middle,
    // group delay at bottom left; the results frame takes the last cell.
    f.splkuva = chart(client, QStringLiteral("Frame4"), QStringLiteral("Äänenpaine (SPL)"),
                      cell(0, 0), QStringLiteral("splkuva"), QStringLiteral("dB"), &f.spllukema,
                      QStringLiteral("spllukema"));
    f.liikekuva = chart(client, QStringLiteral("Frame5"), QStringLiteral("Kartion liike"),
                        cell(1, 0), QStringLiteral("liikekuva"), QStringLiteral("mm"),
                        &f.liikelukema, QStringLiteral("liikelukema"));
    f.nopeuskuva = chart(client, QStringLiteral("Frame6"), QStringLiteral("Putken ilmannopeus"),
                         cell(0, 1), QStringLiteral("nopeuskuva"), QStringLiteral("m/s"),
                         &f.nopeuslukema, QStringLiteral("nopeuslukema"));
    f.impedanssikuva = chart(client, QStringLiteral("Frame7"), QStringLiteral("Impedanssi"),
                             cell(1, 1), QStringLiteral("impedanssikuva"), QStringLiteral("Ω"),
                             &f.impedanssilukema, QStringLiteral("impedanssilukema"));
    f.viivekuva = chart(client, QStringLiteral("Frame8"), QStringLiteral("Ryhmäviive"), cell(0, 2),
                        QStringLiteral("viivekuva"), QStringLiteral("ms"), &f.viivelukema,
                        QStringLiteral("viivelukema"));

    QGroupBox *frame9 = Controls::frame(client, QStringLiteral("Frame9"),
                                        QStringLiteral("Tulokset"), cell(1, 2));
    // Width cellWidth − 240 leaves 120 twips each side inside the frame; arvot ends at 1590, and
    // rajat starts at 1620 and takes the whole lastRowExtra, ending at 3060 inside the 3180-high
    // cell.
    f.arvot = Controls::label(frame9, QStringLiteral("arvot"), QString(),
                              Twips::rect(120, 300, cellWidth - 240, 1290));
    f.rajat = Controls::label(frame9, QStringLiteral("rajat"), QString(),
                              Twips::rect(120, 1620, cellWidth - 240, 1140 + lastRowExtra));
    // Both result labels can wrap and can be selected with the mouse, and they are announced as
    // static text.
    for (QLabel *label : {f.arvot, f.rajat}) {
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setWordWrap(true);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        Accessibility::setRole(label, QAccessible::StaticText);
    }
    f.arvot->setAccessibleName(QStringLiteral("Arvot taajuudella"));
    f.rajat->setAccessibleName(QStringLiteral("Rajat"));

    // Keyboard order: the driver down each column, the box, the drive, the
    // buttons, the subsonic filter, the charts.
    const QList<QWidget *> order = {f.vas,      f.fs,        f.qes,        f.qms,
                                    f.re,       f.le,        f.sd,         f.xmax,
                                    f.pe,       f.tyyppi,    f.vb,         f.vf,
                                    f.fb,       f.ql,        f.dv,         f.putket,
                                    f.kpl,      f.teho,      f.taajuus,    f.laske,
                                    f.vertaa,   f.tyhjenna,  f.ylipaasto,  f.ylipaastokertaluku,
                                    f.splkuva,  f.liikekuva, f.nopeuskuva, f.impedanssikuva,
                                    f.viivekuva};
    // Labels and frames are left out of the list; only the controls and charts listed take part in
    // the order.
    Controls::setKeyboardOrder(order);
    return f;
}

// Any index other than 1, including −1 for an empty selection, gives order 2, the same default as
// Texts::highPassOrder.
int SimulointiForm::highPassOrder(int index)
{
    return index == 1 ? 4 : 2;
}

// The inverse of highPassOrder(): order 4 gives index 1, every other order gives index 0.
int SimulointiForm::highPassIndex(int order)
{
    return order == 4 ? 1 : 0;
}

// The boxes that only the vented and bandpass types use, as in Simulation::read: fb and QL, which
// those types require, and the port diameter and port count.
QList<QLineEdit *> SimulointiForm::ventedOnly() const
{
    return {fb, ql, dv, putket};
}

// Vf, which Simulation::read requires only for the bandpass box.
QList<QLineEdit *> SimulointiForm::bandpassOnly() const
{
    return {vf};
}

// Listed in the same order as the grid placement in build().
QList<ResponsePlot *> SimulointiForm::charts() const
{
    return {splkuva, liikekuva, nopeuskuva, impedanssikuva, viivekuva};
}
