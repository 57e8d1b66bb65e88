// SPDX-License-Identifier: GPL-3.0-or-later
#include "boxsize/laatikkowindow.h"

#include "boxsize/boxdimensions.h"
#include "ui/placement.h"
#include "ui/windowdialog.h"
#include "ui/windowlinks.h"
#include "ui/windowprint.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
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
    : FormWindow(QStringLiteral("laatikko"), QStringLiteral("Kovra2 - Kotelo"), 4260, 3330,
                 Border::Sizable)
    , m_windows(windows)
    , m_form(LaatikkoForm::build(client()))
{
    QMenu *tiedosto = addMenu(QStringLiteral("tiedosto"), QStringLiteral("&Tiedosto"));
    QAction *print = addMenuItem(tiedosto, QStringLiteral("print"), QStringLiteral("&Tulosta"));
    connect(print, &QAction::triggered, this,
            [this] { WindowPrint::printAfterDialog(this, client()); });

    connect(m_form.laske, &QPushButton::clicked, this, &LaatikkoWindow::compute);
    connect(m_form.Command1, &QPushButton::clicked, this, &LaatikkoWindow::clear);
}

void LaatikkoWindow::load()
{
    if (QWidget *opener = m_windows.kaiutinbox())
        centreOver(this, opener);
    for (const char *item : thicknesses)
        m_form.Combo1->addItem(QLatin1String(item));
    m_form.Combo1->setCurrentIndex(0);
    m_form.Tilavuus->setFocus();
}

void LaatikkoWindow::compute()
{
    const BoxDimensions::Texts before{m_form.Tilavuus->text(), m_form.Pituus->text(),
                                      m_form.Leveys->text(), m_form.Korkeus->text()};
    const BoxDimensions::Result result = BoxDimensions::compute(before,
                                                                m_form.Combo1->currentText(),
                                                                QLocale());
    if (!result.refusal.isEmpty()) {
        // The window has no result label: the refusal comes as a message.
        // Nothing follows it, so the window may be gone once it returns.
        WindowDialog<QMessageBox> box(QMessageBox::Warning, windowTitle(), result.refusal,
                                      QMessageBox::Ok, this);
        box.exec();
        return;
    }
    const BoxDimensions::Texts &after = result.texts;
    setIfChanged(m_form.Pituus, after.pituus);
    setIfChanged(m_form.Leveys, after.leveys);
    setIfChanged(m_form.Korkeus, after.korkeus);
    setIfChanged(m_form.Tilavuus, after.tilavuus);
}

void LaatikkoWindow::clear()
{
    m_form.Tilavuus->clear();
    m_form.Korkeus->clear();
    m_form.Leveys->clear();
    m_form.Pituus->clear();
    m_form.Combo1->setCurrentIndex(0);
    m_form.Combo1->setEditText(m_form.Combo1->itemText(0));
    m_form.Tilavuus->setFocus();
}
