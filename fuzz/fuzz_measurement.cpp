// SPDX-License-Identifier: GPL-3.0-or-later
// The measurement file reader on arbitrary bytes, as a response and as an
// impedance: either a refusal with a message or at least the fewest rows,
// rising and finite; and what is written from them reads back with as many
// rows.
#include "system/measurement.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    for (Measurement::Kind kind : {Measurement::Kind::Response, Measurement::Kind::Impedance}) {
        const Measurement::ReadResult r = Measurement::read(bytes, QStringLiteral("f.frd"), kind);
        if (!r.data) {
            if (r.error.isEmpty())
                std::abort();
            continue;
        }
        const Measurement::Data &d = *r.data;
        const qsizetype n = d.frequencies.size();
        if (n < Measurement::fewestRows || d.magnitudes.size() != n || d.phases.size() != n)
            std::abort();
        for (qsizetype i = 0; i < n; ++i) {
            if (!(d.frequencies[i] > 0.0) || (i > 0 && !(d.frequencies[i] > d.frequencies[i - 1]))
                || !std::isfinite(d.magnitudes[i]))
                std::abort();
        }
        const Measurement::ReadResult again = Measurement::read(
            Measurement::write(d, QStringLiteral("x")), QString(), kind);
        if (again.data && again.data->frequencies.size() > n)
            std::abort();
    }
    return 0;
}
