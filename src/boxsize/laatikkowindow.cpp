#include "boxsize/laatikkowindow.h"

#include "boxsize/boxdimensions.h"
#include "boxsize/linecontrol.h"
#include "common/twips.h"
#include "ui/accessibility.h"
#include "ui/controls.h"
#include "ui/placement.h"
#include "ui/windowlinks.h"
#include "ui/windowprint.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMenu>
#include <QPushButton>

namespace {

const char *const thicknesses[] = {"15", "18", "21", "25", "28"};

void setIfChanged(QLineEdit *box, const QString &text)
{
    if (box->text() != text)
        box->setText(text);
}

} // namespace

LaatikkoWindow::LaatikkoWindow(WindowLinks &windows)
    : FormWindow(QStringLiteral("laatikko"), QStringLiteral("Kovra2 - Kotelo"), 4260, 3330, Border::Sizable)
    , m_windows(windows)
{
    QWidget *form = client();
    QGroupBox *frame1 = Controls::frame(form, QStringLiteral("Frame1"),
                                        QStringLiteral("Kotelon ulkomitat"),
                                        Twips::rect(120, 120, 2655, 2775));

    QLabel *label5 = Controls::label(frame1, QStringLiteral("Label5"), QStringLiteral("Sisätilavuus"),
                                     Twips::rect(120, 240, 975, 255), Qt::AlignRight);
    m_tilavuus = Controls::textBox(frame1, QStringLiteral("Tilavuus"),
                                   Twips::rect(1200, 240, 855, 285), Qt::AlignRight);
    QLabel *label2 = Controls::label(frame1, QStringLiteral("Label2"), QStringLiteral("Pituus (cm)"),
                                     Twips::rect(240, 600, 855, 255), Qt::AlignRight);
    m_pituus = Controls::textBox(frame1, QStringLiteral("Pituus"),
                                 Twips::rect(1200, 600, 855, 285), Qt::AlignRight);
    QLabel *label3 = Controls::label(frame1, QStringLiteral("Label3"), QStringLiteral("Leveys (cm)"),
                                     Twips::rect(120, 960, 975, 255), Qt::AlignRight);
    m_leveys = Controls::textBox(frame1, QStringLiteral("Leveys"),
                                 Twips::rect(1200, 960, 855, 285), Qt::AlignRight);
    QLabel *label1 = Controls::label(frame1, QStringLiteral("Label1"), QStringLiteral("Korkeus (cm)"),
                                     Twips::rect(120, 1320, 975, 255), Qt::AlignRight);
    m_korkeus = Controls::textBox(frame1, QStringLiteral("Korkeus"),
                                  Twips::rect(1200, 1320, 855, 285), Qt::AlignRight);
    QLabel *label4 = Controls::label(frame1, QStringLiteral("Label4"), QStringLiteral("Ainepaksuus"),
                                     Twips::rect(120, 1680, 975, 255), Qt::AlignRight);
    m_combo1 = Controls::comboBox(frame1, QStringLiteral("Combo1"),
                                  Twips::rect(1200, 1680, 855, 315), true);
    QPushButton *laske = Controls::button(frame1, QStringLiteral("laske"), QStringLiteral("&Laske"),
                                          Twips::rect(1440, 2280, 975, 375));
    QPushButton *command1 = Controls::button(frame1, QStringLiteral("Command1"),
                                             QStringLiteral("&Tyhjennä"),
                                             Twips::rect(240, 2280, 975, 375));
    Controls::label(form, QStringLiteral("Label6"),
                    QStringLiteral("Jätä joko tilavuus, pituus, leveys tai korkeus tyhjäksi!"),
                    Twips::rect(120, 3000, 3975, 255));

    Accessibility::nameAfter(m_tilavuus, label5, QStringLiteral("litroina"));
    Accessibility::nameAfter(m_pituus, label2, QStringLiteral("ulkomitta senttimetreinä"));
    Accessibility::nameAfter(m_leveys, label3, QStringLiteral("ulkomitta senttimetreinä"));
    Accessibility::nameAfter(m_korkeus, label1, QStringLiteral("ulkomitta senttimetreinä"));
    Accessibility::nameAfter(m_combo1, label4, QStringLiteral("levyn paksuus millimetreinä"));
    Controls::enterClicks(laske, {m_tilavuus, m_pituus, m_leveys, m_korkeus, m_combo1});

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
    setTabOrder(m_tilavuus, m_pituus);
    setTabOrder(m_pituus, m_leveys);
    setTabOrder(m_leveys, m_korkeus);
    setTabOrder(m_korkeus, m_combo1);
    setTabOrder(m_combo1, laske);
    setTabOrder(laske, command1);

    QMenu *tiedosto = addMenu(QStringLiteral("tiedosto"), QStringLiteral("&Tiedosto"));
    QAction *print = addMenuItem(tiedosto, QStringLiteral("print"), QStringLiteral("&Tulosta"));
    connect(print, &QAction::triggered, this,
            [this] { WindowPrint::printAfterDialog(this, client()); });

    connect(laske, &QPushButton::clicked, this, &LaatikkoWindow::compute);
    connect(command1, &QPushButton::clicked, this, &LaatikkoWindow::clear);
}

void LaatikkoWindow::load()
{
    if (QWidget *opener = m_windows.enclosureDesigner())
        centreOver(this, opener);
    for (const char *item : thicknesses)
        m_combo1->addItem(QLatin1String(item));
    m_combo1->setCurrentIndex(0);
    m_tilavuus->setFocus();
}

void LaatikkoWindow::compute()
{
    const BoxDimensions::Texts before{m_tilavuus->text(), m_pituus->text(), m_leveys->text(),
                                      m_korkeus->text()};
    const BoxDimensions::Result result =
        BoxDimensions::compute(before, m_combo1->currentText(), QLocale());
    if (!result.refusal.isEmpty()) {
        // The window has no result label: the refusal comes as a message.
        QMessageBox box(QMessageBox::Warning, windowTitle(), result.refusal, QMessageBox::Ok, this);
        box.exec();
        return;
    }
    const BoxDimensions::Texts &after = result.texts;
    setIfChanged(m_pituus, after.pituus);
    setIfChanged(m_leveys, after.leveys);
    setIfChanged(m_korkeus, after.korkeus);
    setIfChanged(m_tilavuus, after.tilavuus);
}

void LaatikkoWindow::clear()
{
    m_tilavuus->clear();
    m_korkeus->clear();
    m_leveys->clear();
    m_pituus->clear();
    m_combo1->setCurrentIndex(0);
    m_combo1->setEditText(m_combo1->itemText(0));
    m_tilavuus->setFocus();
}
