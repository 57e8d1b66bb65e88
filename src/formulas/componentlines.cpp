// SPDX-License-Identifier: GPL-3.0-or-later
#include "formulas/componentlines.h"

#include "common/numbertext.h"

#include <cmath>

namespace ComponentLines {

namespace {

QString shown(const Line &line, const QLocale &locale)
{
    // Typed text is never reformatted, only trimmed, so "10 " shows as "10".
    if (!line.typed.isEmpty())
        return line.typed.trimmed();
    // The value is multiplied by scale first, so 0.0018 H with scale 1000 is formatted as 1.8.
    return NumberText::format(line.value * line.scale, line.pattern, locale);
}

} // namespace

bool showable(const QList<Line> &lines, const QLocale &locale)
{
    for (const Line &line : lines) {
        if (line.typed.isEmpty()) {
            if (!NumberText::showablePart(line.value * line.scale, line.pattern, locale))
                return false;
        } else if (!std::isfinite(line.value) || line.value == 0.0
                   || line.typed.trimmed().size() > NumberText::longestShown) {
            return false;
        }
    }
    return true;
}

QString text(const QList<Line> &lines, const QLocale &locale)
{
    if (!showable(lines, locale))
        return NumberText::undefinedResult();
    QStringList texts;
    for (const Line &line : lines)
        texts << line.label + shown(line, locale) + line.unit;
    return NumberText::resultText(texts);
}

QMap<QString, double> exact(const QList<Line> &lines)
{
    QMap<QString, double> values;
    for (const Line &line : lines) {
        for (const QString &name : line.names)
            values.insert(name, line.value);
    }
    return values;
}

QMap<QString, double> asShown(const QList<Line> &lines, const QLocale &locale)
{
    QMap<QString, double> values;
    for (const Line &line : lines) {
        // Computed lines are parsed back from their shown text and divided by scale, which gives
        // the rounded value. Typed lines keep their value.
        const double value = line.typed.isEmpty()
                                 ? NumberText::toDouble(shown(line, locale), locale) / line.scale
                                 : line.value;
        for (const QString &name : line.names)
            values.insert(name, value);
    }
    return values;
}

} // namespace ComponentLines
