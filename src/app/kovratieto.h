#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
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
    QLabel *m_title;
    QLabel *m_version;
};
