#include "ui/formstyle.h"

#include <QGroupBox>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

namespace {

// The caption starts this far from the frame's left edge; the line stays
// open this far either side of it.
constexpr int captionIndent = 8;
constexpr int captionGap = 2;

} // namespace

FormStyle::FormStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{
}

FormStyle::FrameGeometry FormStyle::frameGeometry(const QRect &rect, const QString &caption,
                                                  const QFontMetrics &metrics)
{
    // The top line lies at half the caption's height, with or without a
    // caption, so that frames side by side line up.
    const int lineTop = metrics.height() / 2;
    FrameGeometry geometry;
    geometry.lines = rect.adjusted(0, lineTop, 0, 0);
    if (!caption.isEmpty()) {
        const int width = metrics.size(Qt::TextShowMnemonic, caption).width();
        geometry.caption = QRect(rect.left() + captionIndent, rect.top(), width, metrics.height());
    }
    return geometry;
}

FormStyle::FrameGeometry FormStyle::frameGeometry(const QGroupBox *frame)
{
    return frameGeometry(frame->rect(), frame->title(), frame->fontMetrics());
}

void FormStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                   QPainter *painter, const QWidget *widget) const
{
    const auto *box = qstyleoption_cast<const QStyleOptionGroupBox *>(option);
    if (control != CC_GroupBox || !box || (box->subControls & SC_GroupBoxCheckBox)) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const FrameGeometry geometry = frameGeometry(box->rect, box->text, box->fontMetrics);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    if (box->subControls & SC_GroupBoxFrame) {
        QRegion open(box->rect);
        if (!geometry.caption.isEmpty()) {
            // Cut the caption's stretch out of both top lines.
            open -= QRect(geometry.caption.left() - captionGap, geometry.lines.top(),
                          geometry.caption.width() + 2 * captionGap, 2);
        }
        painter->setClipRegion(open);
        const QRect lines = geometry.lines;
        painter->setBrush(Qt::NoBrush);
        painter->setPen(box->palette.color(QPalette::Dark));
        painter->drawRect(lines.adjusted(0, 0, -2, -2));
        painter->setPen(box->palette.color(QPalette::Light));
        painter->drawRect(lines.adjusted(1, 1, -1, -1));
        painter->setClipping(false);
    }
    if ((box->subControls & SC_GroupBoxLabel) && !geometry.caption.isEmpty()) {
        int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic;
        if (!proxy()->styleHint(SH_UnderlineShortcut, option, widget))
            flags |= Qt::TextHideMnemonic;
        proxy()->drawItemText(painter, geometry.caption, flags, box->palette,
                              box->state & State_Enabled, box->text, QPalette::WindowText);
    }
    painter->restore();
}

QRect FormStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option,
                                SubControl subControl, const QWidget *widget) const
{
    const auto *box = qstyleoption_cast<const QStyleOptionGroupBox *>(option);
    if (control != CC_GroupBox || !box || (box->subControls & SC_GroupBoxCheckBox))
        return QProxyStyle::subControlRect(control, option, subControl, widget);
    const FrameGeometry geometry = frameGeometry(box->rect, box->text, box->fontMetrics);
    switch (subControl) {
    case SC_GroupBoxFrame:
        return geometry.lines;
    case SC_GroupBoxLabel:
        return geometry.caption;
    case SC_GroupBoxContents:
        return geometry.lines.adjusted(2, 2, -2, -2);
    default:
        return QProxyStyle::subControlRect(control, option, subControl, widget);
    }
}
