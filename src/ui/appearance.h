#pragma once

class QApplication;

// The look every window is designed for: Fusion style, a small sans-serif
// font (Liberation Sans 8 pt), the program's icon, and Qt's own texts in
// Finnish.
void applyAppearance(QApplication &app);
