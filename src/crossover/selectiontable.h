#pragma once

// Which formula routine serves a crossover selection, and the unit
// multiplier taken from the unit box.

#include "images/pictures.h"

#include <QLocale>
#include <QString>
#include <optional>

namespace SelectionTable {

enum class FilterType { Butterworth, Bessel, LinkwitzRiley };

struct Selection {
    Pictures::Method method;
    FilterType type;
    int slopeDb; // 6, 12, 18 or 24
    Pictures::Side side;
};

// True when a routine serves the selection. Bessel and Linkwitz-Riley at
// 6 dB, Linkwitz-Riley at 18 dB and active Linkwitz-Riley at 12 dB have none.
bool hasRoutine(const Selection &selection);

// The result text of the selection's routine for the frequency text and the
// second text (impedance when passive, capacitor when active), both already
// numeric; std::nullopt when no routine serves the selection.
std::optional<QString> compute(const Selection &selection, const QString &frequency,
                               const QString &second, qint32 unitMultiplier,
                               const QLocale &locale);

// The multiplier after reading the unit box: 1000000000 for exactly "nF",
// 1000000 for exactly "uF", the previous value for any other text.
qint32 unitMultiplier(const QString &unitText, qint32 previous);

} // namespace SelectionTable
