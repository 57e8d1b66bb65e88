// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/kovratieto.h"

#include "common/twips.h"
#include "common/version.h"
#include "ui/placement.h"
#include "ui/windowlinks.h"

#include <QLabel>
#include <QPushButton>

// The window has a title bar with only a close button, and on Windows it has a fixed-size frame.
KovratietoDialog::KovratietoDialog(WindowLinks &windows, QWidget *mainWindow)
    : QDialog(mainWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                              | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_windows(windows)
{
    setObjectName(QStringLiteral("kovratieto"));
    setWindowTitle(QStringLiteral("About MyApp"));
    setModal(false);
    // The design's size in twips is converted to pixels and fixed, so the window cannot be
    // resized.
    setFixedSize(Twips::size(6870, 2385));
    setSizeGripEnabled(false);

    // The controls are built directly on the dialog, which owns them.
    m_form = KovratietoForm::build(this);
    // OK, Enter and Esc close the window and so destroy it.
    connect(m_form.cmdOK, &QPushButton::clicked, this, &QDialog::accept);
}

void KovratietoDialog::load()
{
    // The window is centred only when the main window exists.
    if (m_windows.kovra2())
        centreOver(this, m_windows.kovra2());
    setWindowTitle(QStringLiteral("About ") + applicationTitle());
    // The three numbers are joined with dots. Major 2, minor 0 and revision 5 would give "Version
    // 2.0.5".
    m_form.lblVersion->setText(QStringLiteral("Version %1.%2.%3")
                                   .arg(KovraVersion::majorNumber)
                                   .arg(KovraVersion::minorNumber)
                                   .arg(KovraVersion::revision));
    m_form.lblTitle->setText(applicationTitle());
}
