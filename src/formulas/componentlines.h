// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The lines of a crossover result: what each line shows, and the values of
// the components it gives. The result text and the component values that a
// circuit is solved with are both read from these lines, so that they cannot
// disagree.

#include <QList>
#include <QLocale>
#include <QMap>
#include <QString>
#include <QStringList>

namespace ComponentLines {

struct Line {
    QString label;     // "L1(mH) = ", "R1=R2 = ", "C2=C4= "
    QStringList names; // the components the line gives: "R1", "R2"
    double value;      // in ohms, farads or henries
    double scale;      // shown units per ohm, farad or henry: 1000 for mH
    QString pattern;   // number pattern of the shown value ("0.0#")
    QString unit;      // written right after the value: "nF", or nothing
    QString typed;     // a typed value, shown as typed instead of formatted
};

// True when every value can be shown (see NumberText::showable): none
// beyond a double's range, none zero or written as zero, none too long for
// its line.
bool showable(const QList<Line> &lines, const QLocale &locale);

// The result text: one line each, label, value and unit; the undefined
// result when a value cannot be shown.
QString text(const QList<Line> &lines, const QLocale &locale);

// Every named component's value, exactly as computed.
QMap<QString, double> exact(const QList<Line> &lines);

// Every named component's value as the text shows it: rounded to the shown
// digits and taken back to ohms, farads or henries.
QMap<QString, double> asShown(const QList<Line> &lines, const QLocale &locale);

} // namespace ComponentLines
