// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The colours of the curves on the response charts, in one place, so that
// a curve of one kind has one colour wherever it is drawn: the response
// window's sections, ways, sum and driver, the system window's ways and sum.

#include <QColor>

namespace CurvePalette {

inline QColor teal()
{
    return QColor(0x00, 0x80, 0x80);
}

inline QColor red()
{
    return QColor(0xE0, 0x00, 0x00);
}

// A lighter red: the mirror of a section, not a section.
inline QColor paleRed()
{
    return QColor(0xE0, 0x70, 0x70);
}

inline QColor black()
{
    return QColor(0x00, 0x00, 0x00);
}

inline QColor purple()
{
    return QColor(0x80, 0x00, 0x80);
}

inline QColor blue()
{
    return QColor(0x00, 0x50, 0xD0);
}

inline QColor orange()
{
    return QColor(0xC0, 0x60, 0x00);
}

inline QColor green()
{
    return QColor(0x00, 0x90, 0x00);
}

// A reference curve that brings no colour of its own.
inline QColor referenceGrey()
{
    return QColor(0xA8, 0xA8, 0xA8);
}

// The system window's previous state, kept for comparison.
inline QColor previousGrey()
{
    return QColor(0xA0, 0xA0, 0xA0);
}

// A limit line that brings no colour of its own.
inline QColor limit()
{
    return QColor(0xC8, 0x00, 0x64);
}

} // namespace CurvePalette
