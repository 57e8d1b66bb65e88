// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/centring.h"

#include <cmath>

QPoint centredTopLeft(const QRect &opener, const QSize &own)
{
    // Rounded half up: an opener 101 px wide at left 0 and a 50 px window give 25.5, so left 26.
    const double top = opener.top() + opener.height() / 2.0 - own.height() / 2.0;
    const double left = opener.left() + opener.width() / 2.0 - own.width() / 2.0;
    return QPoint(int(std::floor(left + 0.5)), int(std::floor(top + 0.5)));
}
