// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/resultcheck.h"

#include "common/numbertext.h"

#include <QRegularExpression>
#include <QStringList>
#include <optional>

namespace ResultCheck {

namespace {

// One line of a result: a name, then the separator, then a number a unit
// may follow. The number must pass the numeric test of the locale.
enum class Zero { Allowed, Refused };

bool isResultLine(const QString &line, const QString &separator, const QStringList &units,
                  const QLocale &locale, Zero zero)
{
    const qsizetype at = line.lastIndexOf(separator);
    if (at <= 0)
        return false;
    QString value = line.mid(at + separator.size()).trimmed();
    for (const QString &unit : units) {
        if (value.endsWith(unit)) {
            value.chop(unit.size());
            break;
        }
    }
    value = value.trimmed();
    // A number that fits its line, and no part or box that reads as nothing.
    const std::optional<double> number = NumberText::parse(value, locale);
    return number && value.size() <= NumberText::longestShown
           && (zero == Zero::Allowed || *number != 0.0);
}

// The lines of a result without the warnings under it: "Huom: ..." and an
// active filter's "– valitse ..." after it.
QStringList withoutWarnings(QStringList lines)
{
    while (!lines.isEmpty()
           && (lines.last().startsWith(QStringLiteral("Huom: "))
               || (lines.last().startsWith(QStringLiteral("– valitse ")) && lines.size() > 1
                   && lines[lines.size() - 2].startsWith(QStringLiteral("Huom: ")))))
        lines.removeLast();
    return lines;
}

} // namespace

bool hasInfOrNan(const QString &text)
{
    static const QRegularExpression word(QStringLiteral("\\b(inf|infinity|nan)\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    return word.match(text).hasMatch();
}

bool isResult(const QString &label, const QString &text, const QLocale &locale)
{
    if (text.isEmpty())
        return false;
    QStringList lines = withoutWarnings(text.split(QLatin1Char('\n')));
    if (lines.isEmpty())
        return false;
    if (label == QLatin1String("arvot")) {
        if (lines.first() == QLatin1String("Sarjaresonanssipiiri")
            || lines.first() == QLatin1String("Impedanssin tasaus"))
            lines.removeFirst();
        if (lines.isEmpty())
            return false;
        static const QStringList units = {QStringLiteral("uF"), QStringLiteral("nF"),
                                          QStringLiteral("mH"), QStringLiteral("ohm")};
        // The box simulator's values: "SPL: 84.4 dB", ... "Ryhmäviive: 9.8 ms".
        static const QStringList simulated = {QStringLiteral("dB"), QStringLiteral("mm"),
                                              QStringLiteral("m/s"), QStringLiteral("ohm"),
                                              QStringLiteral("ms")};
        bool formula = true;
        bool simulation = true;
        for (const QString &line : std::as_const(lines)) {
            formula = formula
                      && isResultLine(line, QStringLiteral("="), units, locale, Zero::Refused);
            simulation = simulation
                         && isResultLine(line, QStringLiteral(": "), simulated, locale,
                                         Zero::Allowed);
        }
        return formula || simulation;
    }
    static const QStringList units = {QStringLiteral("litraa"), QStringLiteral("Hz"),
                                      QStringLiteral("cm")};
    for (const QString &line : std::as_const(lines)) {
        if (!isResultLine(line, QStringLiteral(": "), units, locale, Zero::Refused))
            return false;
    }
    return true;
}

bool isSpeakerFile(const QByteArray &bytes)
{
    // Seven lines, or ten with Sd, Xmax and Pe.
    for (const qsizetype lines : {7, 10}) {
        if (bytes.count("\r\n") == lines && bytes.endsWith("\r\n") && bytes.count('\r') == lines
            && bytes.count('\n') == lines)
            return true;
    }
    return false;
}

} // namespace ResultCheck
