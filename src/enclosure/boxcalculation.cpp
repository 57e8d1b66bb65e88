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

bool allFinite(std::initializer_list<double> values)
{
    for (double v : values) {
        if (!std::isfinite(v))
            return false;
    }
    return true;
}

} // namespace BoxCalculation
