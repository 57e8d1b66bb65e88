// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/formwindow.h"

#include "common/twips.h"

#include <QAction>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>

FormWindow::FormWindow(const QString &formName, const QString &caption, int clientWidthTwips,
                       int clientHeightTwips, Border border, QWidget *parent)
    : QMainWindow(parent)
    , m_client(new QWidget(this))
    , m_clientSize(Twips::size(clientWidthTwips, clientHeightTwips))
    , m_border(border)
{
    setObjectName(formName);
    setWindowTitle(caption);
    m_client->setObjectName(formName + QStringLiteral("_client"));
    setCentralWidget(m_client);

    const QSize client = m_clientSize;
    if (border == Border::FixedSingle) {
        // Fixed single border: a minimise button, no maximise button, no resizing.
        setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                       | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                       | Qt::WindowCloseButtonHint);
        m_client->setFixedSize(client);
        layout()->setSizeConstraint(QLayout::SetFixedSize);
    } else {
        m_client->setMinimumSize(1, 1);
        m_client->resize(client);
        fitToClient();
    }
}

// A sizable window starts with its designed client area below the menu bar,
// whose height is known only once it holds its menus.
void FormWindow::fitToClient()
{
    if (m_border == Border::Sizable)
        resize(m_clientSize.width(), m_clientSize.height() + menuBar()->sizeHint().height());
}

QMenu *FormWindow::addMenu(const QString &name, const QString &caption)
{
    QMenu *menu = menuBar()->addMenu(caption);
    menu->setObjectName(name);
    fitToClient();
    return menu;
}

QAction *FormWindow::addMenuItem(QMenu *menu, const QString &name, const QString &caption)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(name);
    return action;
}
