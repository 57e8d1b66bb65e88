#include "ui/placement.h"

#include "common/centring.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

QSize outerSize(QWidget *window, QSize frameExtra)
{
    if (window->layout())
        window->layout()->activate();
    if (window->isVisible())
        return window->frameGeometry().size();
    return window->size() + frameExtra;
}

void moveToScreenCentre(QWidget *window)
{
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    window->move(centredTopLeft(screen->geometry(), outerSize(window, QSize())));
}

bool framed(const QWidget *window)
{
    return window->frameGeometry().size() != window->geometry().size();
}

// Watches a window until the window manager has put its frame round it, then
// centres it once more by its whole outer size. Under a window manager the
// frame is known once the frame is placed round the window, before the
// window's first paint, so the window does not visibly jump.
class FrameWatcher : public QObject
{
public:
    explicit FrameWatcher(QWidget *window)
        : QObject(window)
        , m_window(window)
    {
        window->winId(); // the native window, whose events tell of the frame
        window->windowHandle()->installEventFilter(this);
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Expose:
        case QEvent::WindowActivate:
            if (m_window->isVisible() && framed(m_window)) {
                moveToScreenCentre(m_window);
                deleteLater();
                m_window->windowHandle()->removeEventFilter(this);
                m_window->removeEventFilter(this);
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    QWidget *m_window;
};

} // namespace

void centreOver(QWidget *window, const QWidget *opener)
{
    const QRect openerFrame = opener->frameGeometry();
    const QSize frameExtra = openerFrame.size() - opener->geometry().size();
    window->move(centredTopLeft(openerFrame, outerSize(window, frameExtra)));
}

void centreOnScreen(QWidget *window)
{
    moveToScreenCentre(window);
    if (!framed(window))
        new FrameWatcher(window);
}
