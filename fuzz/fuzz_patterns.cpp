// SPDX-License-Identifier: GPL-3.0-or-later
// Number patterns on arbitrary doubles: the written text reads back within
// half a unit of the pattern's last place (or 15 significant digits), never
// shows "-0", and uses the locale's separator only.
#include "common/numbertext.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < sizeof(double) + 1)
        return 0;
    static const QLocale locales[] = {QLocale(QLocale::English, QLocale::UnitedStates),
                                      QLocale(QLocale::Finnish, QLocale::Finland)};
    static const struct {
        const char *pattern;
        int decimals;
    } patterns[] = {{"0.0#", 2}, {"0.0", 1}, {"0.0###", 4}};

    double value;
    std::memcpy(&value, data, sizeof value);
    const uint8_t choice = data[sizeof value];
    const QLocale &locale = locales[choice & 1];
    const auto &p = patterns[(choice >> 1) % 3];

    const QString text = NumberText::format(value, QLatin1String(p.pattern), locale);
    if (!std::isfinite(value)) {
        if (!text.isEmpty())
            std::abort();
        return 0;
    }
    const std::optional<double> back = NumberText::parse(text, locale);
    // Within 5e292 of the largest double, 15 significant digits round past it
    // and the text no longer reads back; nothing else may fail.
    if (!back && std::fabs(value) < 1.79769313486231e308)
        std::abort();
    if (!back)
        return 0;
    const double tolerance = 0.5 * std::pow(10.0, -p.decimals) + std::fabs(value) * 1e-14;
    if (std::fabs(*back - value) > tolerance * (1 + 1e-9))
        std::abort();
    if (text.startsWith(QLatin1Char('-')) && *back == 0.0)
        std::abort();
    const QChar other = locale.decimalPoint() == QLatin1String(".") ? QLatin1Char(',')
                                                                    : QLatin1Char('.');
    if (text.contains(other))
        std::abort();
    return 0;
}
