// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/drawnpicture.h"

#include <QEvent>
#include <QLabel>
#include <QPixmap>

namespace DrawnPicture {

namespace {

// Kept by the label as its child: the drawing and the ratio it was last
// drawn for.
class Keeper : public QObject
{
public:
    // As the label's child, the keeper is deleted together with the label; it watches the label's
    // events from the start.
    explicit Keeper(QLabel *label)
        : QObject(label)
        , m_label(label)
    {
        label->installEventFilter(this);
    }

    void setDraw(Draw draw)
    {
        m_draw = std::move(draw);
        apply();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A repaint at the ratio already drawn does nothing, so the picture is redrawn only after
        // a change of scale.
        if (watched == m_label && event->type() == QEvent::Paint
            && !qFuzzyCompare(m_label->devicePixelRatioF(), m_ratio))
            apply();
        // The event is never consumed, so the label still paints.
        return false;
    }

private:
    void apply()
    {
        m_ratio = m_label->devicePixelRatioF();
        // With no drawing set, an empty image clears the label's pixmap.
        m_label->setPixmap(QPixmap::fromImage(m_draw ? m_draw(m_ratio) : QImage()));
    }

    QLabel *m_label;
    Draw m_draw;
    qreal m_ratio = 0.0;
};

} // namespace

void show(QLabel *label, Draw draw)
{
    Keeper *keeper = nullptr;
    // An existing keeper is reused, so calling show again replaces the drawing instead of stacking
    // a second filter.
    for (QObject *child : label->children()) {
        if ((keeper = dynamic_cast<Keeper *>(child)))
            break;
    }
    if (!keeper)
        keeper = new Keeper(label);
    keeper->setDraw(std::move(draw));
}

Draw fixed(const QImage &image)
{
    // The image is captured by value, and the ratio is ignored.
    return [image](qreal) { return image; };
}

} // namespace DrawnPicture
