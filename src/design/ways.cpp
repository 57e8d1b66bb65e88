// SPDX-License-Identifier: GPL-3.0-or-later
#include "design/ways.h"

namespace Design {

// Implements the crossover's plain value types: the name of a section's circuit picture,
// memberwise equality for each struct, and the lookups of Ways. Ways keeps one stored section per
// side plus the section computed last. way() prefers the side's own slot and falls back to the
// last section only when it is of that side. setWay() writes both slots so that they agree.
// driverOf() gives the bass driver for the low-pass side and the treble driver for any other side.
QString Crossover::circuitName() const
{
    return Pictures::circuitName(selection.method, selection.slopeDb, selection.side);
}

bool Crossover::operator==(const Crossover &o) const
{
    return selection == o.selection && frequency == o.frequency && second == o.second
           && unitMultiplier == o.unitMultiplier && text == o.text && values == o.values
           && exactValues == o.exactValues;
}

bool DriverTexts::operator==(const DriverTexts &o) const
{
    return resarja == o.resarja && fs == o.fs && qes == o.qes && qms == o.qms && re == o.re
           && le == o.le;
}

bool SeriesResonance::operator==(const SeriesResonance &o) const
{
    return c == o.c && l == o.l && r == o.r;
}

bool Equalisation::operator==(const Equalisation &o) const
{
    return c == o.c && r == o.r;
}

bool Level::operator==(const Level &o) const
{
    return padDecibels == o.padDecibels && padSeries == o.padSeries && padParallel == o.padParallel
           && inverted == o.inverted && offsetMm == o.offsetMm;
}

bool WayDriver::operator==(const WayDriver &o) const
{
    return driver == o.driver && series == o.series && equalisation == o.equalisation
           && level == o.level;
}

std::optional<Crossover> Ways::way(Pictures::Side side) const
{
    // A stored way wins over `crossover` even when `crossover` was set later; LowPass reads
    // lowPass, and any other side reads highPass.
    const std::optional<Crossover> &stored = side == Pictures::Side::LowPass ? lowPass : highPass;
    if (stored)
        return stored;
    // Fallback for a design that gave only `crossover`: it counts only for the side it was
    // computed for.
    if (crossover && crossover->selection.side == side)
        return crossover;
    return std::nullopt;
}

void Ways::setWay(const Crossover &section)
{
    (section.selection.side == Pictures::Side::LowPass ? lowPass : highPass) = section;
    // Written to both slots so that way() and driverSide() see the same latest section.
    crossover = section;
}

const WayDriver &Ways::driverOf(Pictures::Side side) const
{
    return side == Pictures::Side::LowPass ? bass : treble;
}

WayDriver &Ways::driverOf(Pictures::Side side)
{
    return side == Pictures::Side::LowPass ? bass : treble;
}

Pictures::Side Ways::driverSide() const
{
    // Without a last section, the high-pass side is chosen only when it alone was computed;
    // neither or both computed give the low-pass side.
    if (crossover)
        return crossover->selection.side;
    return !lowPass && highPass ? Pictures::Side::HighPass : Pictures::Side::LowPass;
}

bool Ways::operator==(const Ways &o) const
{
    return lowPass == o.lowPass && highPass == o.highPass && crossover == o.crossover
           && bass == o.bass && treble == o.treble;
}

bool Choice::operator==(const Choice &o) const
{
    return series == o.series && coilResistance == o.coilResistance;
}

} // namespace Design
