// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/kovratietoform.h"

#include <QDialog>

class WindowLinks;

// The About window: logo, title, version and contact lines.
class KovratietoDialog : public QDialog
{
    Q_OBJECT

public:
    static QString applicationTitle() { return QStringLiteral("Kovra 2.0"); }

    KovratietoDialog(WindowLinks &windows, QWidget *mainWindow);

    // Centres the window over the main window and fills in title and version.
    void load();

private:
    WindowLinks &m_windows;
    KovratietoForm m_form;
};
