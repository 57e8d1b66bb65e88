// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/placement.h"

#include "common/centring.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>

#include <functional>

namespace {

QSize outerSize(QWidget *window, QSize frameExtra)
{
    if (window->layout())
        window->layout()->activate();
    if (window->isVisible())
        return window->frameGeometry().size();
    return window->size() + frameExtra;
}

// Moves a window of outer size `outer` to `topLeft`, or as near to it as
// keeps it reachable on the screen it then lies on (or else on `fallback`).
void placeReachable(QWidget *window, QPoint topLeft, QSize outer, QScreen *fallback)
{
    const QRect frame(topLeft, outer);
    QScreen *screen = QGuiApplication::screenAt(frame.center());
    if (!screen)
        screen = fallback ? fallback : QGuiApplication::primaryScreen();
    if (screen)
        topLeft = reachableTopLeft(frame, screen->availableGeometry());
    window->move(topLeft);
}

void moveToScreenCentre(QWidget *window)
{
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QSize outer = outerSize(window, QSize());
    placeReachable(window, centredTopLeft(screen->geometry(), outer), outer, screen);
}

bool framed(const QWidget *window)
{
    return window->frameGeometry().size() != window->geometry().size();
}

void placeOver(QWidget *window, const QWidget *opener)
{
    const QRect openerFrame = opener->frameGeometry();
    const QSize frameExtra = openerFrame.size() - opener->geometry().size();
    const QSize outer = outerSize(window, frameExtra);
    placeReachable(window, centredTopLeft(openerFrame, outer), outer, opener->screen());
}

// Watches a window until the window manager has put its frame round it, then
// places it once more by its whole outer size. Under a window manager the
// frame is known once the frame is placed round the window, before the
// window's first paint, so the window does not visibly jump.
class FrameWatcher : public QObject
{
public:
    FrameWatcher(QWidget *window, std::function<void()> place)
        : QObject(window)
        , m_window(window)
        , m_place(std::move(place))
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
                m_place();
                deleteLater();
                m_window->windowHandle()->removeEventFilter(this);
                m_window->removeEventFilter(this);
            }
            break;
        default: break;
        }
        return false;
    }

private:
    QWidget *m_window;
    std::function<void()> m_place;
};

} // namespace

QPoint reachableTopLeft(const QRect &frame, const QRect &area)
{
    // Per side: the least move that brings both edges in, or the near edge
    // alone where both cannot be.
    const auto keep = [](int start, int length, int areaStart, int areaLength) {
        if (length >= areaLength)
            return areaStart;
        return qBound(areaStart, start, areaStart + areaLength - length);
    };
    return QPoint(keep(frame.left(), frame.width(), area.left(), area.width()),
                  keep(frame.top(), frame.height(), area.top(), area.height()));
}

void centreOver(QWidget *window, const QWidget *opener)
{
    placeOver(window, opener);
    // The frame borrowed from the opener may not be the window's own (a
    // sizable window's border is wider under some window managers).
    if (!framed(window)) {
        new FrameWatcher(window, [window, openerLeft = QPointer<const QWidget>(opener)] {
            if (openerLeft)
                placeOver(window, openerLeft);
        });
    }
}

void centreOnScreen(QWidget *window)
{
    moveToScreenCentre(window);
    if (!framed(window))
        new FrameWatcher(window, [window] { moveToScreenCentre(window); });
}

namespace {

// Shrinks a dialog that is larger than the available area of its screen to
// the area and moves it inside, as it is shown.
class DialogKeeper : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            auto *dialog = qobject_cast<QDialog *>(object);
            if (dialog && dialog->isWindow())
                fitToScreen(dialog);
        }
        return false;
    }

private:
    static void fitToScreen(QDialog *dialog)
    {
        QScreen *screen = dialog->screen() ? dialog->screen() : QGuiApplication::primaryScreen();
        if (!screen)
            return;
        const QRect area = screen->availableGeometry();
        // A dialog not framed yet is allowed a caption bar of the style's
        // height.
        QSize frame = dialog->frameGeometry().size() - dialog->geometry().size();
        if (!framed(dialog))
            frame = QSize(0,
                          dialog->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, dialog));
        const QSize room = area.size() - frame;
        if (dialog->width() > room.width() || dialog->height() > room.height()) {
            dialog->setMinimumSize(dialog->minimumSize().boundedTo(room));
            dialog->resize(dialog->size().boundedTo(room));
        }
        // Moved only where it has to be: a dialog no one has placed is
        // centred over its window by its own show handling, which comes
        // after this and is skipped for a dialog that was moved.
        const QPoint inside = reachableTopLeft(QRect(dialog->pos(), dialog->size() + frame), area);
        if (inside != dialog->pos())
            dialog->move(inside);
    }
};

} // namespace

void keepDialogsOnScreen()
{
    static QPointer<DialogKeeper> keeper;
    if (keeper || !qApp)
        return;
    keeper = new DialogKeeper(qApp);
    qApp->installEventFilter(keeper);
}
