/*
 * Maps a crossover selection to its formula routine through two fixed tables, one per method, each
 * searched row by row. hasRoutine and compute share the same lookup, so compute gives a result
 * exactly when hasRoutine is true for the same selection. compute passes the unit multiplier only
 * to active routines, since passive ones take no capacitor unit. unitMultiplier turns the unit box
 * text into that multiplier and keeps the previous one for any other text.
 */
#include "crossover/selectiontable.h"

#include "formulas/active/aktiiviset.h"
#include "formulas/passive/passiiviset.h"

namespace SelectionTable {

namespace {

using Pictures::Method;
using Pictures::Side;

using PassiveRoutine = QString (*)(const QString &, const QString &, const QLocale &);
using ActiveRoutine = QString (*)(const QString &, const QString &, qint32, const QLocale &);

// A row of the table; a side of nullopt serves both sides.
struct PassiveRow {
    FilterType type;
    int slopeDb;
    std::optional<Side> side;
    PassiveRoutine routine;
};

struct ActiveRow {
    FilterType type;
    int slopeDb;
    std::optional<Side> side;
    ActiveRoutine routine;
};

constexpr auto BW = FilterType::Butterworth;
constexpr auto BE = FilterType::Bessel;
constexpr auto LR = FilterType::LinkwitzRiley;
constexpr auto Ali = Side::LowPass;
constexpr auto Yli = Side::HighPass;
// An empty optional, so a row with this side matches a selection of either side in find().
constexpr std::optional<Side> Both;

// Each selection matches at most one row here: each type and slope either has a row that serves
// both sides or has one row per side.
const PassiveRow passiveRows[] = {
    {BW, 6, Ali, Passiiviset::butterworth6Ali},
    {BW, 6, Yli, Passiiviset::butterworth6Yli},
    {BW, 12, Both, Passiiviset::butterworth12},
    {BW, 18, Ali, Passiiviset::butterworth18Ali},
    {BW, 18, Yli, Passiiviset::butterworth18Yli},
    {BW, 24, Ali, Passiiviset::butterworth24Ali},
    {BW, 24, Yli, Passiiviset::butterworth24Yli},
    {BE, 12, Both, Passiiviset::bessel12},
    {BE, 18, Ali, Passiiviset::bessel18Ali},
    {BE, 18, Yli, Passiiviset::bessel18Yli},
    {BE, 24, Ali, Passiiviset::bessel24Ali},
    {BE, 24, Yli, Passiiviset::bessel24Yli},
    {LR, 12, Both, Passiiviset::linkwitzRiley12},
    {LR, 24, Ali, Passiiviset::linkwitzRiley24Ali},
    {LR, 24, Yli, Passiiviset::linkwitzRiley24Yli},
};

// The active table splits by side where the passive one shares a row, and the reverse: here only
// Butterworth 6 dB serves both sides.
const ActiveRow activeRows[] = {
    {BW, 6, Both, Aktiiviset::butterworth6},
    {BW, 12, Ali, Aktiiviset::butterworth12Ali},
    {BW, 12, Yli, Aktiiviset::butterworth12Yli},
    {BW, 18, Ali, Aktiiviset::butterworth18Ali},
    {BW, 18, Yli, Aktiiviset::butterworth18Yli},
    {BW, 24, Ali, Aktiiviset::butterworth24Ali},
    {BW, 24, Yli, Aktiiviset::butterworth24Yli},
    {BE, 12, Ali, Aktiiviset::bessel12Ali},
    {BE, 12, Yli, Aktiiviset::bessel12Yli},
    {BE, 18, Ali, Aktiiviset::bessel18Ali},
    {BE, 18, Yli, Aktiiviset::bessel18Yli},
    {BE, 24, Ali, Aktiiviset::bessel24Ali},
    {BE, 24, Yli, Aktiiviset::bessel24Yli},
    {LR, 24, Ali, Aktiiviset::linkwitzRiley24Ali},
    {LR, 24, Yli, Aktiiviset::linkwitzRiley24Yli},
};

// Returns the first row whose type and slope equal the selection's and whose side is empty or
// equal to it, or nullptr when none does. For example, active Butterworth 6 dB high-pass finds the
// shared butterworth6 row.
template<typename Row, size_t N>
const Row *find(const Row (&rows)[N], const Selection &s)
{
    for (const Row &row : rows) {
        if (row.type == s.type && row.slopeDb == s.slopeDb && (!row.side || *row.side == s.side))
            return &row;
    }
    return nullptr;
}

} // namespace

bool hasRoutine(const Selection &selection)
{
    // Any method other than Passive is looked up in the active table.
    return selection.method == Method::Passive ? find(passiveRows, selection) != nullptr
                                               : find(activeRows, selection) != nullptr;
}

std::optional<QString> compute(const Selection &selection, const QString &frequency,
                               const QString &second, qint32 unitMultiplier,
                               const QLocale &locale)
{
    // An active selection never falls through to the passive table, even when the passive table
    // has a row for its type and slope.
    if (selection.method == Method::Active) {
        if (const ActiveRow *row = find(activeRows, selection))
            return row->routine(frequency, second, unitMultiplier, locale);
        return std::nullopt;
    }
    if (const PassiveRow *row = find(passiveRows, selection))
        return row->routine(frequency, second, locale);
    return std::nullopt;
}

// The comparison is exact and case-sensitive, so "nf" or "UF" keep the previous multiplier.
qint32 unitMultiplier(const QString &unitText, qint32 previous)
{
    if (unitText == QLatin1String("nF"))
        return 1000000000;
    if (unitText == QLatin1String("uF"))
        return 1000000;
    return previous;
}

} // namespace SelectionTable
