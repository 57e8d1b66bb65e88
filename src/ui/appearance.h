// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QApplication;
class QFont;

// The look every window is designed for: Fusion style, a small sans-serif
// font (Liberation Sans 8 pt; MS Sans Serif on Windows), the program's icon,
// and Qt's own texts in Finnish.
void applyAppearance(QApplication &app);

// The font of the multi-line result labels: the given font semi-condensed
// (87 % wide), with its glyphs hinted vertically only so that the widths
// stay as designed whatever hinting the desktop asks for. A result line
// with five-digit values then fits its label on one line.
QFont resultFont(const QFont &base);
