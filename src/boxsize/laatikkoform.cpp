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

LaatikkoForm LaatikkoForm::build(QWidget *client)
{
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

    Accessibility::nameAfter(f.Tilavuus, label5, QStringLiteral("litroina"));
    Accessibility::nameAfter(f.Pituus, label2, QStringLiteral("ulkomitta senttimetreinä"));
    Accessibility::nameAfter(f.Leveys, label3, QStringLiteral("ulkomitta senttimetreinä"));
    Accessibility::nameAfter(f.Korkeus, label1, QStringLiteral("ulkomitta senttimetreinä"));
    Accessibility::nameAfter(f.Combo1, label4, QStringLiteral("levyn paksuus millimetreinä"));
    Controls::enterClicks(f.laske, {f.Tilavuus, f.Pituus, f.Leveys, f.Korkeus, f.Combo1});

    // An outline of a box seen obliquely from above, beside the frame.
    new LineControl(QStringLiteral("Line1"), 3000, 960, 3000, 1920, form);
    new LineControl(QStringLiteral("Line2"), 3000, 960, 3600, 480, form);
    new LineControl(QStringLiteral("Line5"), 3480, 1320, 3480, 2280, form);
    new LineControl(QStringLiteral("Line6"), 3480, 1320, 4080, 840, form);
    new LineControl(QStringLiteral("Line7"), 3480, 2280, 4080, 1800, form);
    new LineControl(QStringLiteral("Line8"), 4080, 840, 4080, 1800, form);
    new LineControl(QStringLiteral("Line9"), 3000, 960, 3480, 1320, form);
    new LineControl(QStringLiteral("Line10"), 3600, 480, 4080, 840, form);
    new LineControl(QStringLiteral("Line12"), 3000, 1920, 3480, 2280, form);

    // Keyboard order: the four quantities, the thickness, compute, clear.
    QWidget::setTabOrder(f.Tilavuus, f.Pituus);
    QWidget::setTabOrder(f.Pituus, f.Leveys);
    QWidget::setTabOrder(f.Leveys, f.Korkeus);
    QWidget::setTabOrder(f.Korkeus, f.Combo1);
    QWidget::setTabOrder(f.Combo1, f.laske);
    QWidget::setTabOrder(f.laske, f.Command1);
    return f;
}
