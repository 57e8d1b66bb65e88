// SPDX-License-Identifier: GPL-3.0-or-later
#include "response/responsecurves.h"

#include "circuit/ladder.h"
#include "circuit/solver.h"
#include "common/decibels.h"
#include "common/numbertext.h"
#include "common/pi.h"
#include "response/tolerance.h"

#include <cmath>
#include <functional>
#include <limits>

namespace Response {

namespace {

using Circuit::Kind;
using Circuit::Network;
using Pictures::Side;
using Complex = std::complex<double>;

// The sweep's range in hertz; frequencies() pins its last value to exactly highest.
constexpr double lowest = 20.0;
constexpr double highest = 20000.0;
// Marks an impedance sample whose magnitude did not come out finite, so it is left blank rather
// than drawn as a huge value.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

Side otherSide(Side side)
{
    // Any value other than LowPass maps to LowPass, so a side that is already a high-pass gets the
    // low-pass.
    return side == Side::LowPass ? Side::HighPass : Side::LowPass;
}

QString sideName(Side side)
{
    return side == Side::LowPass ? QStringLiteral("Alipäästö") : QStringLiteral("Ylipäästö");
}

// A series branch of components from `from` to `to`, through new nodes.
void chain(Network &network, int from, int to, const QVector<QPair<Kind, double>> &parts,
           const QStringList &names)
{
    // Each part except the last ends at a fresh node and the last ends at `to`, so the parts are
    // in series. One part runs straight from `from` to `to`, and an empty list adds nothing.
    // `names` needs at least as many entries as `parts`.
    int node = from;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const int next = i + 1 == parts.size() ? to : network.addNode();
        network.add({names.at(i), parts.at(i).first, node, next, parts.at(i).second});
        node = next;
    }
}

// The passive section's load, or none for an active one.
using Load = std::function<void(Network &, int)>;

// The transfer of a network at every frequency.
QVector<Complex> sweep(const Network &network, const QVector<double> &frequencies)
{
    // The result keeps the order of `frequencies`, so sample i of the result pairs with frequency
    // i.
    QVector<Complex> values;
    values.reserve(frequencies.size());
    for (double f : frequencies)
        values.append(Circuit::transfer(network, f));
    return values;
}

using Decibels::levels;

// The frequency nearest to `centre` (on the log scale) at which the level
// of the network crosses -3 dB, found between two neighbouring samples and
// then narrowed down by the solver; 0 when it does not cross.
double cutoff(const Network &network, const QVector<double> &frequencies,
              const QVector<double> &level, double centre)
{
    // Shifts a level so that -3 dB becomes 0: a positive value lies above the cutoff level and a
    // negative one below it.
    const auto above = [](double v) { return v + 3.0; };
    double best = 0.0;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (qsizetype i = 0; i + 1 < level.size(); ++i) {
        const double a = above(level[i]);
        const double b = above(level[i + 1]);
        // Only a neighbouring pair whose shifted levels lie on opposite sides of 0 brackets a
        // crossing. A pair with a NaN or infinite level is skipped, because its sign says nothing.
        // For example, -2 dB then -4 dB gives 1 and -1, which is a crossing.
        if (!std::isfinite(a) || !std::isfinite(b) || (a > 0.0) == (b > 0.0))
            continue;
        double lo = std::log(frequencies[i]);
        double hi = std::log(frequencies[i + 1]);
        // Records which end is below -3 dB. The bisection below moves whichever end lies on the
        // same side as the midpoint, so the crossing stays bracketed.
        const bool risingAtLo = a <= 0.0;
        // Bisects on log frequency. Fifty halvings shrink the interval far below any sample
        // spacing, so the midpoint taken afterwards is the crossing to well within a hertz.
        for (int step = 0; step < 50; ++step) {
            const double mid = 0.5 * (lo + hi);
            const double v = above(decibels(Circuit::transfer(network, std::exp(mid))));
            if ((v <= 0.0) == risingAtLo)
                lo = mid;
            else
                hi = mid;
        }
        const double f = std::exp(0.5 * (lo + hi));
        // Without a positive centre every crossing has distance 0. The strict comparison below
        // then keeps the first crossing found, which is the lowest in frequency.
        const double distance = centre > 0.0 ? std::abs(std::log(f / centre)) : 0.0;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = f;
        }
    }
    return best;
}

// The largest deviation from 0 dB of the two halves added with these signs,
// from a quarter of fc to four times fc: where a sum's polarity decides
// between a flat sum and a hole. NaN without a crossover frequency.
double sumDeviation(const Network &a, double signA, const Network &b, double signB, double fc)
{
    // Written as a negation, so that a NaN crossover frequency also returns NaN.
    if (!(fc > 0.0))
        return std::numeric_limits<double>::quiet_NaN();
    constexpr int count = 161; // odd: fc itself is the middle one
    double largest = 0.0;
    for (int i = 0; i < count; ++i) {
        // Log-spaced over four octaves each way: i = 0 gives fc/4, i = 80 gives fc·16^0.5/4 = fc,
        // and i = 160 gives 4·fc.
        const double f = fc * std::pow(16.0, double(i) / (count - 1)) / 4.0;
        const double level = decibels(signA * Circuit::transfer(a, f)
                                      + signB * Circuit::transfer(b, f));
        // A sum that cannot be solved, or that cancels to zero, counts as an infinitely deep hole,
        // so this polarity loses any comparison with a finite one.
        if (!std::isfinite(level))
            return std::numeric_limits<double>::infinity();
        largest = std::max(largest, std::abs(level));
    }
    return largest;
}

// A curve that does not cross -3 dB within the range gets no line.
void addCutoff(QStringList &lines, const QString &name, double hertz)
{
    // Rounds to whole hertz, for example 2499.6 becomes "2500 Hz".
    if (hertz > 0.0)
        lines.append(name + QStringLiteral(": ") + QString::number(std::llround(hertz))
                     + QStringLiteral(" Hz"));
}

// A section as drawn: its network, bare and into its load (a resistor of
// the passive section's impedance; none for an active one), its name in the
// legend and its crossover frequency (0 where that is no number).
struct DrawnSection {
    SelectionTable::Selection selection;
    // The section without any load; the driver model is attached to this one where the passive
    // section drives it.
    Network bare;
    // The same network with its resistor load attached; an active section leaves it equal to bare.
    Network intoLoad;
    QString name;
    double crossover = 0.0;
};

std::optional<DrawnSection> drawnSection(const Crossover &crossover, Side side, bool mirrored,
                                         const QLocale &locale, const Build &build)
{
    const std::optional<Network> network = filterNetwork(crossover, side, locale, build);
    if (!network)
        return std::nullopt;
    // Both copies start as the same network, and only intoLoad gets the resistor below. The
    // selection's side is overwritten so that a mirrored copy reports its own side.
    DrawnSection drawn{crossover.selection, *network, *network, sideName(side), 0.0};
    drawn.selection.side = side;
    if (mirrored)
        drawn.name += QStringLiteral(" (peilattu)");
    if (crossover.selection.method == Pictures::Method::Passive) {
        // A passive section's second text is taken as the load resistance. Without a positive,
        // finite value there is no load, and so no section is drawn.
        const std::optional<double> ohms = NumberText::parse(crossover.second, locale);
        if (!ohms || !std::isfinite(*ohms) || *ohms <= 0.0)
            return std::nullopt;
        attachResistor(drawn.intoLoad, drawn.intoLoad.output, *ohms);
        drawn.name += QStringLiteral(", vastus ") + crossover.second.trimmed()
                      + QStringLiteral(" Ω");
    }
    const std::optional<double> fc = NumberText::parse(crossover.frequency, locale);
    // A frequency text that does not parse, or is not positive, leaves 0. sumDeviation and the
    // Bessel ratio then skip this section.
    drawn.crossover = fc && std::isfinite(*fc) && *fc > 0.0 ? *fc : 0.0;
    return drawn;
}

} // namespace

QVector<double> frequencies(int count)
{
    QVector<double> result;
    // Fewer than two points cannot span the range, so the result is empty.
    if (count < 2)
        return result;
    result.reserve(count);
    // Measured in decades: log10(20000 / 20) = 3, so with 400 points each step is 3/399 of a
    // decade.
    const double span = std::log10(highest / lowest);
    for (int i = 0; i < count; ++i)
        result.append(lowest * std::pow(10.0, span * i / (count - 1)));
    // Set exactly, so that rounding in pow cannot leave the last point a hair off 20 kHz.
    result.last() = highest;
    return result;
}

bool invertsHighPass(int slopeDb)
{
    // The same slope on both halves.
    return invertsHighPass(slopeDb, slopeDb);
}

bool invertsHighPass(int lowPassSlopeDb, int highPassSlopeDb)
{
    // Each 6 dB of slope turns its half by an eighth of a turn at the
    // crossover frequency, the low-pass back and the high-pass forward.
    const int eighths = (lowPassSlopeDb + highPassSlopeDb) / 6;
    // Sums eighths of a turn, truncated to whole 6 dB steps. For 12 + 12 dB that is 4 eighths,
    // cos(π) = -1, so the high-pass is inverted. For 6 + 6 dB it is 2 eighths and for 18 + 18 dB
    // it is 6; cos is about 0 for both, which the small margin treats as a tie, so they are not
    // inverted. For 24 + 24 dB it is 8 eighths, cos = 1.
    return std::cos(eighths * Kovra::pi / 4.0) < -1e-9;
}

QString groupOf(Side side)
{
    return side == Side::LowPass ? QStringLiteral("ali") : QStringLiteral("yli");
}

QString networkGroup(Side side, const QString &network)
{
    return groupOf(side) + QLatin1Char('/') + network;
}

QStringList seriesNames()
{
    return {QStringLiteral("Cs"), QStringLiteral("Ls"), QStringLiteral("Rs")};
}

QStringList equalisationNames()
{
    return {QStringLiteral("Rz"), QStringLiteral("Cz")};
}

std::optional<Network> filterNetwork(const Crossover &crossover, Side side, const QLocale &locale,
                                     const Build &build)
{
    SelectionTable::Selection selection = crossover.selection;
    // The edited circuit is used only for the side it was computed for and only for a passive
    // method. The other side, and any active method, is rebuilt from the selection table.
    if (crossover.circuit && side == selection.side
        && selection.method == Pictures::Method::Passive) {
        // The circuit as edited. A coil's resistance typed for the parts
        // list takes the place of the one the circuit gives it.
        Circuit::Ladder ladder = *crossover.circuit;
        Build edited = build;
        const QVector<QStringList> names = Circuit::componentNames(ladder);
        QStringList all;
        for (qsizetype i = 0; i < ladder.size(); ++i) {
            all += names.at(i);
            Circuit::LadderPart &part = ladder[i];
            // A part's id takes the first of its names in the ladder (empty when it has none),
            // prefixed by its side's group, as in "ali/L1".
            const QString id = groupOf(side) + QLatin1Char('/') + names.at(i).value(0);
            // A resistance already typed for the parts list takes precedence; the circuit's own
            // value only fills in where none was typed.
            if (Circuit::hasInductor(part.rung) && part.dcr > 0.0
                && !edited.coilResistance.contains(id))
                edited.coilResistance.insert(id, part.dcr);
            // Cleared so that the coil's resistance reaches the network only through applyBuild's
            // DCR resistor, never twice.
            part.dcr = 0.0;
        }
        Network network = Circuit::network(ladder);
        applyBuild(network, groupOf(side), all, edited);
        return network;
    }
    // Forced so that the mirrored other side of a single computed way gets its own circuit.
    selection.side = side;
    // Standard values are chosen from the values as computed: a small value
    // the result shows as "0.0" is still a part.
    const std::optional<QMap<QString, double>> values = SelectionTable::componentValues(
        selection, crossover.frequency, crossover.second, crossover.unitMultiplier, locale,
        build.standard ? SelectionTable::Rounding::Exact : SelectionTable::Rounding::AsShown);
    if (!values)
        return std::nullopt;
    Network network = Circuit::network(
        Pictures::circuitName(selection.method, selection.slopeDb, selection.side));
    if (network.components.isEmpty())
        return std::nullopt;
    network.setValues(*values);
    // Only the parts the selection table named get standard values and coil resistances.
    applyBuild(network, groupOf(side), values->keys(), build);
    return network;
}

void applyBuild(Network &network, const QString &group, const QStringList &names,
                const Build &build)
{
    // Counted before the loop, so the DCR resistors added inside it are never visited themselves.
    const qsizetype count = network.components.size();
    for (qsizetype i = 0; i < count; ++i) {
        Circuit::Component &c = network.components[i];
        if (!names.contains(c.name))
            continue;
        if (build.standard)
            c.value = ESeries::nearest(c.value, *build.standard);
        const double dcr = build.coilResistance.value(group + QLatin1Char('/') + c.name, 0.0);
        // Only inductors get a series resistor, and only for a positive, finite resistance; a NaN
        // fails the positive test.
        if (c.kind != Kind::Inductor || !(dcr > 0.0) || !std::isfinite(dcr))
            continue;
        // Splits the coil: the inductor now ends at a new node, and the resistor carries on from
        // there to the coil's old end.
        const int between = network.addNode();
        const int end = c.b;
        const QString name = c.name + QStringLiteral(" DCR");
        c.b = between; // before the add, which may move the components
        network.add({name, Kind::Resistor, between, end, dcr});
    }
}

void attachResistor(Network &network, int node, double ohms)
{
    // Node 0 is ground, here and in the attach functions below.
    network.add({QStringLiteral("Rkuorma"), Kind::Resistor, node, 0, ohms});
}

void attachDriver(Network &network, int node, const DriverModel &driver)
{
    // The voice-coil resistance runs from `node` to a new node. The coil's inductance, and any
    // resonance, hang from there to ground.
    const int coil = network.addNode();
    network.add({QStringLiteral("Re"), Kind::Resistor, node, coil, driver.re});
    // Without resonance the driver is just Re in series with Le into ground.
    if (!driver.resonates()) {
        network.add({QStringLiteral("Le"), Kind::Inductor, coil, 0, driver.le});
        return;
    }
    // Res, Lces and Cmes all sit between the motion node and ground, in parallel, behind Le.
    const int motion = network.addNode();
    network.add({QStringLiteral("Le"), Kind::Inductor, coil, motion, driver.le});
    network.add({QStringLiteral("Res"), Kind::Resistor, motion, 0, driver.res()});
    network.add({QStringLiteral("Lces"), Kind::Inductor, motion, 0, driver.lces()});
    network.add({QStringLiteral("Cmes"), Kind::Capacitor, motion, 0, driver.cmes()});
}

void attachSeriesResonance(Network &network, int node, const SeriesResonance &series)
{
    // Series from `node` to ground: capacitor, then inductor, then resistor.
    chain(network, node, 0,
          {{Kind::Capacitor, series.c}, {Kind::Inductor, series.l}, {Kind::Resistor, series.r}},
          {QStringLiteral("Cs"), QStringLiteral("Ls"), QStringLiteral("Rs")});
}

void attachEqualisation(Network &network, int node, const Equalisation &equalisation)
{
    // Series from `node` to ground: resistor, then capacitor.
    chain(network, node, 0, {{Kind::Resistor, equalisation.r}, {Kind::Capacitor, equalisation.c}},
          {QStringLiteral("Rz"), QStringLiteral("Cz")});
}

double decibels(Complex value)
{
    return Decibels::of(value);
}

Curves compute(const ::Design::Ways &design, const QLocale &locale, const Build &build)
{
    Curves curves;
    curves.frequencies = frequencies();
    const QVector<double> &f = curves.frequencies;
    // The driver of the way computed last, with its own compensation.
    const Side driverSide = design.driverSide();
    const WayDriver &way = design.driverOf(driverSide);
    const std::optional<DriverModel> driver = driverModel(way.driver, locale);

    if (driver) {
        // The driver on its own, driven by a current: the impedance is what
        // the source sees.
        const auto impedance = [&](const std::function<void(Network &, int)> &extra) {
            // Input and output are one node and the driver runs from it to ground. Any extra
            // network is attached at the same node, in parallel with the driver, so the source
            // sees their combined impedance.
            Network network;
            network.input = network.addNode();
            network.output = network.input;
            attachDriver(network, network.input, *driver);
            if (extra)
                extra(network, network.input);
            QVector<double> values;
            values.reserve(f.size());
            for (double hertz : f) {
                const double z = std::abs(Circuit::inputImpedance(network, hertz));
                values.append(std::isfinite(z) ? z : nan);
            }
            return values;
        };
        curves.impedance.append({CurveRole::Driver, QStringLiteral("Kaiutin"), impedance({})});
        if (way.series) {
            curves.impedance.append({CurveRole::DriverSeries,
                                     QStringLiteral("Kaiutin ja sarjaresonanssipiiri"),
                                     impedance([&](Network &n, int node) {
                                         attachSeriesResonance(n, node, *way.series);
                                     })});
        }
        if (way.equalisation) {
            curves.impedance.append({CurveRole::DriverEqualisation,
                                     QStringLiteral("Kaiutin ja impedanssin tasaus"),
                                     impedance([&](Network &n, int node) {
                                         attachEqualisation(n, node, *way.equalisation);
                                     })});
        }
        // Both networks at once, in parallel with the driver; shown only when both are given.
        if (way.series && way.equalisation) {
            curves.impedance.append({CurveRole::DriverBoth,
                                     QStringLiteral("Kaiutin ja molemmat piirit"),
                                     impedance([&](Network &n, int node) {
                                         attachSeriesResonance(n, node, *way.series);
                                         attachEqualisation(n, node, *way.equalisation);
                                     })});
        }
    }

    // The section drawn first, and into the driver, is the one computed
    // last; the other way is its own section where it was computed, and the
    // mirror of the first (the same selection and texts, the other side)
    // while it was not.
    Side firstSide = design.crossover ? design.crossover->selection.side : Side::LowPass;
    std::optional<Crossover> first = design.way(firstSide);
    std::optional<Crossover> second = design.way(otherSide(firstSide));
    // Where the way named by design.crossover (or the low-pass, by default) is missing, the other
    // way becomes the first and its side is used.
    if (!first) {
        std::swap(first, second);
        firstSide = otherSide(firstSide);
    }
    // With no way at all, only the impedance curves are returned and crossover stays 0.
    if (!first)
        return curves;
    // A missing second way is drawn as the first way's selection flipped to the other side.
    const bool mirrored = !second;
    const std::optional<DrawnSection> section = drawnSection(*first, firstSide, false, locale,
                                                             build);
    const std::optional<DrawnSection> other = mirrored ? drawnSection(*first, otherSide(firstSide),
                                                                      true, locale, build)
                                                       : drawnSection(*second, otherSide(firstSide),
                                                                      false, locale, build);
    // If either section cannot be built, no level curves are drawn at all.
    if (!section || !other)
        return curves;
    curves.crossover = section->crossover;
    const Crossover &crossover = *first;
    const SelectionTable::Selection &selection = crossover.selection;
    const bool passive = selection.method == Pictures::Method::Passive;

    const QVector<Complex> h1 = sweep(section->intoLoad, f);
    const QVector<Complex> h2 = sweep(other->intoLoad, f);
    const QVector<double> sectionLevel = levels(h1);
    const QVector<double> otherLevel = levels(h2);
    curves.level.append({CurveRole::Section, section->name, sectionLevel});
    curves.level.append(
        {mirrored ? CurveRole::OtherHalf : CurveRole::OtherWay, other->name, otherLevel});

    // Each half's slope comes from its own selection, whichever side was drawn first.
    const int lowSlope = firstSide == Side::LowPass ? selection.slopeDb : other->selection.slopeDb;
    const int highSlope = firstSide == Side::HighPass ? selection.slopeDb
                                                      : other->selection.slopeDb;
    // The polarity that gives the flatter sum around fc; where both are as
    // flat (Butterworth 18 dB), the one the slopes' phase calls for.
    const auto signs = [firstSide](bool inverted) {
        const double highPassSign = inverted ? -1.0 : 1.0;
        return std::pair{firstSide == Side::HighPass ? highPassSign : 1.0,
                         firstSide == Side::HighPass ? 1.0 : highPassSign};
    };
    const auto deviation = [&](bool inverted) {
        const auto [a, b] = signs(inverted);
        return sumDeviation(section->intoLoad, a, other->intoLoad, b, section->crossover);
    };
    // Both are NaN without a positive crossover frequency. Every comparison below then fails, and
    // the slopes' phase alone decides.
    const double same = deviation(false);
    const double reversed = deviation(true);
    bool inverted = invertsHighPass(lowSlope, highSlope);
    constexpr double tie = 0.05; // dB
    // One polarity wins only by more than the tie margin. For example, same = 3.0 dB and reversed
    // = 0.2 dB gives 0.25 < 3.0, so the high-pass is inverted.
    if (reversed + tie < same)
        inverted = true;
    else if (same + tie < reversed)
        inverted = false;
    curves.sumDeviation = inverted ? reversed : same;
    const auto [sign1, sign2] = signs(inverted);
    QVector<Complex> sum;
    sum.reserve(f.size());
    for (qsizetype i = 0; i < f.size(); ++i)
        sum.append(sign1 * h1[i] + sign2 * h2[i]);
    curves.level.append({CurveRole::Sum,
                         inverted ? QStringLiteral("Summa, ylipäästö käännetty")
                                  : QStringLiteral("Summa, napaisuus sama"),
                         levels(sum)});

    // A Bessel half is not down 3 dB at fc (the passive rows' near 0.79 and
    // 1.28 × fc at 12 dB): its line says where it is, as a multiple of fc.
    const auto sectionCutoff = [&](const DrawnSection &d, const QVector<double> &level) {
        const double hertz = cutoff(d.intoLoad, f, level, d.crossover);
        // Any non-Bessel section, a missing crossing or a missing crossover frequency gets the
        // plain line.
        if (d.selection.type != SelectionTable::FilterType::Bessel || !(hertz > 0.0)
            || !(d.crossover > 0.0)) {
            addCutoff(curves.cutoffs, d.name, hertz);
            return;
        }
        curves.cutoffs.append(
            QStringLiteral("%1: %2 Hz = %3 × fc")
                .arg(sideName(d.selection.side), QString::number(std::llround(hertz)),
                     NumberText::format(hertz / d.crossover, QStringLiteral("0.00"), locale)));
    };
    sectionCutoff(*section, sectionLevel);
    // A mirrored half is the same design as the section, so only a separately computed way gets
    // its own cutoff line.
    if (!mirrored)
        sectionCutoff(*other, otherLevel);

    // The bare network is used because the driver, not the resistor, is the load from here on.
    const Network *sectionNetwork = &section->bare;

    // The parts the tolerance applies to, and the curve whose band is drawn.
    QStringList varied;
    // The DCR resistors model coil resistance, not parts with a tolerance, so they are left out of
    // the variation.
    for (const Circuit::Component &c : section->bare.components) {
        if (!c.name.endsWith(QStringLiteral(" DCR")))
            varied.append(c.name);
    }
    Network banded = section->intoLoad;
    // The first level curve is the Section curve appended above; it is banded unless a driver
    // curve replaces it.
    Curve bandedCurve = curves.level.first();

    // Only a passive section is drawn into the driver. An active section drives its driver through
    // an amplifier, so the section curve stands alone.
    if (passive && driver) {
        Network intoDriver = *sectionNetwork;
        attachDriver(intoDriver, intoDriver.output, *driver);
        const QString driverName = sideName(selection.side) + QStringLiteral(", kaiutin");
        const QVector<double> driverLevel = levels(sweep(intoDriver, f));
        curves.level.append({CurveRole::IntoDriver, driverName, driverLevel});
        banded = intoDriver;
        bandedCurve = curves.level.last();
        // The cutoff nearest the design's crossover frequency, so that a driver resonance crossing
        // -3 dB elsewhere is not reported.
        addCutoff(curves.cutoffs, driverName, cutoff(intoDriver, f, driverLevel, curves.crossover));
        if (way.series || way.equalisation) {
            Network compensated = intoDriver;
            if (way.series) {
                attachSeriesResonance(compensated, compensated.output, *way.series);
                // The compensation parts get their standard values and coil resistances from their
                // own group, such as "ali/sarja", keyed by the driver's side.
                applyBuild(compensated, networkGroup(driverSide, seriesGroup), seriesNames(),
                           build);
                // The compensation parts also vary within the tolerance, because the band is drawn
                // around this curve.
                varied += seriesNames();
            }
            if (way.equalisation) {
                attachEqualisation(compensated, compensated.output, *way.equalisation);
                applyBuild(compensated, networkGroup(driverSide, equalisationGroup),
                           equalisationNames(), build);
                varied += equalisationNames();
            }
            const QString name = sideName(selection.side) + QStringLiteral(", kaiutin korjattuna");
            const QVector<double> level = levels(sweep(compensated, f));
            curves.level.append({CurveRole::Compensated, name, level});
            addCutoff(curves.cutoffs, name, cutoff(compensated, f, level, curves.crossover));
            banded = compensated;
            bandedCurve = curves.level.last();
        }
    }
    // The envelope varies every part in `varied` on whichever network ended up banded, at each
    // frequency of the sweep.
    if (build.tolerance > 0.0) {
        const Tolerance::Envelope envelope = Tolerance::envelope(banded, varied, build.tolerance,
                                                                 f);
        curves.bands.append({bandedCurve.role, bandedCurve.name, envelope.low, envelope.high});
    }
    return curves;
}

QStringList limitLines(const Curves &curves, const QLocale &locale)
{
    QStringList lines = curves.cutoffs;
    // Excludes both a NaN (no crossover frequency) and an infinity (a sum that cannot be solved).
    if (std::isfinite(curves.sumDeviation))
        lines.append(
            QStringLiteral("Summa %1–4 × fc: enint. %2 dB")
                .arg(NumberText::format(0.25, QStringLiteral("0.00"), locale),
                     NumberText::format(curves.sumDeviation, QStringLiteral("0.0"), locale)));
    return lines;
}

} // namespace Response
