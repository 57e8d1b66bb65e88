// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

// Where a window whose outer frame is `frame` goes so that the user can
// reach it in `area`, the available area of its screen: moved the least
// needed for the whole frame to lie inside the area. Along a side where the
// frame is larger than the area, its top or its left edge is put at the
// area's, so that the caption bar and the top-left corner stay inside.
QPoint reachableTopLeft(const QRect &frame, const QRect &area);

// Centres a window over its opener by the outer (frame) sizes of both. A
// window not shown yet has no frame of its own, so it is taken to get the
// same frame as its opener. A window that would then reach out of its
// screen's available area is moved back in (reachableTopLeft()).
void centreOver(QWidget *window, const QWidget *opener);

// Centres a window on the screen that shows it, by its outer size. The frame
// a window manager puts round it is known only once the window is shown: the
// window is then centred once more, by its frame. It is kept inside the
// screen's available area as centreOver() keeps it.
void centreOnScreen(QWidget *window);

// Keeps every dialog of the program (file, print and message dialogs)
// within the available area of its screen: one larger than the area is
// shrunk to it as it is shown, and moved inside; one that fits is left
// where it opens (over its window). Installed on the application once; the
// form windows install it.
void keepDialogsOnScreen();
