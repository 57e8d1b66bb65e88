// SPDX-License-Identifier: GPL-3.0-or-later
#include "boxsize/laatikkoform.h"

#include "boxsize/linecontrol.h"
#include "common/twips.h"
#include "ui/accessibility.h"
#include "ui/controls.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Builds every control in one pass: the dimension frame and its boxes, the box outline, the
// contents frame, the result label, and last the tab order. The struct that comes back holds only
// pointers, so copying it into the window copies no widgets. Positions are in twips and are
// converted by Twips::rect.
LaatikkoForm LaatikkoForm::build(QWidget *client)
{
    // The empty braces value-initialise the struct, so each pointer stays null until its control
    // is built below. The contents boxes are only filled in by the loop further down.
    LaatikkoForm f{};
    QWidget *form = client;
    QGroupBox *frame1 = Controls::frame(form, QStringLiteral("Frame1"),
                                        QStringLiteral("Kotelon ulkomitat"),
                                        Twips::rect(120, 120, 2655, 2775));

    QLabel *label5 = Controls::label(frame1, QStringLiteral("Label5"),
                                     QStringLiteral("Sisätilavuus"),
                                     Twips::rect(120, 240, 975, 255), Qt::AlignRight);
    f.Tilavuus = Controls::textBox(frame1, QStringLiteral("Tilavuus"),
                                   Twips::rect(1200, 240, 855, 285), Qt::AlignRight);
    QLabel *label2 = Controls::label(frame1, QStringLiteral("Label2"),
                                     QStringLiteral("Pituus (cm)"), Twips::rect(240, 600, 855, 255),
                                     Qt::AlignRight);
    f.Pituus = Controls::textBox(frame1, QStringLiteral("Pituus"), Twips::rect(1200, 600, 855, 285),
                                 Qt::AlignRight);
    QLabel *label3 = Controls::label(frame1, QStringLiteral("Label3"),
                                     QStringLiteral("Leveys (cm)"), Twips::rect(120, 960, 975, 255),
                                     Qt::AlignRight);
    f.Leveys = Controls::textBox(frame1, QStringLiteral("Leveys"), Twips::rect(1200, 960, 855, 285),
                                 Qt::AlignRight);
    QLabel *label1 = Controls::label(frame1, QStringLiteral("Label1"),
                                     QStringLiteral("Korkeus (cm)"),
                                     Twips::rect(120, 1320, 975, 255), Qt::AlignRight);
    f.Korkeus = Controls::textBox(frame1, QStringLiteral("Korkeus"),
                                  Twips::rect(1200, 1320, 855, 285), Qt::AlignRight);
    QLabel *label4 = Controls::label(frame1, QStringLiteral("Label4"),
                                     QStringLiteral("Ainepaksuus"),
                                     Twips::rect(120, 1680, 975, 255), Qt::AlignRight);
    f.Combo1 = Controls::comboBox(frame1, QStringLiteral("Combo1"),
                                  Twips::rect(1200, 1680, 855, 315), true);
    f.laske = Controls::button(frame1, QStringLiteral("laske"), QStringLiteral("&Laske"),
                               Twips::rect(1440, 2280, 975, 375));
    f.Command1 = Controls::button(frame1, QStringLiteral("Command1"), QStringLiteral("&Tyhjennä"),
                                  Twips::rect(240, 2280, 975, 375));
    Controls::label(form, QStringLiteral("Label6"),
                    QStringLiteral("Jätä joko tilavuus, pituus, leveys tai korkeus tyhjäksi!"),
                    Twips::rect(120, 3000, 3975, 255));

    // The added texts give the units that the captions leave out. "Sisätilavuus", for example,
    // says nothing of litres.
    Accessibility::nameAfter(f.Tilavuus, label5, QStringLiteral("litroina"));
    Accessibility::nameAfter(f.Pituus, label2, QStringLiteral("ulkomitta senttimetreinä"));
    Accessibility::nameAfter(f.Leveys, label3, QStringLiteral("ulkomitta senttimetreinä"));
    Accessibility::nameAfter(f.Korkeus, label1, QStringLiteral("ulkomitta senttimetreinä"));
    Accessibility::nameAfter(f.Combo1, label4, QStringLiteral("levyn paksuus millimetreinä"));
    Controls::enterClicks(f.laske, {f.Tilavuus, f.Pituus, f.Leveys, f.Korkeus, f.Combo1});

    // An outline of a box seen obliquely from above, beside the frame.
    new LineControl(QStringLiteral("Line1"), 3000, 960, 3000, 1920, form);
    // No pointer is kept. Each LineControl is constructed with `form` as its Qt parent, so the
    // form owns it and deletes it. Its endpoints are twips on the form, like the Twips::rect
    // positions. The nine segments make up the outline.
    new LineControl(QStringLiteral("Line2"), 3000, 960, 3600, 480, form);
    new LineControl(QStringLiteral("Line5"), 3480, 1320, 3480, 2280, form);
    new LineControl(QStringLiteral("Line6"), 3480, 1320, 4080, 840, form);
    new LineControl(QStringLiteral("Line7"), 3480, 2280, 4080, 1800, form);
    new LineControl(QStringLiteral("Line8"), 4080, 840, 4080, 1800, form);
    new LineControl(QStringLiteral("Line9"), 3000, 960, 3480, 1320, form);
    new LineControl(QStringLiteral("Line10"), 3600, 480, 4080, 840, form);
    new LineControl(QStringLiteral("Line12"), 3000, 1920, 3480, 2280, form);

    // What is inside the box besides the air, beside the outline.
    QGroupBox *frame2 = Controls::frame(form, QStringLiteral("Frame2"),
                                        QStringLiteral("Kotelon sisällä"),
                                        Twips::rect(4380, 120, 3660, 2775));
    // `box` points at the form's own member, so the loop can store each new line edit straight
    // into `f`. Captions and descriptions contain "ä" and are read as UTF-8. The object names are
    // plain ASCII and are read as Latin-1.
    struct Row {
        QLineEdit **box;
        const char *name;
        const char *caption;
        const char *description;
    };
    const Row rows[] = {
        {&f.nettotilavuus, "nettotilavuus", "Nettotilavuus (l)",
         "ilman tilavuus kotelolaskelmasta litroina"},
        {&f.putkenpituus, "putkenpituus", "Putken pituus (cm)", "refleksiputken pituus"},
        {&f.putkenhalkaisija, "putkenhalkaisija", "Putken sisähalk. (cm)",
         "refleksiputken sisähalkaisija"},
        {&f.seinama, "seinama", "Putken seinämä (mm)", "refleksiputken seinämän paksuus"},
        {&f.ajuritilavuus, "ajuritilavuus", "Kaiutin (l)", "kaiuttimen viemä tilavuus litroina"},
        {&f.tuenta, "tuenta", "Tuenta (l)", "tukien viemä tilavuus litroina"},
        {&f.sahaus, "sahaus", "Sahausrako (mm)", "sahan terän leveys"},
    };
    // `top` is in twips inside frame2. `index` starts at 20, so the seven captions are named
    // Label20 to Label26 and don't clash with Label1 to Label6 above.
    int top = 240;
    int index = 20;
    for (const Row &row : rows) {
        // The caption is placed 30 twips lower than its box and is 255 high against the box's 285,
        // so both bottom edges meet: 30 + 255 = 285.
        QLabel *caption = Controls::label(frame2, QStringLiteral("Label%1").arg(index++),
                                          QString::fromUtf8(row.caption),
                                          Twips::rect(60, top + 30, 2220, 255), Qt::AlignRight);
        *row.box = Controls::textBox(frame2, QString::fromLatin1(row.name),
                                     Twips::rect(2400, top, 1140, 285), Qt::AlignRight);
        Accessibility::nameAfter(*row.box, caption, QString::fromUtf8(row.description));
        // One row is the box's 285 twips plus a 60-twip gap. After seven rows the next top would
        // be 240 + 7 · 345 = 2655, which is still inside frame2's 2775.
        top += 345;
    }
    // Wall and kerf start at 3 mm, the same as CutList::defaultKerf. The window's clear() leaves
    // these boxes as they are.
    f.seinama->setText(QStringLiteral("3"));
    f.sahaus->setText(QStringLiteral("3"));

    // A single label below both frames takes the convention text and the report. Word wrap is on
    // because report lines can be wider than its 7920 twips.
    f.levyt = Controls::label(form, QStringLiteral("levyt"), QString(),
                              Twips::rect(120, 3360, 7920, 2640));
    f.levyt->setAccessibleName(QStringLiteral("Levyt ja nettotilavuus"));
    f.levyt->setWordWrap(true);
    // This call has to come after the loop, because the contents boxes are null until then. The
    // dimension boxes were passed to the same button earlier.
    Controls::enterClicks(f.laske, {f.nettotilavuus, f.putkenpituus, f.putkenhalkaisija, f.seinama,
                                    f.ajuritilavuus, f.tuenta, f.sahaus});

    // Keyboard order: the four quantities, the thickness, compute, clear,
    // then what is inside.
    QWidget::setTabOrder(f.Tilavuus, f.Pituus);
    QWidget::setTabOrder(f.Pituus, f.Leveys);
    QWidget::setTabOrder(f.Leveys, f.Korkeus);
    QWidget::setTabOrder(f.Korkeus, f.Combo1);
    QWidget::setTabOrder(f.Combo1, f.laske);
    QWidget::setTabOrder(f.laske, f.Command1);
    QWidget::setTabOrder(f.Command1, f.nettotilavuus);
    QWidget *previous = f.nettotilavuus;
    // The loop continues the chain across the contents rows in the order they were built, with
    // each box following the one before.
    for (QWidget *next :
         {static_cast<QWidget *>(f.putkenpituus), static_cast<QWidget *>(f.putkenhalkaisija),
          static_cast<QWidget *>(f.seinama), static_cast<QWidget *>(f.ajuritilavuus),
          static_cast<QWidget *>(f.tuenta), static_cast<QWidget *>(f.sahaus)}) {
        QWidget::setTabOrder(previous, next);
        previous = next;
    }
    return f;
}
