// SPDX-License-Identifier: GPL-3.0-or-later
// Numeric test and conversion on arbitrary texts, in a point and a comma
// locale: whatever passes converts to a finite value, and whatever is written
// back passes again.
#include "common/numbertext.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QLocale locales[] = {QLocale(QLocale::English, QLocale::UnitedStates),
                                      QLocale(QLocale::Finnish, QLocale::Finland)};
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const QLocale &locale : locales) {
        const std::optional<double> value = NumberText::parse(text, locale);
        if (NumberText::isNumeric(text, locale) != value.has_value())
            std::abort();
        if (!value)
            continue;
        if (!std::isfinite(*value))
            std::abort();
        for (const char *pattern : {"0.0#", "0.0", "0.0###"}) {
            const QString written = NumberText::format(*value, QLatin1String(pattern), locale);
            if (!NumberText::isNumeric(written, locale) && std::fabs(*value) < 1.79769313486231e308)
                std::abort();
        }
        if (!NumberText::isNumeric(NumberText::general(*value, locale), locale)
            && std::fabs(*value) < 1.79769313486231e308)
            std::abort();
    }
    return 0;
}
