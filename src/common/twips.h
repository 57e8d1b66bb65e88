// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Designed positions and sizes are in twips; the screen works in logical
// pixels at 15 twips to a pixel.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <cmath>

namespace Twips {

constexpr int perPixel = 15;

inline int px(int twips)
{
    return int(std::lround(double(twips) / perPixel));
}

inline QRect rect(int left, int top, int width, int height)
{
    return QRect(px(left), px(top), px(width), px(height));
}

inline QSize size(int width, int height)
{
    return QSize(px(width), px(height));
}

inline QPoint point(int x, int y)
{
    return QPoint(px(x), px(y));
}

} // namespace Twips
