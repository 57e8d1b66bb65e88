// SPDX-License-Identifier: GPL-3.0-or-later
#include "enclosure/boxcalculation.h"

#include "common/numbertext.h"

#include <cmath>

namespace BoxCalculation {

std::optional<double> keptNonZero(const QString &keptText, const QLocale &locale)
{
    const std::optional<double> value = NumberText::parse(keptText, locale);
    if (!value || *value == 0.0)
        return std::nullopt;
    return value;
}

QString narrowPortReason()
{
    return QStringLiteral("Putki on liian kapea: anna suurempi Dv.");
}

double portLength(double dv, double litres, double fb)
{
    return 23562.5 * dv * dv / (litres * fb * fb) - 0.732 * dv;
}

} // namespace BoxCalculation
