// SPDX-License-Identifier: GPL-3.0-or-later
#include "driver/parametritform.h"

#include "common/twips.h"
#include "ui/accessibility.h"
#include "ui/controls.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

namespace {

// Builds the driver parameters window's controls in code from positions in twips. A table of rows
// gives each parameter's label caption, tooltip and positions. build() walks that table, making
// one right-aligned label and one box per row and appending each box to values, so that a box's
// index in values follows the table order. It then adds the copy button, a suitability group and a
// combo for the way. The group holds a slider gauge, a reason label sharing the gauge's place, two
// bold end labels and the check button. Last, it chains the tab order through the name, the boxes,
// both buttons and the combo.
struct ParameterRow {
    // Object name of the label; caption is its visible text, and toolTip is both its tooltip and
    // the start of the box's accessible description.
    const char *label;
    const char *caption;
    const char *toolTip;
    // Label position and width in twips; build() fixes the height at 255.
    int labelLeft, labelTop, labelWidth;
    const char *box;
    // Box position in twips; build() makes every box 735 by 285.
    int boxLeft, boxTop;
    const char *unit; // added to the tooltip in the box's description
};

// In the order of a speaker file's lines.
const ParameterRow parameterRows[] = {
    {"vas", "Vas", "Ekvivalenttitilavuus", 240, 360, 495, "vasarvo", 840, 360, " litroina"},
    {"fs", "fs", "Resonanssitaajuus", 240, 720, 495, "fsarvo", 840, 720, " hertseinä"},
    {"qts", "Qts", "Kokonaishyvyysluku", 120, 1080, 615, "qtsarvo", 840, 1080, ""},
    {"qes", "Qes", "Elementin sähköinen hyvyysluku", 120, 1440, 615, "qesarvo", 840, 1440, ""},
    {"qms", "Qms", "Elementin mekaaninen hyvyysluku", 1800, 360, 495, "qmsarvo", 2400, 360, ""},
    {"re", "Re", "Elementin DC resistanssi", 1920, 720, 375, "rearvo", 2400, 720, " ohmeina"},
    {"le", "Le", "Elementin induktanssi", 1920, 1080, 375, "learvo", 2400, 1080, " millihenryinä"},
    // Below the seven: what the box simulator needs besides them.
    // Their tooltips name the units, which a driver's data sheet may give
    // otherwise.
    {"sdlab", "Sd", "Kartion pinta-ala (cm²)", 120, 1800, 615, "sd", 840, 1800, ""},
    {"xmaxlab", "Xmax", "Kartion suurin liike yhteen suuntaan (mm)", 1680, 1800, 615, "xmax", 2400,
     1800, ""},
    {"pelab", "Pe", "Nimellisteho (W)", 120, 2160, 615, "pe", 840, 2160, ""},
};

} // namespace

ParametritForm ParametritForm::build(QWidget *client)
{
    // Empty braces value-initialise the struct, so every pointer starts null until it is created
    // below.
    ParametritForm f{};
    QWidget *form = client;

    f.nimi = Controls::textBox(form, QStringLiteral("nimi"), Twips::rect(120, 0, 3495, 285));
    QFont nameFont = f.nimi->font();
    // Scales the name's font by 9.75/8.25: a default of 8.25 pt becomes 9.75 pt, and 10 pt becomes
    // about 11.8 pt.
    nameFont.setPointSizeF(nameFont.pointSizeF() * 9.75 / 8.25);
    f.nimi->setFont(nameFont);

    QGroupBox *frame1 = Controls::frame(form, QStringLiteral("Frame1"),
                                        QStringLiteral("Elementin parametrit"),
                                        Twips::rect(120, 360, 3495, 3135));
    Accessibility::name(f.nimi, QStringLiteral("Elementin nimi"));
    for (const ParameterRow &row : parameterRows) {
        QLabel *label = Controls::label(frame1, QLatin1String(row.label),
                                        QString::fromUtf8(row.caption),
                                        Twips::rect(row.labelLeft, row.labelTop, row.labelWidth,
                                                    255),
                                        Qt::AlignRight, QString::fromUtf8(row.toolTip));
        // Appended in table order, so index 0 is Vas and index 9 is Pe; the window's code indexes
        // values by that order.
        f.values << Controls::textBox(frame1, QLatin1String(row.box),
                                      Twips::rect(row.boxLeft, row.boxTop, 735, 285),
                                      Qt::AlignRight);
        // The description joins the tooltip and the unit: for fs it reads "Resonanssitaajuus
        // hertseinä", and for Qts only the tooltip.
        Accessibility::nameAfter(f.values.last(), label,
                                 QString::fromUtf8(row.toolTip) + QString::fromUtf8(row.unit));
    }
    f.Command2 = Controls::button(frame1, QStringLiteral("Command2"),
                                  QStringLiteral("&Kopioi suunnitteluun"),
                                  Twips::rect(840, 2640, 1815, 375));

    QGroupBox *frame2 = Controls::frame(form, QStringLiteral("Frame2"), QStringLiteral("Sopivuus"),
                                        Twips::rect(120, 3600, 3495, 1575));
    // Created with frame2 as its Qt parent, which deletes it; the struct only holds the pointer.
    f.Slider1 = new QSlider(Qt::Horizontal, frame2);
    f.Slider1->setObjectName(QStringLiteral("Slider1"));
    f.Slider1->setGeometry(Twips::rect(240, 360, 3015, 255));
    // Ticks every 20 steps; Page Up and Page Down move one tick, and an arrow key moves one step.
    f.Slider1->setTickPosition(QSlider::TicksBelow);
    f.Slider1->setTickInterval(20);
    f.Slider1->setSingleStep(1);
    f.Slider1->setPageStep(20);
    // Named after the group's title, with a description of which end means which.
    Accessibility::name(f.Slider1, frame2->title(),
                        QStringLiteral("vasen pää Suljettu, oikea pää Refleksi"));
    // Where the gauge has no verdict, a line in its place says what is
    // missing; it wraps to the two rows above the end labels.
    f.arvio = Controls::label(frame2, QStringLiteral("arvio"), QString(),
                              Twips::rect(120, 300, 3255, 420));
    // The reason label covers the slider's area (rows 300–720 against the slider's 360–615), so
    // the window shows only one of the two at a time.
    f.arvio->setAlignment(Qt::AlignCenter);
    f.arvio->setWordWrap(true);
    QFont bold = frame2->font();
    bold.setBold(true);
    // End labels in bold, left and right, matching the ends named in the slider's description.
    Controls::label(frame2, QStringLiteral("Label1"), QStringLiteral("Suljettu"),
                    Twips::rect(120, 720, 735, 255))
        ->setFont(bold);
    // Right-end label, placed at 2640 so that it ends near the slider's right edge.
    Controls::label(frame2, QStringLiteral("Label2"), QStringLiteral("Refleksi"),
                    Twips::rect(2640, 720, 735, 255))
        ->setFont(bold);
    f.Command1 = Controls::button(frame2, QStringLiteral("Command1"),
                                  QStringLiteral("&Tarkasta sopivuus"),
                                  Twips::rect(720, 1080, 1935, 375));

    // Each way of the speaker has its own driver; the window edits one.
    QLabel *wayLabel = Controls::label(form, QStringLiteral("ajurilab"),
                                       QStringLiteral("&Ajuri tielle:"),
                                       Twips::rect(120, 5295, 1095, 255), Qt::AlignRight);
    f.ajuri = Controls::comboBox(form, QStringLiteral("ajuri"), Twips::rect(1260, 5250, 2355, 315),
                                 false);
    // Index 0 is the bass way and index 1 the treble way; the window reads index 1 as the
    // high-pass side.
    f.ajuri->addItems({QStringLiteral("Basso"), QStringLiteral("Diskantti")});
    // The buddy lets the label's &A mnemonic move focus to the combo.
    wayLabel->setBuddy(f.ajuri);
    Accessibility::nameAfter(f.ajuri, wayLabel, QStringLiteral("Tie, jonka ajuria muokataan"));

    // Keyboard order: the name, the seven parameters down the left column
    // and then the right one, Sd, Xmax and Pe, copy, check, the way.
    QWidget *previous = f.nimi;
    // Chains the boxes in values order after the name, which gives the column order of the table.
    for (QLineEdit *box : std::as_const(f.values)) {
        QWidget::setTabOrder(previous, box);
        previous = box;
    }
    QWidget::setTabOrder(previous, f.Command2);
    QWidget::setTabOrder(f.Command2, f.Command1);
    QWidget::setTabOrder(f.Command1, f.ajuri);
    // Returned by value; the copies share the same widget pointers.
    return f;
}
