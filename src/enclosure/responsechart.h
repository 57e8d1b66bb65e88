#pragma once

#include "enclosure/boxcalculation.h"

#include <QFrame>
#include <QImage>

// The response chart picture box: a sunken frame around a drawing that
// persists. Everything drawn goes into an image kept at the screen's device
// pixel ratio, which every repaint, grab and print shows; nothing is redrawn
// from data.
class ResponseChart : public QFrame
{
    Q_OBJECT

public:
    explicit ResponseChart(QWidget *parent);

    // Erases the whole drawing to the background colour.
    void erase();

    // The grid: the eighteen light-grey columns, 1 pixel wide, drawn over
    // whatever the picture holds.
    void ristikko();

    // One curve of eighteen segments through the nineteen sample points,
    // 2 pixels wide; nothing when the level function is empty.
    void drawCurve(const LevelFunction &level, const QColor &colour);

    // The drawing as it stands, at the device pixel ratio it is kept at.
    const QImage &drawing() const { return m_drawing; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void matchDevicePixelRatio();

    QImage m_drawing;
};
