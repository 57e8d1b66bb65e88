// SPDX-License-Identifier: GPL-3.0-or-later
// The driver file reader on arbitrary bytes, in a point and a comma locale:
// either a refusal with a reason, or ten values, each empty or a number in
// the locale's notation, with the empty ones and only those named missing.
#include "common/numbertext.h"
#include "driver/wdrfile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QLocale locales[] = {QLocale(QLocale::English, QLocale::UnitedStates),
                                      QLocale(QLocale::Finnish, QLocale::Finland)};
    static const QStringList captions = WdrFile::captions();
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const QLocale &locale : locales) {
        QString reason;
        const std::optional<WdrFile::Driver> driver = WdrFile::parse(bytes, locale, &reason);
        if (!driver) {
            if (reason.isEmpty())
                std::abort();
            continue;
        }
        if (driver->values.size() != captions.size())
            std::abort();
        QStringList missing;
        for (qsizetype i = 0; i < captions.size(); ++i) {
            const QString &v = driver->values.at(i);
            if (v.isEmpty())
                missing << captions.at(i);
            else if (!NumberText::isNumeric(v, locale))
                std::abort();
        }
        if (missing != driver->missing || missing.size() == captions.size())
            std::abort();
    }
    return 0;
}
