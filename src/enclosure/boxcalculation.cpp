// SPDX-License-Identifier: GPL-3.0-or-later
#include "enclosure/boxcalculation.h"

#include "common/numbertext.h"
#include "common/pi.h"

#include <cmath>

namespace BoxCalculation {

// Reads back the "0.0#" text, so a value such as 0.004 that is written as "0.0" counts as zero and
// gives nullopt.
std::optional<double> keptNonZero(const QString &keptText, const QLocale &locale)
{
    const std::optional<double> value = NumberText::parse(keptText, locale);
    if (!value || *value == 0.0)
        return std::nullopt;
    return value;
}

bool showable(std::initializer_list<double> values, const QLocale &locale)
{
    return NumberText::showableParts(values, NumberText::upToTwoPlaces, locale);
}

QStringList portWarnings(double dv, double lv, double litres, const QLocale &locale)
{
    using Kovra::pi;
    QStringList lines;
    // Tube volume is π·dv²/4·lv in cm³. Example: dv = 5 and lv = 20 give 392.7 cm³, or 0.39 l,
    // which warns for any box of 3.93 l or less.
    const double tube = pi * dv * dv / 4.0 * lv / 1000.0; // cm³ to litres
    if (tube >= litres / 10.0)
        lines << QStringLiteral("Huom: putki vie %1 litraa, yli kymmenesosan kotelosta.")
                     .arg(NumberText::format(tube, NumberText::upToTwoPlaces, locale));
    // Example: for 50 l, the cube root of 50000 cm³ is 36.84 cm, so the longest side is about 59.6
    // cm.
    const double longest = 1.618 * std::cbrt(litres * 1000.0);
    if (lv > longest)
        lines << QStringLiteral("Huom: putki on pidempi kuin kotelon pisin sisämitta (noin %1 cm).")
                     .arg(NumberText::format(longest, QStringLiteral("0"), locale));
    return lines;
}

QString narrowPortReason()
{
    return QStringLiteral("Putki on liian kapea: anna suurempi Dv.");
}

double portLength(double dv, double litres, double fb)
{
    // The 0.732·dv term is subtracted, so a wide tube or a high tuning can give zero or less;
    // callers test for that.
    return 23562.5 * dv * dv / (litres * fb * fb) - 0.732 * dv;
}

} // namespace BoxCalculation
