// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulation/simulation.h"

#include "common/inputcheck.h"
#include "common/numbertext.h"
#include "common/significant.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace Simulation {

namespace {

using BoxModel::BoxType;

// NaN marks a value that has no answer, such as no Sd, no port, or no cutoff found.
const double noValue = std::numeric_limits<double>::quiet_NaN();

// The charts' range, and the lowest frequency of the power limit.
constexpr double chartLowest = 10.0;
// This is the upper end of every scan here except the bandpass cutoff search, which stops at the
// peak.
constexpr double chartHighest = 1000.0;
// Without a subsonic filter the power within Xmax is found from here up:
// below it a vented box unloads the cone, and a builder puts a filter there.
constexpr double unfilteredPowerLimitLowest = 20.0;
// Where the -3 dB search starts.
constexpr double cutoffSearchLowest = 1.0;
// Frequencies a decade of a search looks at before it refines.
constexpr int searchPointsPerDecade = 400;

// Patterns of the written values.
const QString onePlace = QStringLiteral("0.0");
const QString twoPlaces = QStringLiteral("0.00");

QString atLeastReason(const QString &caption, const QString &limit)
{
    return QStringLiteral("Anna kenttään %1 luku, joka on vähintään %2.").arg(caption, limit);
}

// Names both the limit in watts and the multiple of Pe it comes from.
QString peReason(double most, const QLocale &locale)
{
    return QStringLiteral("Anna kenttään %1 luku, joka on enintään %2 (%3 × Pe).")
        .arg(Caption::teho, NumberText::general(most, locale),
             NumberText::general(mostTimesPe, locale));
}

QString countReason(const QString &caption)
{
    return QStringLiteral("Anna kenttään %1 kokonaisluku väliltä 1–%2.").arg(caption).arg(maxCount);
}

// A box that may be empty: 0 then, otherwise a number above zero.
double optionalPositive(InputCheck::Reader &reader, const QString &text, const QString &caption)
{
    // An empty box gives 0 without consulting the reader. Downstream, 0 means not known (Sd, Xmax,
    // Pe, port diameter) or no filter.
    return text.isEmpty() ? 0.0 : reader.positive(text, caption);
}

// Returns 1 whenever the reader has refused, so later arithmetic such as the Pe limit stays
// defined. Only whole numbers from 1 to maxCount pass: "2.5" and "0" are refused.
int count(InputCheck::Reader &reader, const QString &text, const QString &caption)
{
    const double value = reader.number(text, caption);
    if (reader.refused())
        return 1;
    if (!(value >= 1.0 && value <= maxCount && value == std::floor(value))) {
        reader.refuse(countReason(caption));
        return 1;
    }
    return int(value);
}

// NaN passes only where a curve may be missing (excursion without Sd, port speed without a port).
// An infinity never passes.
bool finite(const QVector<double> &values, bool maybeMissing)
{
    return std::all_of(values.cbegin(), values.cend(), [maybeMissing](double v) {
        return std::isfinite(v) || (maybeMissing && std::isnan(v));
    });
}

// True when every value that is there can be written on a line: a curve
// far beyond any real box reads as hundreds of digits.
bool fit(const QVector<double> &values, const QLocale &locale)
{
    return std::all_of(values.cbegin(), values.cend(), [&](double v) {
        return std::isnan(v) || NumberText::fits(v, onePlace, locale);
    });
}

// The scan of a search: `count` frequencies on a logarithmic scale.
QVector<double> scanFrequencies(double lowest, double highest)
{
    // Gives about 400 points a decade, plus one. From 10 to 1000 Hz is 2 decades, so ceil(800) + 1
    // = 801 points; from 1 to 1000 Hz gives 1201. There are never fewer than 2.
    const int count = std::max(2,
                               int(std::ceil(std::log10(highest / lowest) * searchPointsPerDecade))
                                   + 1);
    return BoxModel::frequencies(count, lowest, highest);
}

// Where `value` changes between two frequencies at which `above` differs,
// by halving the interval on a logarithmic scale.
double crossing(double low, double high, const std::function<bool(double)> &above)
{
    // Requires above(low) and above(high) to differ. Each of the 60 steps halves the bracket on a
    // log scale, leaving it 2^-60 of its starting width. The result is the final bracket's
    // geometric mean.
    const bool lowAbove = above(low);
    for (int i = 0; i < 60; ++i) {
        const double middle = std::sqrt(low * high);
        if (above(middle) == lowAbove)
            low = middle;
        else
            high = middle;
    }
    return std::sqrt(low * high);
}

// The largest of `value` from `lowest` to `highest`: the scan's largest
// point, refined between its neighbours by golden-section search.
Peak largest(double lowest, double highest, const std::function<double(double)> &value)
{
    const QVector<double> f = scanFrequencies(lowest, highest);
    qsizetype best = 0;
    double bestValue = -std::numeric_limits<double>::infinity();
    for (qsizetype i = 0; i < f.size(); ++i) {
        const double v = value(f.at(i));
        // The comparison is strictly greater, so ties keep the lowest frequency. NaN never
        // compares greater, so missing values are skipped.
        if (v > bestValue) {
            bestValue = v;
            best = i;
        }
    }
    // The refinement bracket is the best point's two neighbours in log frequency, clamped at the
    // scan's ends.
    double a = std::log(f.at(std::max<qsizetype>(0, best - 1)));
    double b = std::log(f.at(std::min<qsizetype>(f.size() - 1, best + 1)));
    // This is the inverse golden ratio, about 0.618. Each step keeps that share of the bracket, so
    // 60 steps shrink it to about 0.618^60.
    const double ratio = (std::sqrt(5.0) - 1.0) / 2.0;
    double c = b - ratio * (b - a);
    double d = a + ratio * (b - a);
    double vc = value(std::exp(c));
    double vd = value(std::exp(d));
    for (int i = 0; i < 60; ++i) {
        if (vc > vd) {
            b = d;
            d = c;
            vd = vc;
            c = b - ratio * (b - a);
            vc = value(std::exp(c));
        } else {
            a = c;
            c = d;
            vc = vd;
            d = a + ratio * (b - a);
            vd = value(std::exp(d));
        }
    }
    // The refined point replaces the scan's best only when it is larger, so the result is never
    // below the scan.
    Peak peak{bestValue, f.at(best)};
    const double middle = std::exp((a + b) / 2.0);
    const double refined = value(middle);
    if (refined > peak.value)
        peak = {refined, middle};
    return peak;
}

// The excursion limit needs both Sd, to find the excursion, and Xmax, to compare it with.
bool knowsExcursionLimit(const BoxModel::Inputs &inputs)
{
    return inputs.driver.sd > 0.0 && inputs.driver.xmax > 0.0;
}

bool hasPortSpeed(const BoxModel::Inputs &inputs)
{
    return inputs.box.type != BoxType::Closed && inputs.box.portDiameter > 0.0;
}

// The verdict with the power at Xmax already found (powerAtXmax()).
QString verdictWith(const BoxModel::Inputs &inputs, double power, double pe, const QLocale &locale);

} // namespace

Texts startTexts(const DriverTexts *driver, const DesignedBox *box, const QLocale &locale)
{
    Texts t;
    // Box values are taken first. The driver then overrides Vas and fs only with non-empty texts,
    // while its other fields are copied as they are, even when empty.
    if (box) {
        t.type = box->type;
        t.vb = box->vb;
        t.vf = box->vf;
        t.fb = box->fb;
        t.dv = box->dv;
        t.vas = box->vas;
        t.fs = box->fs;
    }
    if (driver) {
        const auto take = [](QString &into, const QString &text) {
            if (!text.isEmpty())
                into = text;
        };
        take(t.vas, driver->vas);
        take(t.fs, driver->fs);
        t.qes = driver->qes;
        t.qms = driver->qms;
        t.re = driver->re;
        t.le = driver->le;
        t.sd = driver->sd;
        t.xmax = driver->xmax;
        t.pe = driver->pe;
        // Qts with one of Qes and Qms gives the other.
        const std::optional<double> qts = NumberText::parse(driver->qts, locale);
        const std::optional<double> qes = NumberText::parse(driver->qes, locale);
        const std::optional<double> qms = NumberText::parse(driver->qms, locale);
        // Follows from 1/Qts = 1/Qes + 1/Qms: Qts 0.4 and Qes 0.5 give 1/(2.5 − 2) = 2.00 for Qms.
        // Requiring the known Q to exceed Qts keeps the result positive. A readable third Q is
        // never replaced.
        const auto other = [](double total, double one) { return 1.0 / (1.0 / total - 1.0 / one); };
        if (qts && qes && !qms && *qes > *qts && *qts > 0.0)
            t.qms = NumberText::format(other(*qts, *qes), twoPlaces, locale);
        if (qts && qms && !qes && *qms > *qts && *qts > 0.0)
            t.qes = NumberText::format(other(*qts, *qms), twoPlaces, locale);
    }
    // These defaults are set whether or not a box or driver was given.
    t.ql = NumberText::general(defaultQl, locale);
    t.putket = QString::number(defaultPorts);
    t.kpl = QString::number(defaultDrivers);
    t.teho = NumberText::general(defaultPower, locale);
    t.taajuus = NumberText::general(defaultReadoutFrequency, locale);
    return t;
}

Reading read(const Texts &t, const QLocale &locale)
{
    InputCheck::Reader reader(locale);
    Reading r;
    BoxModel::Driver &d = r.inputs.driver;
    BoxModel::Box &b = r.inputs.box;
    // Converts to SI: Vas, Vb and Vf are divided by 1000 to m³, Le and Xmax by 1000 to H and m, Sd
    // by 10000 to m², and port diameter by 100 to m.
    d.vas = reader.positive(t.vas, Caption::vas) / 1e3;
    d.fs = reader.positive(t.fs, Caption::fs);
    d.qes = reader.positive(t.qes, Caption::qes);
    d.qms = reader.positive(t.qms, Caption::qms);
    d.re = reader.positive(t.re, Caption::re);
    // An empty Le stays 0. A negative one is refused, and max keeps the stored value at 0 or above
    // even then.
    if (!t.le.isEmpty()) {
        const double le = reader.number(t.le, Caption::le);
        if (!reader.refused() && !(le >= 0.0))
            reader.refuse(atLeastReason(Caption::le, QStringLiteral("0")));
        d.le = std::max(0.0, le) / 1e3;
    }
    d.sd = optionalPositive(reader, t.sd, Caption::sd) / 1e4;
    d.xmax = optionalPositive(reader, t.xmax, Caption::xmax) / 1e3;
    r.pe = optionalPositive(reader, t.pe, Caption::pe);

    b.type = t.type;
    b.vb = reader.positive(t.vb, Caption::vb) / 1e3;
    // Vf is read only for the bandpass. A closed box reads neither fb, QL, port diameter nor
    // ports, so Box's defaults stay for them.
    if (t.type == BoxType::Bandpass)
        b.vf = reader.positive(t.vf, Caption::vf) / 1e3;
    if (t.type != BoxType::Closed) {
        b.fb = reader.positive(t.fb, Caption::fb);
        b.ql = reader.positive(t.ql, Caption::ql);
        b.portDiameter = optionalPositive(reader, t.dv, Caption::dv) / 1e2;
        b.ports = count(reader, t.putket, Caption::putket);
    }
    b.drivers = count(reader, t.kpl, Caption::kpl);
    r.inputs.power = reader.positive(t.teho, Caption::teho);
    // Far beyond what the drivers take is a mistake in the power, as a
    // negative volume is in the box.
    const double most = mostTimesPe * r.pe * b.drivers;
    if (!reader.refused() && r.pe > 0.0 && r.inputs.power > most)
        reader.refuse(peReason(most, locale));
    r.readoutFrequency = reader.positive(t.taajuus, Caption::taajuus);
    r.inputs.highPass.frequency = optionalPositive(reader, t.ylipaasto, Caption::ylipaasto);
    // Any order other than 4 is taken as 2.
    r.inputs.highPass.order = t.highPassOrder == 4 ? 4 : 2;
    // On any refusal, the reading carries only the reader's text, with no curves and no verdict.
    if (reader.refused()) {
        r.refusal = reader.text();
        return r;
    }

    // Numbers each fine on its own can still put the circuit beyond what a
    // double holds; nothing of that is drawn.
    bool computable = BoxModel::isValid(r.inputs)
                      && std::isfinite(BoxModel::passbandLevel(r.inputs));
    // Each curve must be finite; only excursion and port speed may be NaN.
    if (computable) {
        r.response = curves(r.inputs);
        computable = finite(r.response.spl, false) && finite(r.response.impedance, false)
                     && finite(r.response.groupDelay, false) && finite(r.response.excursion, true)
                     && finite(r.response.portSpeed, true);
    }
    // The power at Xmax takes a scan of its own: it is found once, for the
    // check below and for the verdict.
    const double power = computable ? powerAtXmax(r.inputs) : noValue;
    if (computable) {
        // Every value must also fit its written format. The power at Xmax is checked only when the
        // limit is known, since otherwise it is NaN.
        computable = fit(r.response.spl, locale) && fit(r.response.impedance, locale)
                     && fit(r.response.groupDelay, locale) && fit(r.response.excursion, locale)
                     && fit(r.response.portSpeed, locale)
                     && (!knowsExcursionLimit(r.inputs)
                         || NumberText::fits(power, onePlace, locale));
    }
    // The readout frequency is checked with the formats readout() writes: one place for SPL,
    // impedance, group delay in ms and port speed, and two for excursion in mm.
    if (computable && r.readoutFrequency > 0.0) {
        const BoxModel::Point p = BoxModel::at(r.inputs, r.readoutFrequency);
        computable = NumberText::fits(p.spl, onePlace, locale)
                     && NumberText::fits(std::abs(p.impedance), onePlace, locale)
                     && NumberText::fits(p.groupDelay * 1e3, onePlace, locale)
                     && (std::isnan(p.excursion)
                         || NumberText::fits(p.excursion * 1e3, twoPlaces, locale))
                     && (std::isnan(p.portSpeed)
                         || NumberText::fits(p.portSpeed, onePlace, locale));
    }
    // Any failed check drops the curves and gives a single general out-of-range refusal.
    if (!computable) {
        r.response = {};
        r.refusal = InputCheck::refusal(InputCheck::outOfRangeReason());
        return r;
    }
    r.verdict = verdictWith(r.inputs, power, r.pe, locale);
    return r;
}

// Compares power per driver: 200 W into two drivers is 100 W each, which is above a Pe of 80. A Pe
// of 0 (not given) never exceeds.
bool exceedsPe(const BoxModel::Inputs &inputs, double pe)
{
    return pe > 0.0 && inputs.power / inputs.box.drivers > pe;
}

BoxModel::Response curves(const BoxModel::Inputs &inputs)
{
    return BoxModel::simulate(inputs, BoxModel::frequencies(400, chartLowest, chartHighest));
}

QString readout(const BoxModel::Inputs &inputs, double frequency, const QLocale &locale)
{
    const BoxModel::Point p = BoxModel::at(inputs, frequency);
    QStringList lines;
    lines << QStringLiteral("SPL: %1 dB").arg(NumberText::reading(p.spl, onePlace, locale));
    // The excursion line appears only with Sd, and the port speed line only for a vented type with
    // a port diameter. Metres become mm and seconds become ms.
    if (inputs.driver.sd > 0.0) {
        lines << QStringLiteral("Kartion liike: %1 mm")
                     .arg(NumberText::reading(p.excursion * 1e3, twoPlaces, locale));
    }
    if (hasPortSpeed(inputs)) {
        lines << QStringLiteral("Putken ilmannopeus: %1 m/s")
                     .arg(NumberText::reading(p.portSpeed, onePlace, locale));
    }
    lines << QStringLiteral("Impedanssi: %1 ohm")
                 .arg(NumberText::reading(std::abs(p.impedance), onePlace, locale));
    lines << QStringLiteral("Ryhmäviive: %1 ms")
                 .arg(NumberText::reading(p.groupDelay * 1e3, onePlace, locale));
    return NumberText::resultText(lines);
}

double cutoff(const BoxModel::Inputs &inputs)
{
    double reference = 0.0;
    double highest = chartHighest;
    // A bandpass has no flat passband, so its reference is its own peak. The search stops at the
    // peak's frequency so that it finds the lower edge.
    if (inputs.box.type == BoxType::Bandpass) {
        const Peak peak = largest(chartLowest, chartHighest,
                                  [&inputs](double f) { return BoxModel::at(inputs, f).spl; });
        reference = peak.value;
        highest = peak.frequency;
    } else {
        reference = BoxModel::passbandLevel(inputs);
    }
    // Half the power: 10 log10(1/2) = −3.01 dB.
    const double level = reference - 10.0 * std::log10(2.0);
    // With a 90 dB reference the level is 86.99 dB; reaches() refines the crossing between scan
    // points.
    const auto reaches = [&inputs, level](double f) {
        return BoxModel::at(inputs, f).spl >= level;
    };
    const QVector<double> f = scanFrequencies(cutoffSearchLowest, highest);
    const BoxModel::Response r = BoxModel::simulate(inputs, f);
    // Finds the first scan point at or above the level. If that is the first point, the answer is
    // 1 Hz itself; otherwise it is the crossing between that point and the one below. NaN when no
    // point reaches.
    for (qsizetype i = 0; i < f.size(); ++i) {
        if (r.spl.at(i) >= level)
            return i == 0 ? f.first() : crossing(f.at(i - 1), f.at(i), reaches);
    }
    return noValue;
}

double xmaxExceededBelow(const BoxModel::Inputs &inputs)
{
    if (!knowsExcursionLimit(inputs))
        return noValue;
    const double xmax = inputs.driver.xmax;
    const auto beyond = [&inputs, xmax](double f) {
        return BoxModel::at(inputs, f).excursion > xmax;
    };
    const QVector<double> f = scanFrequencies(chartLowest, chartHighest);
    const BoxModel::Response r = BoxModel::simulate(inputs, f);
    // Scans downward from 1 kHz, so the first point found is the highest where the excursion, held
    // in mm by the scan, passes Xmax. A hit at the top point gives 1 kHz; no hit anywhere gives 0.
    for (qsizetype i = f.size() - 1; i >= 0; --i) {
        if (r.excursion.at(i) > xmax * 1e3) {
            return i == f.size() - 1 ? f.last() : crossing(f.at(i), f.at(i + 1), beyond);
        }
    }
    return 0.0;
}

Peak largestExcursion(const BoxModel::Inputs &inputs, double lowest)
{
    // Excursion comes from at() in metres. Without Sd the result is a pair of NaN values.
    if (!(inputs.driver.sd > 0.0))
        return {noValue, noValue};
    return largest(lowest, chartHighest,
                   [&inputs](double f) { return BoxModel::at(inputs, f).excursion; });
}

Peak largestPortSpeed(const BoxModel::Inputs &inputs)
{
    if (!hasPortSpeed(inputs))
        return {noValue, noValue};
    return largest(chartLowest, chartHighest,
                   [&inputs](double f) { return BoxModel::at(inputs, f).portSpeed; });
}

double powerLimitLowest(const BoxModel::Inputs &inputs)
{
    // With a subsonic filter the whole chart range counts; without one, only from 20 Hz up.
    return inputs.highPass.frequency > 0.0 ? chartLowest : unfilteredPowerLimitLowest;
}

double powerAtXmax(const BoxModel::Inputs &inputs)
{
    if (!knowsExcursionLimit(inputs))
        return noValue;
    const Peak peak = largestExcursion(inputs, powerLimitLowest(inputs));
    // The circuit is linear in the drive voltage √(P·Re/drivers), so excursion grows with √P and
    // power with the square of the ratio. If 1 W gives 2 mm against an Xmax of 6 mm, the result is
    // 9 W.
    const double ratio = inputs.driver.xmax / peak.value;
    return inputs.power * ratio * ratio;
}

QString verdict(const BoxModel::Inputs &inputs, const QLocale &locale, double pe)
{
    // Finds the power at Xmax itself; read() instead passes the value it already found.
    return verdictWith(inputs, powerAtXmax(inputs), pe, locale);
}

namespace {

QString verdictWith(const BoxModel::Inputs &inputs, double power, double pe, const QLocale &locale)
{
    QStringList lines;
    // Lines come in this order: Pe warning, -3 dB, Xmax, peak port speed, power at Xmax. Each
    // appears only when its condition holds.
    if (exceedsPe(inputs, pe)) {
        const QString rated = QStringLiteral("Pe %1 W").arg(NumberText::general(pe, locale));
        // The per-driver share, in whole watts, is named only when there is more than one driver.
        const QString share = inputs.box.drivers > 1
                                  ? QStringLiteral(", kaiutinta kohti %1 W")
                                        .arg(NumberText::reading(inputs.power / inputs.box.drivers,
                                                                 QStringLiteral("0"), locale))
                                  : QString();
        lines << QStringLiteral("Teho ylittää kaiuttimen kestotehon (%1%2)").arg(rated, share);
    }
    const double f3 = cutoff(inputs);
    if (std::isfinite(f3))
        lines << QStringLiteral("-3 dB: %1 Hz").arg(NumberText::reading(f3, onePlace, locale));
    if (knowsExcursionLimit(inputs)) {
        const double below = xmaxExceededBelow(inputs);
        // A result of 0 from xmaxExceededBelow() means the excursion stays within Xmax over the
        // whole scan.
        if (below > 0.0) {
            lines << QStringLiteral("Xmax ylittyy alle %1 Hz")
                         .arg(NumberText::reading(below, onePlace, locale));
        } else {
            lines << QStringLiteral("Xmax ei ylity");
        }
    }
    if (hasPortSpeed(inputs)) {
        const Peak speed = largestPortSpeed(inputs);
        lines << QStringLiteral("Suurin ilmannopeus: %1 m/s (%2 Hz)")
                     .arg(NumberText::reading(speed.value, onePlace, locale),
                          NumberText::reading(speed.frequency, onePlace, locale));
    }
    if (knowsExcursionLimit(inputs)) {
        // The filter shapes both the response and where the power search starts, so the line names
        // it.
        const QString filter = inputs.highPass.frequency > 0.0
                                   ? QStringLiteral(" (ylipäästö %1 Hz)")
                                         .arg(
                                             NumberText::general(inputs.highPass.frequency, locale))
                                   : QString();
        lines << QStringLiteral("Suurin teho Xmax-rajalla%1: %2 W")
                     .arg(filter, NumberText::reading(power, onePlace, locale));
    }
    return NumberText::resultText(lines);
}

} // namespace

} // namespace Simulation
