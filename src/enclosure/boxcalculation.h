// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the three enclosure calculations share: how a press of a calculate
// button ends, and the level function that draws the response.

#include "common/numbertext.h"

#include <QLocale>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <optional>

// Level of a response at a frequency in hertz, in units of 10 x ln(power
// ratio). A value that is not finite marks a frequency where the response
// cannot be evaluated.
using LevelFunction = std::function<double(double frequency)>;

namespace BoxCalculation {

// What the enclosure designer keeps of its last results, as shown: the
// next steps compute with them.
struct KeptResults {
    QString Sfctulos;
    QString Sf3tulos;
    QString Rfbtulos;
    QString Rvbtulos;
    QString Rf3tulos;
    QString Rlvtulos; // the port's length, cm
    QString Rdvtulos; // the port's inner diameter as typed, cm
    QString bfbtulos;
    QString bvrtulos;
    QString bvftulos;

    bool operator==(const KeptResults &o) const
    {
        return Sfctulos == o.Sfctulos && Sf3tulos == o.Sf3tulos && Rfbtulos == o.Rfbtulos
               && Rvbtulos == o.Rvbtulos && Rf3tulos == o.Rf3tulos && Rlvtulos == o.Rlvtulos
               && Rdvtulos == o.Rdvtulos && bfbtulos == o.bfbtulos && bvrtulos == o.bvrtulos
               && bvftulos == o.bvftulos;
    }
};

enum class Outcome {
    Refused,  // the text is a refusal; kept results, chart and inputs stay
    Computed, // result text and kept results are set, a curve follows
};

// The value a kept result stands for once written with "0.0#": the formatted
// text read back. nullopt when the value is not finite or reads back as zero,
// since later steps divide by it.
std::optional<double> keptNonZero(const QString &keptText, const QLocale &locale);

// A result that shows a refusal and keeps nothing.
template <class Result>
Result refused(const QString &text)
{
    Result result;
    result.outcome = Outcome::Refused;
    result.text = text;
    return result;
}

// The refusal where the values are numbers but a step cannot be computed
// from them (a result beyond range, or one that rounds to nothing).
template <class Result>
Result undefined()
{
    return refused<Result>(NumberText::undefinedResult());
}

// The reason for a port whose length comes to zero or less: the tube is too
// narrow for the tuning.
QString narrowPortReason();

// True when every value can be written "0.0#" on a result line as a part
// (see NumberText::showablePart).
bool showable(std::initializer_list<double> values, const QLocale &locale);

// Warning lines for a port a builder cannot fit as computed, in a box of
// `litres` net: a tube of inner diameter dv cm and length lv cm whose own
// volume is a tenth of the box or more, or one longer than the longest inner
// side of the box in the proportions 0.618 : 1 : 1.618 (1.618 times the cube
// root of the volume). None when the port fits.
QStringList portWarnings(double dv, double lv, double litres, const QLocale &locale);

// Length in cm of a port tube of inner diameter dv cm that tunes a chamber
// of `litres` to fb Hz.
double portLength(double dv, double litres, double fb);

} // namespace BoxCalculation
