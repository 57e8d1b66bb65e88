// SPDX-License-Identifier: GPL-3.0-or-later
#include "parts/partslist.h"

#include "circuit/ladder.h"

#include "circuit/solver.h"
#include "common/numbertext.h"
#include "common/significant.h"
#include "design/way.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Parts {

namespace {

using Circuit::Kind;
using Pictures::Side;

// The pad group, combined with a side by Response::networkGroup, forms the part ids. The names
// below are those attachPad gives the resistors, which lets addPower match circuit resistors to
// listed parts.
const QString padGroupName = QStringLiteral("lpad");
// The L-pad's resistors in the way's circuit (apart from the series
// resonance circuit's Rs) and as the list shows them.
const QString padSeriesName = QStringLiteral("Rpad");
const QString padParallelName = QStringLiteral("Rpadp");
// The names shown in the list, as in "Diskantti L-pad Rs".
const QString padSeriesShown = QStringLiteral("Rs");
const QString padParallelShown = QStringLiteral("Rp");

// The unit and scale a part is shown in, as the main window writes it.
void setUnit(Part &part, const Response::Crossover *active)
{
    // `scale` turns the SI value into the shown unit: 0.0033 H × 1e3 = 3.3 mH, 2.2e-6 F × 1e6 =
    // 2.2 uF. Capacitors are shown in nF only for an active section whose unitMultiplier is 1e9.
    switch (part.kind) {
    case Kind::Resistor:
    case Kind::Reactance: // a measured load, never a part of a section
        part.unit = QStringLiteral("ohm");
        part.scale = 1.0;
        return;
    case Kind::Inductor:
        part.unit = QStringLiteral("mH");
        part.scale = 1e3;
        return;
    case Kind::Capacitor: break;
    }
    if (active && active->unitMultiplier == 1000000000) {
        part.unit = QStringLiteral("nF");
        part.scale = 1e9;
    } else {
        part.unit = QStringLiteral("uF");
        part.scale = 1e6;
    }
}

// The parts of one side's section, in the order of its circuit.
QVector<Part> sectionParts(const Response::Crossover &crossover, Side side, const QString &prefix,
                           const QLocale &locale)
{
    // Copied because the side is overwritten below for the table lookup.
    SelectionTable::Selection selection = crossover.selection;
    // The edited circuit is used only for the side the crossover was computed for, and only when
    // that section is passive. Every other case computes values from the selection table.
    if (crossover.circuit && side == selection.side
        && selection.method == Pictures::Method::Passive) {
        // The circuit as edited, its parts in its order.
        QVector<Part> result;
        for (const Circuit::Component &c : Circuit::network(*crossover.circuit).components) {
            // Components named with ".dcr" are left out of the list.
            if (c.name.endsWith(QStringLiteral(".dcr")))
                continue;
            Part part{Response::groupOf(side) + QLatin1Char('/') + c.name,
                      prefix + c.name,
                      c.name,
                      c.kind,
                      c.value,
                      QString(),
                      1.0};
            // nullptr makes any capacitor of an edited passive circuit come out in uF.
            setUnit(part, nullptr);
            result << part;
        }
        return result;
    }
    // Exact rounding, so the standard value and the deviation are derived from the unrounded
    // result.
    selection.side = side;
    const auto values = SelectionTable::componentValues(selection, crossover.frequency,
                                                        crossover.second, crossover.unitMultiplier,
                                                        locale, SelectionTable::Rounding::Exact);
    // A side whose values cannot be computed contributes no parts.
    if (!values)
        return {};
    const Circuit::Network network = Circuit::network(
        Pictures::circuitName(selection.method, selection.slopeDb, side));
    const bool active = selection.method == Pictures::Method::Active;
    QVector<Part> result;
    // A name appearing more than once in the circuit becomes one part, at its first place. Names
    // the table gave no value for are skipped.
    QStringList seen;
    for (const Circuit::Component &c : network.components) {
        if (seen.contains(c.name) || !values->contains(c.name))
            continue;
        seen << c.name;
        Part part{Response::groupOf(side) + QLatin1Char('/') + c.name,
                  prefix + c.name,
                  c.name,
                  c.kind,
                  values->value(c.name),
                  QString(),
                  1.0};
        // Only an active section passes the crossover, so only there can its unitMultiplier switch
        // capacitors to nF.
        setUnit(part, active ? &crossover : nullptr);
        result << part;
    }
    return result;
}

// A part of a compensation network or an L-pad. A network's values are
// those its panel showed (`shown`: the panel's pattern); an L-pad's are
// computed.
Part networkPart(const QString &group, const QString &title, const QString &component,
                 const QString &shown, Kind kind, double value, const QString &pattern = {})
{
    // The id is group/component, while the shown name uses `shown`. For example, an equalisation
    // resistor is listed as "... Zobel Rc" whatever its component name is. An empty `pattern`
    // makes rows() fall back to three significant digits.
    Part part{group + QLatin1Char('/') + component,
              title + QLatin1Char(' ') + shown,
              component,
              kind,
              value,
              QString(),
              1.0,
              pattern};
    setUnit(part, nullptr);
    return part;
}

// The pattern the compensation panels write their values in.
const QString &panelPattern()
{
    return NumberText::upToFourPlaces;
}

// The ways computed, the low-pass first; a design that holds only the
// section computed last has that one as its side's way.
QVector<std::pair<Side, Response::Crossover>> computedWays(const Design::Ways &design)
{
    // For each side the design's own way is used first. Otherwise the last computed crossover
    // counts, if its selection is for that side. At most one entry per side, low-pass first.
    QVector<std::pair<Side, Response::Crossover>> result;
    for (const Side side : {Side::LowPass, Side::HighPass}) {
        std::optional<Response::Crossover> way = design.way(side);
        if (!way && design.crossover && design.crossover->selection.side == side)
            way = design.crossover;
        if (way)
            result.append({side, *way});
    }
    return result;
}

// The compensation networks and the L-pad of one way's driver, named after
// the way: "Basso Sarjaresonanssi C", "Diskantti Zobel Rc", "Diskantti L-pad Rs".
QVector<Part> driverParts(const Response::WayDriver &way, Side side)
{
    QVector<Part> result;
    const QString prefix = wayName(side) + QLatin1Char(' ');
    if (way.series) {
        const QString group = Response::networkGroup(side, Response::seriesGroup);
        const QString title = prefix + QStringLiteral("Sarjaresonanssi");
        // The names are taken by position. Series: [0] is the capacitor, [1] the coil, [2] the
        // resistor. Equalisation, below, uses [1] for the capacitor and [0] for the resistor.
        const QStringList names = Response::seriesNames();
        result << networkPart(group, title, names[0], QStringLiteral("C"), Kind::Capacitor,
                              way.series->c, panelPattern())
               << networkPart(group, title, names[1], QStringLiteral("L"), Kind::Inductor,
                              way.series->l, panelPattern())
               << networkPart(group, title, names[2], QStringLiteral("Rc"), Kind::Resistor,
                              way.series->r, panelPattern());
    }
    if (way.equalisation) {
        const QString group = Response::networkGroup(side, Response::equalisationGroup);
        const QString title = prefix + QStringLiteral("Zobel");
        const QStringList names = Response::equalisationNames();
        result << networkPart(group, title, names[1], QStringLiteral("C"), Kind::Capacitor,
                              way.equalisation->c, panelPattern())
               << networkPart(group, title, names[0], QStringLiteral("Rc"), Kind::Resistor,
                              way.equalisation->r, panelPattern());
    }
    const QString padGroup = Response::networkGroup(side, padGroupName);
    const QString padTitle = prefix + QStringLiteral("L-pad");
    // A pad resistor is listed only for a finite value above zero; zero or a non-finite value
    // lists nothing.
    if (way.level.padSeries > 0.0 && std::isfinite(way.level.padSeries))
        result << networkPart(padGroup, padTitle, padSeriesName, padSeriesShown, Kind::Resistor,
                              way.level.padSeries);
    if (way.level.padParallel > 0.0 && std::isfinite(way.level.padParallel))
        result << networkPart(padGroup, padTitle, padParallelName, padParallelShown, Kind::Resistor,
                              way.level.padParallel);
    return result;
}

// The L-pad of a way between `network`'s output and what comes after it;
// the output moves to the driver's side of the pad.
// The resistors have the standard values of the build, where it has a
// series, as every other part.
void attachPad(Circuit::Network &network, const Response::WayDriver &way,
               const Response::Build &build)
{
    // With a series chosen, the pad resistors are rounded to it, so power is computed for the
    // values built.
    const auto value = [&build](double ohms) {
        return build.standard ? ESeries::nearest(ohms, *build.standard) : ohms;
    };
    if (way.level.padSeries > 0.0 && std::isfinite(way.level.padSeries)) {
        // The series resistor goes from the old output to a new node, which becomes the output.
        // Anything attached later therefore sits after the resistor. The parallel resistor then
        // runs from that moved output to node 0, so this order is required.
        const int driverNode = network.addNode();
        network.add({padSeriesName, Kind::Resistor, network.output, driverNode,
                     value(way.level.padSeries)});
        network.output = driverNode;
    }
    if (way.level.padParallel > 0.0 && std::isfinite(way.level.padParallel))
        network.add(
            {padParallelName, Kind::Resistor, network.output, 0, value(way.level.padParallel)});
}

} // namespace

QString wayName(Side side)
{
    // LowPass maps to Way::Bass; any other side maps to Way::Treble.
    return ::wayName(side == Side::LowPass ? Way::Bass : Way::Treble);
}

// Sections of the computed ways come first, low-pass first. Then come both sides' compensation
// networks and pads, added even for a side without a computed section.
QVector<Part> parts(const Design::Ways &design, const QLocale &locale)
{
    QVector<Part> result;
    for (const auto &[side, way] : computedWays(design))
        result += sectionParts(way, side, wayName(side) + QLatin1Char(' '), locale);
    for (const Side side : {Side::LowPass, Side::HighPass})
        result += driverParts(design.driverOf(side), side);
    return result;
}

namespace {

// Adds the power of each resistor of one way's circuit: `network` (the
// way's passive section of `group`, or nothing but its input where `group`
// is empty), then the way's L-pad, then the way's driver with its
// compensation networks, or a resistor of the way's typed impedance where
// the driver has no model; fed `volts` (rms).
void addPower(QMap<QString, double> &result, Circuit::Network network, const QString &group,
              Side side, double nominal, const Design::Ways &design, const Response::Build &build,
              double volts, const QLocale &locale)
{
    // Without a driver model, a finite positive `nominal` is needed to stand in as the load; with
    // neither there is nothing to compute.
    const Response::WayDriver &way = design.driverOf(side);
    const std::optional<Response::DriverModel> driver = Response::driverModel(way.driver, locale);
    if (!driver && !(nominal > 0.0 && std::isfinite(nominal)))
        return;
    // The pad goes in before the driver, so the driver and its networks attach to the pad's
    // output.
    attachPad(network, way, build);
    const QString seriesGroup = Response::networkGroup(side, Response::seriesGroup);
    const QString equalisationGroup = Response::networkGroup(side, Response::equalisationGroup);
    if (driver) {
        // Network values are adjusted by applyBuild per group, which takes the same build with the
        // chosen series and coil resistances.
        Response::attachDriver(network, network.output, *driver);
        if (way.series) {
            Response::attachSeriesResonance(network, network.output, *way.series);
            Response::applyBuild(network, seriesGroup, Response::seriesNames(), build);
        }
        if (way.equalisation) {
            Response::attachEqualisation(network, network.output, *way.equalisation);
            Response::applyBuild(network, equalisationGroup, Response::equalisationNames(), build);
        }
    } else {
        Response::attachResistor(network, network.output, nominal);
    }

    // Which resistor belongs to which part: the section's own and its coils'
    // resistances, the compensation networks' and the L-pad's.
    QMap<QString, QString> idOf;
    // A component name ending in " DCR" is shortened so that a coil's resistance counts toward the
    // coil's own id: "L1 DCR" becomes owner/L1. Only resistors that get an owner are reported.
    // Driver resistors such as Re and Res, the load Rkuorma, and any section resistor of a way
    // with an empty `group` are left out.
    for (const Circuit::Component &c : network.components) {
        QString component = c.name;
        if (component.endsWith(QStringLiteral(" DCR")))
            component.chop(4);
        QString owner;
        if (driver && Response::seriesNames().contains(component))
            owner = seriesGroup;
        else if (driver && Response::equalisationNames().contains(component))
            owner = equalisationGroup;
        else if (component == padSeriesName || component == padParallelName)
            owner = Response::networkGroup(side, padGroupName);
        else if (!group.isEmpty() && c.name != QLatin1String("Rkuorma")
                 && !QStringList{"Re", "Res"}.contains(c.name))
            owner = group;
        if (c.kind == Kind::Resistor && !owner.isEmpty())
            idOf.insert(c.name, owner + QLatin1Char('/') + component);
    }

    // Peak power per resistor name over Response::frequencies(), at `volts` rms.
    const QMap<QString, double> byName = peakPower(network, volts, Response::frequencies());
    for (auto it = byName.cbegin(); it != byName.cend(); ++it) {
        // Keeps the larger of this value and any earlier one for the same id in `result`.
        if (idOf.contains(it.key()))
            result[idOf.value(it.key())] = std::max(result.value(idOf.value(it.key()), 0.0),
                                                    it.value());
    }
}

} // namespace

// Returns the smallest typed impedance among the passive computed ways: typed 8 and 4 give 4. Only
// when none is usable does it use the smallest driver Re, and 0 when there is neither.
double nominalImpedance(const Design::Ways &design, const QLocale &locale)
{
    double nominal = std::numeric_limits<double>::infinity();
    for (const auto &[side, way] : computedWays(design)) {
        if (way.selection.method != Pictures::Method::Passive)
            continue;
        const std::optional<double> ohms = NumberText::parse(way.second, locale);
        if (ohms && *ohms > 0.0 && std::isfinite(*ohms))
            nominal = std::min(nominal, *ohms);
    }
    if (std::isfinite(nominal))
        return nominal;
    for (const Side side : {Side::LowPass, Side::HighPass}) {
        const auto driver = Response::driverModel(design.driverOf(side).driver, locale);
        if (driver)
            nominal = std::min(nominal, driver->re);
    }
    return std::isfinite(nominal) ? nominal : 0.0;
}

QMap<QString, double> resistorPower(const Design::Ways &design, const Choice &choice, double watts,
                                    const QLocale &locale)
{
    QMap<QString, double> result;
    const double nominal = nominalImpedance(design, locale);
    // No power figures for a power that is not positive and finite, or when no impedance could be
    // found.
    if (!(watts > 0.0) || !std::isfinite(watts) || !(nominal > 0.0))
        return result;
    Response::Build build;
    build.standard = choice.series;
    build.coilResistance = choice.coilResistance;
    // One amplifier for the whole speaker: every way sees the voltage that
    // gives `watts` into the system's nominal impedance.
    const double volts = std::sqrt(watts * nominal);

    const QVector<std::pair<Side, Response::Crossover>> ways = computedWays(design);
    for (const Side side : {Side::LowPass, Side::HighPass}) {
        const auto computed = std::find_if(ways.cbegin(), ways.cend(),
                                           [side](const auto &w) { return w.first == side; });
        // A side with no computed section is still fed; its driver networks and pad get power
        // figures.
        if (computed == ways.cend()) {
            // No section: the driver's networks and pad straight on the
            // amplifier, into the nominal impedance where the driver has no
            // model.
            Circuit::Network network;
            network.input = network.addNode();
            network.output = network.input;
            addPower(result, network, QString(), side, nominal, design, build, volts, locale);
            continue;
        }
        const Response::Crossover &way = computed->second;
        // A non-passive section skips the whole side, including its pad and compensation networks.
        if (way.selection.method != Pictures::Method::Passive)
            continue;
        const std::optional<double> ohms = NumberText::parse(way.second, locale);
        const std::optional<Circuit::Network> section = Response::filterNetwork(way, side, locale,
                                                                                build);
        // A side gets no figures when its typed impedance does not parse or no filter network can
        // be built.
        if (!section || !ohms)
            continue;
        addPower(result, *section, Response::groupOf(side), side, *ohms, design, build, volts,
                 locale);
    }
    return result;
}

// For each frequency, the node voltages from Circuit::voltages are scaled by `volts`. Power is
// across² / R, and the maximum over all frequencies is kept. For example, 10 V across 8 Ω gives
// 12.5 W.
QMap<QString, double> peakPower(const Circuit::Network &network, double volts,
                                const QVector<double> &frequencies)
{
    QMap<QString, double> result;
    for (double hertz : frequencies) {
        const std::vector<std::complex<double>> v = Circuit::voltages(network, hertz);
        if (v.empty())
            continue;
        for (const Circuit::Component &c : network.components) {
            // Resistors of zero or negative value are skipped, so there is never a division by
            // zero. Non-finite results are dropped below.
            if (c.kind != Kind::Resistor || !(c.value > 0.0))
                continue;
            // The voltage vector is indexed by the component's node numbers `a` and `b`.
            const double across = volts * std::abs(v[size_t(c.a)] - v[size_t(c.b)]);
            const double power = across * across / c.value;
            if (std::isfinite(power))
                result[c.name] = std::max(result.value(c.name, 0.0), power);
        }
    }
    return result;
}

QVector<Row> rows(const QVector<Part> &parts, const Choice &choice,
                  const QMap<QString, double> &power, const QLocale &locale)
{
    QVector<Row> result;
    for (const Part &part : parts) {
        Row row;
        row.id = part.id;
        row.osa = part.name;
        row.unit = part.unit;
        row.coil = part.kind == Kind::Inductor;
        // The nearest value is found on the SI value and both values are then scaled. E12 example:
        // 0.0019 H lies nearer 0.0018 than 0.0022 by ratio, giving 1.8 mH and (1.8 − 1.9) / 1.9 ×
        // 100 ≈ -5.3 %.
        const double standard = ESeries::nearest(part.value, choice.series);
        row.computed = part.value * part.scale;
        row.standard = standard * part.scale;
        const QString unit = QLatin1Char(' ') + part.unit;
        // Network parts keep their panel's pattern; every other part shows three significant
        // digits.
        row.computedText = part.pattern.isEmpty()
                               ? NumberText::significant(row.computed, 3, locale)
                               : NumberText::format(row.computed, part.pattern, locale);
        row.laskettu = row.computedText + unit;
        // The series' values have two digits: "18", "0.68", "1.0".
        row.standardText = NumberText::significant(row.standard, 2, locale);
        row.vakioarvo = row.standardText + unit;
        const double deviation = ESeries::deviationPercent(part.value, standard);
        // The format supplies only the minus sign, so "+" is added for a positive deviation. Zero
        // gets no sign.
        row.poikkeama = (deviation > 0.0 ? QStringLiteral("+") : QString())
                        + NumberText::format(deviation, NumberText::onePlace, locale);
        // The power cell stays empty for parts without a computed power. Only resistors can be
        // flagged as over typicalRating.
        if (power.contains(part.id)) {
            const double watts = power.value(part.id);
            row.teho = NumberText::significant(watts, 3, locale);
            row.overRating = part.kind == Kind::Resistor && watts > typicalRating;
        }
        result << row;
    }
    return result;
}

QByteArray csv(const QVector<Row> &rows, const QMap<QString, double> &coilResistance,
               const QLocale &locale)
{
    // Semicolon separators and CRLF line ends. Only the part name and unit go through `field`. In
    // quoting, inner quotes are doubled: a"b becomes "a""b".
    const QString separator = QStringLiteral(";");
    // A field with the separator, a quote or a line break goes in quotes.
    const auto field = [&](const QString &text) {
        if (!text.contains(separator) && !text.contains(QLatin1Char('"'))
            && !text.contains(QLatin1Char('\n')))
            return text;
        QString quoted = text;
        quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
        return QStringLiteral("\"") + quoted + QStringLiteral("\"");
    };
    QStringList lines;
    lines << QStringList{QStringLiteral("Osa"),           QStringLiteral("Laskettu"),
                         QStringLiteral("Vakioarvo"),     QStringLiteral("Yksikkö"),
                         QStringLiteral("Poikkeama (%)"), QStringLiteral("Teho (W)"),
                         QStringLiteral("DCR (ohm)")}
                 .join(separator);
    for (const Row &row : rows) {
        // A DCR is written only for a coil with a positive entry; every other row gets an empty
        // field.
        const double dcr = coilResistance.value(row.id, 0.0);
        lines << QStringList{field(row.osa),
                             row.computedText,
                             row.standardText,
                             field(row.unit),
                             row.poikkeama,
                             row.teho,
                             row.coil && dcr > 0.0 ? NumberText::general(dcr, locale) : QString()}
                     .join(separator);
    }
    // Every line, the last included, ends in CRLF, and the text is encoded as UTF-8.
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

} // namespace Parts
