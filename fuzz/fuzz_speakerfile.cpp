// SPDX-License-Identifier: GPL-3.0-or-later
// The speaker file reader on arbitrary bytes, in a point and a comma locale:
// always exactly ten values without line ends, and writing them back and
// reading again gives the same seven values.
#include "driver/speakerfile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QLocale locales[] = {QLocale(QLocale::English, QLocale::UnitedStates),
                                      QLocale(QLocale::Finnish, QLocale::Finland)};
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const QLocale &locale : locales) {
        const QStringList values = SpeakerFile::decode(bytes, locale);
        if (values.size() != SpeakerFile::valueCount)
            std::abort();
        for (const QString &v : values) {
            if (v.contains(QLatin1Char('\r')) || v.contains(QLatin1Char('\n')))
                std::abort();
        }
        const QByteArray written = SpeakerFile::encode(values);
        if (SpeakerFile::decode(written, locale) != values)
            std::abort();
    }
    return 0;
}
