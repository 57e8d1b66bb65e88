// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Which formula routine serves a crossover selection, and the unit
// multiplier taken from the unit box.

#include "images/pictures.h"

#include <QLocale>
#include <QMap>
#include <QString>
#include <optional>

namespace SelectionTable {

enum class FilterType { Butterworth, Bessel, LinkwitzRiley };

// The name of a filter type as the program writes it: "Butterworth",
// "Bessel", "Linkwitz-Riley".
QString filterTypeName(FilterType type);

struct Selection {
    Pictures::Method method;
    FilterType type;
    int slopeDb; // 6, 12, 18 or 24
    Pictures::Side side;
};

inline bool operator==(const Selection &a, const Selection &b)
{
    return a.method == b.method && a.type == b.type && a.slopeDb == b.slopeDb && a.side == b.side;
}
inline bool operator!=(const Selection &a, const Selection &b)
{
    return !(a == b);
}

// True when a routine serves the selection. Bessel and Linkwitz-Riley at
// 6 dB, Linkwitz-Riley at 18 dB and active Linkwitz-Riley at 12 dB have none.
bool hasRoutine(const Selection &selection);

// The result text of the selection's routine for the frequency text and the
// second text (impedance when passive, capacitor when active), both already
// numeric; std::nullopt when no routine serves the selection. An active
// result has its warning lines (Aktiiviset::warnings) under it.
std::optional<QString> compute(const Selection &selection, const QString &frequency,
                               const QString &second, qint32 unitMultiplier, const QLocale &locale);

enum class Rounding { Exact, AsShown };

// Every component of the circuit picture of the selection, keyed by its name
// in the picture ("L1", "R3", "C2"), in ohms, farads and henries: as the
// routine computes it (Exact) or rounded as its result text shows it
// (AsShown); typed capacitors are included at their typed value.
// std::nullopt when no routine serves the selection or it gives no result.
std::optional<QMap<QString, double>> componentValues(const Selection &selection,
                                                     const QString &frequency,
                                                     const QString &second, qint32 unitMultiplier,
                                                     const QLocale &locale, Rounding rounding);

// What a click of the compute button comes to.
struct Answer {
    // The new caption of the result label; nullopt leaves it as it is (a
    // selection that no routine serves).
    std::optional<QString> text;
    // The unit multiplier from now on.
    qint32 unitMultiplier;
};

// The click of the compute button: the frequency and the second text must be
// numbers above zero, else the answer is a refusal naming the box to fix.
// The unit box is read only once both texts are numbers; an active filter
// whose multiplier is still 0 (no unit read yet) is refused as well. Then the
// selection's routine gives the result text.
Answer answer(const Selection &selection, const QString &frequency, const QString &second,
              const QString &unitText, qint32 unitMultiplier, const QLocale &locale);

// The multiplier after reading the unit box: 1000000000 for exactly "nF",
// 1000000 for exactly "uF", the previous value for any other text.
qint32 unitMultiplier(const QString &unitText, qint32 previous);

} // namespace SelectionTable
