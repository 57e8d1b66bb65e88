// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProxyStyle>

class QGroupBox;

// Fusion with the frames of the designed forms: a frame is a thin etched
// rectangle whose top line runs through the middle of its caption, with a
// small gap cut out of the line around the caption.
class FormStyle : public QProxyStyle
{
    Q_OBJECT

public:
    FormStyle();

    // Where a frame of this size, caption and caption font draws: the
    // rectangle of its etched lines (two pixels wide on every side) and the
    // rectangle its caption text takes, empty without a caption.
    struct FrameGeometry {
        QRect lines;
        QRect caption;
    };
    static FrameGeometry frameGeometry(const QRect &rect, const QString &caption,
                                       const QFontMetrics &metrics);
    static FrameGeometry frameGeometry(const QGroupBox *frame);

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                            QPainter *painter, const QWidget *widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option,
                         SubControl subControl, const QWidget *widget = nullptr) const override;
};
