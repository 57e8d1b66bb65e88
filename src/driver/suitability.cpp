// SPDX-License-Identifier: GPL-3.0-or-later
#include "driver/suitability.h"

#include "common/inputcheck.h"

#include <cmath>

namespace Suitability {

int gaugePosition(double ratio)
{
    // A NaN would pass both limits below unchanged, since every comparison with it is false, so it
    // is caught first.
    if (std::isnan(ratio))
        return noJudgement;
    double v = ratio;
    if (v > gaugeMaximum)
        v = gaugeMaximum;
    if (v < 1)
        v = 1;
    // Half to even, whatever the floating-point rounding mode.
    const double down = std::floor(v);
    const double rest = v - down;
    double whole = down;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(down, 2.0) != 0.0))
        whole = down + 1;
    return int(whole);
}

Verdict verdict(const QString &fs, const QString &qes, const QLocale &locale)
{
    InputCheck::Reader in(locale);
    const double f = in.positive(fs, QStringLiteral("fs"));
    const double q = in.positive(qes, QStringLiteral("Qes"));
    if (in.refused())
        return {std::nullopt, in.reason()};
    // Both texts are read before refused() is asked; fs 40 and Qes 0.5 give a ratio of 80 and so
    // position 80.
    return {gaugePosition(f / q), QString()};
}

QString noVerdictYet()
{
    return QStringLiteral("Anna fs ja Qes ja tarkasta sopivuus.");
}

} // namespace Suitability
