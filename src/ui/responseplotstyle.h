// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The response chart's own measures and colours, shared by its layout
// (responseplot.cpp) and its painting (responseplotpaint.cpp).

#include <QColor>
#include <QString>

namespace ResponsePlotStyle {

// Room round the plot: level labels at the left (at least this much),
// frequency labels under it, the legend at the right.
constexpr double minimumMarginLeft = 34.0;
constexpr double marginTop = 24.0;
constexpr double marginBottom = 18.0;
constexpr double widestLegend = 204.0;

// Where curves of one width run together, they take turns along stretches
// this long (pixels), each in its own colour. Curves closer than this part
// of their width count as running together.
constexpr double turnLength = 8.0;
constexpr double togetherWithin = 0.75;

// Band areas are filled with their colour at this opacity.
constexpr int bandAlpha = 70;

inline const QColor gridColour{0xDD, 0xDD, 0xDD};
inline const QColor decadeColour{0xB8, 0xB8, 0xB8};
inline const QColor axisTextColour{0x40, 0x40, 0x40};
inline const QColor markerColour{0x50, 0x50, 0x50};
inline const QColor cursorColour{0x80, 0x80, 0x80};

} // namespace ResponsePlotStyle
