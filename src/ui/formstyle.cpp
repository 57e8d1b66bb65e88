// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/formstyle.h"

#include <QGroupBox>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

namespace {

// The caption starts this far from the frame's left edge; the line stays
// open this far either side of it.
constexpr int captionIndent = 8;
// A caption 40 pixels wide at indent 8 leaves the top line open from pixel 6 to pixel 49.
constexpr int captionGap = 2;

} // namespace

// Only group boxes without a check box are handled here; everything else goes to the Fusion style
// this wraps.
FormStyle::FormStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{}

FormStyle::FrameGeometry FormStyle::frameGeometry(const QRect &rect, const QString &caption,
                                                  const QFontMetrics &metrics)
{
    // The top line lies at half the caption's height, with or without a
    // caption, so that frames side by side line up.
    const int lineTop = metrics.height() / 2;
    FrameGeometry geometry;
    // The caption box starts at the frame's top edge; the lines start half a caption height lower,
    // so the caption sits across the top line.
    geometry.lines = rect.adjusted(0, lineTop, 0, 0);
    if (!caption.isEmpty()) {
        // Measured with mnemonics shown, so an "&" in the title takes no width.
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
    // Checkable group boxes and all other controls are left to Fusion, matching subControlRect, so
    // drawing and layout agree.
    if (control != CC_GroupBox || !box || (box->subControls & SC_GroupBoxCheckBox)) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const FrameGeometry geometry = frameGeometry(box->rect, box->text, box->fontMetrics);
    painter->save();
    // Without antialiasing, the one-pixel lines fall on whole pixels and are not blurred.
    painter->setRenderHint(QPainter::Antialiasing, false);
    if (box->subControls & SC_GroupBoxFrame) {
        // The caption's stretch is left out of both top lines. The lines are
        // drawn piece by piece rather than through a clip, so that a printed
        // page, which replays the drawing under another transformation,
        // keeps the gap too.
        int gapLeft = 0;
        int gapRight = 0;
        if (!geometry.caption.isEmpty()) {
            // QRect::right() is left + width - 1, which is why 1 is added: a caption from 8 to 47
            // gives a gap from 6 to 49.
            gapLeft = geometry.caption.left() - captionGap;
            gapRight = geometry.caption.right() + 1 + captionGap;
        }
        const auto outline = [&](const QRect &r, const QColor &colour) {
            painter->setPen(colour);
            // Right and bottom are one past QRect's own right() and bottom(); the two calls below
            // shrink their rectangles to allow for this.
            const int right = r.left() + r.width();
            const int bottom = r.top() + r.height();
            // Both gap ends stay 0 without a caption, so the top line is then drawn whole.
            if (gapRight > gapLeft) {
                // Each piece of the top line is drawn only where it lies within the outline, so a
                // caption running past the frame's right edge leaves no stray line.
                if (gapLeft > r.left())
                    painter->drawLine(r.left(), r.top(), qMin(gapLeft - 1, right), r.top());
                if (gapRight <= right)
                    painter->drawLine(qMax(gapRight, r.left()), r.top(), right, r.top());
            } else {
                painter->drawLine(r.left(), r.top(), right, r.top());
            }
            painter->drawLine(r.left(), bottom, right, bottom);
            painter->drawLine(r.left(), r.top(), r.left(), bottom);
            painter->drawLine(right, r.top(), right, bottom);
        };
        const QRect lines = geometry.lines;
        // A dark outline with a light one a pixel lower and further right gives an etched line;
        // the light one is drawn second, so it lies over the dark where they meet.
        outline(lines.adjusted(0, 0, -2, -2), box->palette.color(QPalette::Dark));
        outline(lines.adjusted(1, 1, -1, -1), box->palette.color(QPalette::Light));
    }
    if ((box->subControls & SC_GroupBoxLabel) && !geometry.caption.isEmpty()) {
        int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic;
        // The shortcut underline is hidden whenever the style says shortcuts are not underlined.
        if (!proxy()->styleHint(SH_UnderlineShortcut, option, widget))
            flags |= Qt::TextHideMnemonic;
        proxy()->drawItemText(painter, geometry.caption, flags, box->palette,
                              box->state & State_Enabled, box->text, QPalette::WindowText);
    }
    // This undoes the pen and render-hint changes for the caller.
    painter->restore();
}

QRect FormStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option,
                                SubControl subControl, const QWidget *widget) const
{
    const auto *box = qstyleoption_cast<const QStyleOptionGroupBox *>(option);
    // Uses the same exemption as drawComplexControl, so the areas reported match what is painted.
    if (control != CC_GroupBox || !box || (box->subControls & SC_GroupBoxCheckBox))
        return QProxyStyle::subControlRect(control, option, subControl, widget);
    const FrameGeometry geometry = frameGeometry(box->rect, box->text, box->fontMetrics);
    switch (subControl) {
    case SC_GroupBoxFrame: return geometry.lines;
    case SC_GroupBoxLabel: return geometry.caption;
    // Children sit 2 pixels inside the lines, clear of both the dark and the light outline.
    case SC_GroupBoxContents: return geometry.lines.adjusted(2, 2, -2, -2);
    default: return QProxyStyle::subControlRect(control, option, subControl, widget);
    }
}
