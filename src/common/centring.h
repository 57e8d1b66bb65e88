// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where a window of outer size `own` goes when it is centred over an opener
// whose outer frame is `opener`: top = T + H/2 - h/2, then left = L + W/2 - w/2.
// Not clamped to the screen.
QPoint centredTopLeft(const QRect &opener, const QSize &own);
