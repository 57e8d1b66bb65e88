// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>

class QAction;
class QMenu;

// A designed window: a client area of a fixed size in twips on which the
// controls are placed at their designed positions, and a menu bar above it.
class FormWindow : public QMainWindow
{
    Q_OBJECT

public:
    enum class Border { FixedSingle, Sizable };

    FormWindow(const QString &formName, const QString &caption, int clientWidthTwips,
               int clientHeightTwips, Border border, QWidget *parent = nullptr);

    // The client area: the parent of every control of the form.
    QWidget *client() const { return m_client; }

    QMenu *addMenu(const QString &name, const QString &caption);
    QAction *addMenuItem(QMenu *menu, const QString &name, const QString &caption);

private:
    void fitToClient();

    QWidget *m_client;
    QSize m_clientSize;
    Border m_border;
};
