// SPDX-License-Identifier: GPL-3.0-or-later
#include "formulas/selectiontable.h"

#include "common/inputcheck.h"
#include "common/numbertext.h"
#include "formulas/active/aktiiviset.h"
#include "formulas/passive/passiiviset.h"

#include <cmath>

namespace SelectionTable {

namespace {

using Pictures::Method;
using Pictures::Side;

using PassiveRoutine = Passiiviset::Routine;
using ActiveRoutine = Aktiiviset::Routine;

// A row of the table; a side of nullopt serves both sides.
struct PassiveRow {
    FilterType type;
    int slopeDb;
    // Compared in find only when set, so one row with nullopt answers a low-pass and a high-pass
    // selection alike.
    std::optional<Side> side;
    PassiveRoutine routine;
};

// Same shape as PassiveRow; the tables differ in which slopes split by side: passive 12 dB rows
// serve both sides, while on the active side only 6 dB does.
struct ActiveRow {
    FilterType type;
    int slopeDb;
    std::optional<Side> side;
    ActiveRoutine routine;
};

// Short aliases keep each table row on one line.
constexpr auto BW = FilterType::Butterworth;
constexpr auto BE = FilterType::Bessel;
constexpr auto LR = FilterType::LinkwitzRiley;
constexpr auto Ali = Side::LowPass;
constexpr auto Yli = Side::HighPass;
// Value-initialised, so it holds no side and a row using it matches every side in find.
constexpr std::optional<Side> Both;

// No two rows here or in activeRows match the same selection, so row order never changes what find
// returns; a row overlapping an earlier one would never be reached.
const PassiveRow passiveRows[] = {
    {BW, 6, Ali, Passiiviset::Routine::Butterworth6Ali},
    {BW, 6, Yli, Passiiviset::Routine::Butterworth6Yli},
    {BW, 12, Both, Passiiviset::Routine::Butterworth12},
    {BW, 18, Ali, Passiiviset::Routine::Butterworth18Ali},
    {BW, 18, Yli, Passiiviset::Routine::Butterworth18Yli},
    {BW, 24, Ali, Passiiviset::Routine::Butterworth24Ali},
    {BW, 24, Yli, Passiiviset::Routine::Butterworth24Yli},
    {BE, 12, Both, Passiiviset::Routine::Bessel12},
    {BE, 18, Ali, Passiiviset::Routine::Bessel18Ali},
    {BE, 18, Yli, Passiiviset::Routine::Bessel18Yli},
    {BE, 24, Ali, Passiiviset::Routine::Bessel24Ali},
    {BE, 24, Yli, Passiiviset::Routine::Bessel24Yli},
    {LR, 12, Both, Passiiviset::Routine::LinkwitzRiley12},
    {LR, 24, Ali, Passiiviset::Routine::LinkwitzRiley24Ali},
    {LR, 24, Yli, Passiiviset::Routine::LinkwitzRiley24Yli},
};

const ActiveRow activeRows[] = {
    {BW, 6, Both, Aktiiviset::Routine::Butterworth6},
    {BW, 12, Ali, Aktiiviset::Routine::Butterworth12Ali},
    {BW, 12, Yli, Aktiiviset::Routine::Butterworth12Yli},
    {BW, 18, Ali, Aktiiviset::Routine::Butterworth18Ali},
    {BW, 18, Yli, Aktiiviset::Routine::Butterworth18Yli},
    {BW, 24, Ali, Aktiiviset::Routine::Butterworth24Ali},
    {BW, 24, Yli, Aktiiviset::Routine::Butterworth24Yli},
    {BE, 12, Ali, Aktiiviset::Routine::Bessel12Ali},
    {BE, 12, Yli, Aktiiviset::Routine::Bessel12Yli},
    {BE, 18, Ali, Aktiiviset::Routine::Bessel18Ali},
    {BE, 18, Yli, Aktiiviset::Routine::Bessel18Yli},
    {BE, 24, Ali, Aktiiviset::Routine::Bessel24Ali},
    {BE, 24, Yli, Aktiiviset::Routine::Bessel24Yli},
    {LR, 24, Ali, Aktiiviset::Routine::LinkwitzRiley24Ali},
    {LR, 24, Yli, Aktiiviset::Routine::LinkwitzRiley24Yli},
};

// Linear scan for the first row whose type and slope equal the selection's and whose side is unset
// or equal; the method is not compared, because the caller chose the table by it. A passive Bessel
// 12 dB high-pass stops at the Bessel12 row, whose side is Both; a Linkwitz-Riley 18 dB selection
// reaches the end and gets nullptr.
template <typename Row, size_t N>
const Row *find(const Row (&rows)[N], const Selection &s)
{
    for (const Row &row : rows) {
        if (row.type == s.type && row.slopeDb == s.slopeDb && (!row.side || *row.side == s.side))
            return &row;
    }
    return nullptr;
}

} // namespace

// Each enumerator returns inside the switch; the empty string after it is reached only by a value
// outside the enumeration.
QString filterTypeName(FilterType type)
{
    switch (type) {
    case FilterType::Butterworth: return QStringLiteral("Butterworth");
    case FilterType::Bessel: return QStringLiteral("Bessel");
    case FilterType::LinkwitzRiley: return QStringLiteral("Linkwitz-Riley");
    }
    return QString();
}

// Passive selections look in passiveRows, any other method in activeRows.
bool hasRoutine(const Selection &selection)
{
    return selection.method == Method::Passive ? find(passiveRows, selection) != nullptr
                                               : find(activeRows, selection) != nullptr;
}

std::optional<QString> compute(const Selection &selection, const QString &frequency,
                               const QString &second, qint32 unitMultiplier, const QLocale &locale)
{
    // Active results take two calls into Aktiiviset: one for the shown text, one for the lines the
    // warnings are worked out from.
    if (selection.method == Method::Active) {
        const ActiveRow *row = find(activeRows, selection);
        if (!row)
            return std::nullopt;
        const QString text = Aktiiviset::result(row->routine, frequency, second, unitMultiplier,
                                                locale);
        // A result a builder should not build as it stands gets its warnings
        // under it, the result itself unchanged.
        const auto lines = Aktiiviset::lines(row->routine, frequency, second, unitMultiplier,
                                             locale);
        // A refused text, or a routine giving no lines, is returned alone; otherwise the text and
        // then each warning line are joined into one result text.
        if (InputCheck::isRefusal(text) || !lines)
            return text;
        return NumberText::resultText(QStringList{text} + Aktiiviset::warnings(*lines));
    }
    // Passive results carry no warning lines, and the unit multiplier plays no part in them.
    if (const PassiveRow *row = find(passiveRows, selection))
        return Passiiviset::result(row->routine, frequency, second, locale);
    return std::nullopt;
}

std::optional<QMap<QString, double>> componentValues(const Selection &selection,
                                                     const QString &frequency,
                                                     const QString &second, qint32 unitMultiplier,
                                                     const QLocale &locale, Rounding rounding)
{
    // Stays nullopt when no row serves the selection, which the check below turns into nullopt.
    std::optional<QList<ComponentLines::Line>> lines;
    if (selection.method == Method::Active) {
        if (const ActiveRow *row = find(activeRows, selection))
            lines = Aktiiviset::lines(row->routine, frequency, second, unitMultiplier, locale);
    } else if (const PassiveRow *row = find(passiveRows, selection)) {
        lines = Passiiviset::lines(row->routine, frequency, second, locale);
    }
    // No values where the result text is refused: nothing of such a result
    // is drawn or listed either.
    if (!lines || !ComponentLines::showable(*lines, locale))
        return std::nullopt;
    // The locale is used only by AsShown, which rounds each value the way the result text prints
    // it.
    return rounding == Rounding::Exact ? ComponentLines::exact(*lines)
                                       : ComponentLines::asShown(*lines, locale);
}

Answer answer(const Selection &selection, const QString &frequency, const QString &second,
              const QString &unitText, qint32 unitMultiplier, const QLocale &locale)
{
    const bool active = selection.method == Method::Active;
    // The captions of the two boxes as the window shows them.
    const QString secondCaption = active ? QStringLiteral("Kondensaattorin arvo")
                                         : QStringLiteral("Elementin impedanssi");
    InputCheck::Reader in(locale);
    in.positive(frequency, QStringLiteral("Jakotaajuus"));
    in.positive(second, secondCaption);
    // The unit box is read only when both texts parse, so a click refused for a bad number keeps
    // the previous multiplier, which is still returned below.
    if (NumberText::isNumeric(frequency, locale) && NumberText::isNumeric(second, locale))
        unitMultiplier = SelectionTable::unitMultiplier(unitText, unitMultiplier);
    // Passive routines never take the multiplier, so 0 is refused only for active filters; it
    // stays 0 until the unit box has once read nF or uF.
    if (active && unitMultiplier == 0)
        in.refuse(QStringLiteral("Valitse yksiköksi nF tai uF."));
    if (in.refused())
        return {in.text(), unitMultiplier};
    // compute may still give nullopt here, when no row serves the selection.
    return {compute(selection, frequency, second, unitMultiplier, locale), unitMultiplier};
}

qint32 unitMultiplier(const QString &unitText, qint32 previous)
{
    // Exact, case-sensitive matches; any other text, the empty one included, keeps the previous
    // multiplier.
    if (unitText == QLatin1String("nF"))
        return 1000000000;
    if (unitText == QLatin1String("uF"))
        return 1000000;
    return previous;
}

} // namespace SelectionTable
