#pragma once

class QWidget;

// Centres a window over its opener by the outer (frame) sizes of both. A
// window not shown yet has no frame of its own, so it is taken to get the
// same frame as its opener.
void centreOver(QWidget *window, const QWidget *opener);

// Centres a window on the screen that shows it, by its outer size. The frame
// a window manager puts round it is known only once the window is shown: the
// window is then centred once more, by its frame.
void centreOnScreen(QWidget *window);
