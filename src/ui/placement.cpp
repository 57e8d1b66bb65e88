#include "ui/placement.h"

#include "common/centring.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>

namespace {

QSize outerSize(QWidget *window, QSize frameExtra)
{
    if (window->layout())
        window->layout()->activate();
    if (window->isVisible())
        return window->frameGeometry().size();
    return window->size() + frameExtra;
}

} // namespace

void centreOver(QWidget *window, const QWidget *opener)
{
    const QRect openerFrame = opener->frameGeometry();
    const QSize frameExtra = openerFrame.size() - opener->geometry().size();
    window->move(centredTopLeft(openerFrame, outerSize(window, frameExtra)));
}

void centreOnScreen(QWidget *window)
{
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    window->move(centredTopLeft(screen->geometry(), outerSize(window, QSize())));
}
