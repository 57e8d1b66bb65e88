#pragma once

class QApplication;

// The look every window is designed for: Fusion style, a small sans-serif
// font (Liberation Sans 8 pt) and the program's icon.
void applyAppearance(QApplication &app);
