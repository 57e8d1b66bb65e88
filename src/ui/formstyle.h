#pragma once

#include <QProxyStyle>

// Fusion with the frames of the designed forms: a frame is a thin etched
// rectangle below its caption.
class FormStyle : public QProxyStyle
{
    Q_OBJECT

public:
    FormStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
};
