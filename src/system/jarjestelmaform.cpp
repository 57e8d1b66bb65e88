// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/jarjestelmaform.h"

#include "common/twips.h"
#include "design/way.h"
#include "ui/chartframe.h"
#include "ui/controls.h"
#include "ui/responseplot.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>

namespace {

QCheckBox *checkBox(QWidget *parent, const QString &name, const QString &caption, const QRect &rect)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setGeometry(rect);
    return box;
}

// Height of a way's column, twips: room at its foot for a status of a
// message and a few notes (nine lines), which scrolls beyond that.
constexpr int columnHeight = 7260;
// The top of the row of controls under the columns.
constexpr int underColumns = 60 + columnHeight + 120;

// A column of 2580 x columnHeight twips at `left`; `prefix` names its
// controls. The bass column has the box model's check box under the model's
// heading; the treble column leaves its row empty, so that the rows of the
// two columns stay side by side.
JarjestelmaWayControls column(QWidget *client, int left, const QString &frameName,
                              const QString &title, const QString &prefix, bool boxModel)
{
    JarjestelmaWayControls c;
    c.frame = Controls::frame(client, frameName, title, Twips::rect(left, 60, 2580, columnHeight));
    QGroupBox *f = c.frame;
    const auto name = [&](const char *suffix) { return prefix + QLatin1String(suffix); };
    Controls::label(f, name("frdotsikko"), QStringLiteral("Taajuusvaste (FRD):"),
                    Twips::rect(120, 270, 2340, 240));
    c.frd = Controls::textBox(f, name("frd"), Twips::rect(120, 480, 1980, 285));
    c.frdChoose = Controls::button(f, name("frdhaku"), QStringLiteral("…"),
                                   Twips::rect(2130, 480, 330, 285));
    Controls::label(f, name("zmaotsikko"), QStringLiteral("Impedanssi (ZMA):"),
                    Twips::rect(120, 810, 2340, 240));
    c.zma = Controls::textBox(f, name("zma"), Twips::rect(120, 1020, 1980, 285));
    c.zmaChoose = Controls::button(f, name("zmahaku"), QStringLiteral("…"),
                                   Twips::rect(2130, 1020, 330, 285));
    Controls::label(f, name("malliotsikko"), QStringLiteral("Malli, jos tiedosto puuttuu:"),
                    Twips::rect(120, 1350, 2340, 240));
    int y = 1590;
    if (boxModel) {
        c.kotelo = checkBox(f, name("kotelo"), QStringLiteral("Kotelon simuloinnista"),
                            Twips::rect(120, y, 2340, 285));
        c.kotelo->setToolTip(QStringLiteral("Vaste ja impedanssi kotelon simuloinnin "
                                            "nykyisestä kotelosta, kun tiedosto puuttuu."));
        c.kotelo->setAccessibleName(title + QStringLiteral(": malli kotelon simuloinnista"));
    }
    y += 300;
    const auto row = [&](const char *suffix, const QString &caption) {
        Controls::label(f, name(suffix) + QStringLiteral("otsikko"), caption,
                        Twips::rect(120, y + 25, 1380, 240));
        QLineEdit *box = Controls::textBox(f, name(suffix), Twips::rect(1500, y, 960, 285));
        box->setAccessibleName(title + QStringLiteral(": ") + caption);
        y += 300;
        return box;
    };
    c.re = row("re", QStringLiteral("Re (ohm)"));
    c.fs = row("fs", QStringLiteral("fs (Hz)"));
    c.qes = row("qes", QStringLiteral("Qes"));
    c.qms = row("qms", QStringLiteral("Qms"));
    c.le = row("le", QStringLiteral("Le (mH)"));
    c.sensitivity = row("herkkyys", QStringLiteral("Herkkyys (dB)"));
    y += 60;
    c.taso = row("taso", QStringLiteral("Vaimennus (dB)"));
    // The pad's resistors: three lines where the second wraps before "ohm".
    c.pad = Controls::label(f, name("vastukset"), QString(), Twips::rect(120, y, 2340, 630));
    c.pad->setWordWrap(true);
    y += 660;
    c.viive = row("viive", QStringLiteral("Siirto (mm)"));
    c.napa = checkBox(f, name("napa"), QStringLiteral("Käännetty napaisuus"),
                      Twips::rect(120, y, 2340, 285));
    y += 300;
    c.korjaus = checkBox(f, name("korjaus"), QStringLiteral("Korjauspiirit"),
                         Twips::rect(120, y, 2340, 285));
    y += 300;
    // The status: what was read, left out or modelled, and what went wrong,
    // wrapped at the column's width. A long message ("…Tiedostoa ei
    // luettu.") with notes besides is more than the room: the label then
    // grows with its text, and the room scrolls, so nothing is cut off.
    c.statusArea = new QScrollArea(f);
    c.statusArea->setObjectName(name("tilaalue"));
    c.statusArea->setGeometry(Twips::rect(120, y, 2340, columnHeight - 60 - y));
    c.statusArea->setFrameShape(QFrame::NoFrame);
    c.statusArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    c.statusArea->setWidgetResizable(true);
    c.statusArea->setFocusPolicy(Qt::NoFocus);
    c.statusArea->viewport()->setAutoFillBackground(false);
    c.status = new QLabel;
    c.status->setObjectName(name("tila"));
    c.status->setWordWrap(true);
    c.status->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    c.status->setAutoFillBackground(false);
    c.status->setTextFormat(Qt::PlainText);
    c.statusArea->setWidget(c.status);
    c.frd->setAccessibleName(title + QStringLiteral(": taajuusvastetiedosto"));
    c.zma->setAccessibleName(title + QStringLiteral(": impedanssitiedosto"));
    c.frdChoose->setAccessibleName(title + QStringLiteral(": valitse taajuusvastetiedosto"));
    c.zmaChoose->setAccessibleName(title + QStringLiteral(": valitse impedanssitiedosto"));
    return c;
}

// Height of a chart's frame, twips, and the step from one to the next: the
// three fill the window's height beside the columns.
constexpr int chartHeight = 3120;
constexpr int chartStep = chartHeight + 60;

// A frame of 8520 x chartHeight twips at `top` with its chart and readout.
ResponsePlot *chart(QWidget *client, int top, const QString &frameName, const QString &title,
                    const QString &name, const QString &unit, QGroupBox **frame, QLabel **readout,
                    const QString &readoutName)
{
    const ChartFrame c = ChartFrame::build(client, frameName, title,
                                           Twips::rect(5520, top, 8520, chartHeight), name, unit,
                                           readoutName, {255, 315, 300, 255});
    *frame = c.frame;
    *readout = c.readout;
    return c.plot;
}

} // namespace

QList<QWidget *> JarjestelmaWayControls::keyboardOrder() const
{
    QList<QWidget *> order = {frd, frdChoose, zma, zmaChoose};
    if (kotelo)
        order.append(kotelo);
    return order + QList<QWidget *>{re, fs, qes, qms, le, sensitivity, taso, viive, napa, korjaus};
}

QList<QLineEdit *> JarjestelmaWayControls::boxes() const
{
    return {frd, zma, re, fs, qes, qms, le, sensitivity, taso, viive};
}

JarjestelmaForm JarjestelmaForm::build(QWidget *client)
{
    JarjestelmaForm f;
    f.basso = column(client, 120, QStringLiteral("Frame1"), wayName(Way::Bass),
                     QStringLiteral("basso"), true);
    f.diskantti = column(client, 2820, QStringLiteral("Frame2"), wayName(Way::Treble),
                         QStringLiteral("diskantti"), false);
    f.jatka = checkBox(client, QStringLiteral("jatka"), QStringLiteral("Jatka tiedostojen yli"),
                       Twips::rect(120, underColumns, 2580, 285));
    f.jatka->setToolTip(QStringLiteral("Tiedoston taajuusalueen ulkopuolella käytetään sen "
                                       "reunan arvoa; käyrä piirretään katkoviivalla."));
    f.vertaa = checkBox(client, QStringLiteral("vertaa"), QStringLiteral("Vertaa edelliseen"),
                        Twips::rect(2820, underColumns, 2580, 285));
    f.vertaa->setToolTip(QStringLiteral("Edellinen laskettu tila jää harmaaksi vertailuksi."));
    Controls::label(client, QStringLiteral("taajuusotsikko"), QStringLiteral("Taajuus (Hz)"),
                    Twips::rect(120, underColumns + 420, 1260, 240));
    f.taajuus = Controls::textBox(client, QStringLiteral("taajuus"),
                                  Twips::rect(1380, underColumns + 390, 1200, 285));
    f.taajuus->setAccessibleName(QStringLiteral("Taajuus (Hz)"));
    f.laske = Controls::button(client, QStringLiteral("laske"), QStringLiteral("&Laske"),
                               Twips::rect(2820, underColumns + 330, 1320, 405));
    f.arvot = Controls::label(client, QStringLiteral("arvot"), QString(),
                              Twips::rect(120, underColumns + 840, 1800, 1200));
    f.arvot->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    f.arvot->setAccessibleName(QStringLiteral("Arvot taajuudella"));
    // The limits take the wider share of the row, up to the charts: their
    // sum line is the longest the window writes.
    f.rajat = Controls::label(client, QStringLiteral("rajat"), QString(),
                              Twips::rect(1980, underColumns + 840, 3480, 1200));
    f.rajat->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    f.rajat->setWordWrap(true);
    f.rajat->setAccessibleName(QStringLiteral("Rajat"));

    f.vastekuva = chart(client, 60, QStringLiteral("Frame3"),
                        QStringLiteral("Taajuusvaste (dB, 2.83 V / 1 m)"),
                        QStringLiteral("vastekuva"), QStringLiteral("dB"), &f.Frame3,
                        &f.vastelukema, QStringLiteral("vastelukema"));
    f.vaihekuva = chart(client, 60 + chartStep, QStringLiteral("Frame4"), QStringLiteral("Vaihe"),
                        QStringLiteral("vaihekuva"), QStringLiteral("°"), &f.Frame4, &f.vaihelukema,
                        QStringLiteral("vaihelukema"));
    f.impedanssikuva = chart(client, 60 + 2 * chartStep, QStringLiteral("Frame5"),
                             QStringLiteral("Järjestelmän impedanssi"),
                             QStringLiteral("impedanssikuva"), QStringLiteral("Ω"), &f.Frame5,
                             &f.impedanssilukema, QStringLiteral("impedanssilukema"));
    return f;
}

QList<QWidget *> JarjestelmaForm::keyboardOrder() const
{
    return basso.keyboardOrder() + diskantti.keyboardOrder()
           + QList<QWidget *>{jatka, vertaa, taajuus, laske, vastekuva, vaihekuva, impedanssikuva};
}
