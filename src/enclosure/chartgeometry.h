// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The response chart's fixed geometry: nineteen sample frequencies on fixed
// pixel columns, one level unit per pixel with level 0 at y = 40, the grid
// columns and the curve colours.

#include "enclosure/boxcalculation.h"

#include <QColor>
#include <QLineF>
#include <QList>
#include <QStringList>
#include <array>

namespace ChartGeometry {

// A curve or the grid as drawn: its lines in pixel coordinates of the
// drawing area, its pen and the caption it was drawn with.
struct Stroke {
    QList<QLineF> lines;
    QColor colour;
    double width = 1.0;
    bool isGrid = false;
    QString caption;

    bool operator==(const Stroke &o) const
    {
        return lines == o.lines && colour == o.colour && width == o.width && isGrid == o.isGrid
               && caption == o.caption;
    }
};

// The drawing area inside the picture box's border, in pixels.
constexpr int width = 365;
constexpr int height = 205;

// Pixel columns of 10, 20, ..., 100 Hz and of 100, 200, ..., 1000 Hz.
constexpr std::array<int, 10> firstDecade = {1, 50, 80, 100, 115, 128, 138, 147, 156, 164};
constexpr std::array<int, 10> secondDecade = {164, 222, 252, 272, 287, 300, 310, 319, 328, 336};

// The light-grey vertical lines: the first decade without its 10 Hz column,
// and the same nine columns 172 pixels to the right.
std::array<int, 18> gridColumns();

// Pixel row of a level: y = 40 - level.
double rowOf(double level);

// The curve as eighteen straight segments between the nineteen sample points
// (x, 40 - level(f)), in pixel coordinates that are not rounded. A segment
// with an end where the level is not finite is left out. Segments reaching
// far above or below the picture are cut short along their own line, so the
// visible part is unchanged and the painter never sees huge coordinates.
QList<QLineF> curveSegments(const LevelFunction &level);

// A colour written as &HBBGGRR: blue in the high byte, red in the low one.
QColor fromBgr(unsigned int bgr);

// The chart in words, for a screen reader: the frequency range and the
// curves drawn, oldest first, each as the window names it ("Suljettu
// kotelo, -3 dB 45.31 Hz").
QString description(const QStringList &curves);

QColor gridColour();     // &HDDDDDD
QColor closedColour();   // &H808000
QColor reflexColour();   // &HFF
QColor bandpassColour(); // &H800080

} // namespace ChartGeometry
