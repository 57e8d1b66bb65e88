// SPDX-License-Identifier: GPL-3.0-or-later
#include "parts/partslist.h"

#include "circuit/solver.h"
#include "common/numbertext.h"
#include "common/significant.h"
#include "design/way.h"

#include <cmath>

namespace Parts {

namespace {

using Circuit::Kind;
using Pictures::Side;

// The unit and scale a part is shown in, as the main window writes it.
void setUnit(Part &part, const Response::Crossover *active)
{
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
    SelectionTable::Selection selection = crossover.selection;
    selection.side = side;
    const auto values = SelectionTable::componentValues(selection, crossover.frequency,
                                                        crossover.second, crossover.unitMultiplier,
                                                        locale, SelectionTable::Rounding::Exact);
    if (!values)
        return {};
    const Circuit::Network network = Circuit::network(
        Pictures::circuitName(selection.method, selection.slopeDb, side));
    const bool active = selection.method == Pictures::Method::Active;
    QVector<Part> result;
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
        setUnit(part, active ? &crossover : nullptr);
        result << part;
    }
    return result;
}

Part networkPart(const QString &group, const QString &title, const QString &component,
                 const QString &shown, Kind kind, double value)
{
    Part part{group + QLatin1Char('/') + component,
              title + QLatin1Char(' ') + shown,
              component,
              kind,
              value,
              QString(),
              1.0};
    setUnit(part, nullptr);
    return part;
}

// The ways computed, the low-pass first; a design that holds only the
// section computed last has that one as its side's way.
QVector<std::pair<Side, Response::Crossover>> computedWays(const Response::Design &design)
{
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

} // namespace

QString wayName(Side side)
{
    return ::wayName(side == Side::LowPass ? Way::Bass : Way::Treble);
}

QVector<Part> parts(const Response::Design &design, const QLocale &locale)
{
    QVector<Part> result;
    for (const auto &[side, way] : computedWays(design))
        result += sectionParts(way, side, wayName(side) + QLatin1Char(' '), locale);
    if (design.series) {
        const QString title = QStringLiteral("Sarjaresonanssi");
        const QStringList names = Response::seriesNames();
        result << networkPart(Response::seriesGroup, title, names[0], QStringLiteral("C"),
                              Kind::Capacitor, design.series->c)
               << networkPart(Response::seriesGroup, title, names[1], QStringLiteral("L"),
                              Kind::Inductor, design.series->l)
               << networkPart(Response::seriesGroup, title, names[2], QStringLiteral("Rc"),
                              Kind::Resistor, design.series->r);
    }
    if (design.equalisation) {
        const QString title = QStringLiteral("Impedanssin tasaus");
        const QStringList names = Response::equalisationNames();
        result << networkPart(Response::equalisationGroup, title, names[1], QStringLiteral("C"),
                              Kind::Capacitor, design.equalisation->c)
               << networkPart(Response::equalisationGroup, title, names[0], QStringLiteral("Rc"),
                              Kind::Resistor, design.equalisation->r);
    }
    return result;
}

namespace {

// Adds the power of each resistor of one circuit: `network` (a passive way
// of `group`, or nothing but its input where `group` is empty) into the
// driver with the compensation networks, or into a resistor of the nominal
// impedance where `driver` is null.
void addPower(QMap<QString, double> &result, Circuit::Network network, const QString &group,
              double nominal, const Response::DriverModel *driver, const Response::Design &design,
              const Response::Build &build, double watts)
{
    if (!(nominal > 0.0) || !std::isfinite(nominal))
        return;
    if (driver) {
        Response::attachDriver(network, network.output, *driver);
        if (design.series) {
            Response::attachSeriesResonance(network, network.output, *design.series);
            Response::applyBuild(network, Response::seriesGroup, Response::seriesNames(), build);
        }
        if (design.equalisation) {
            Response::attachEqualisation(network, network.output, *design.equalisation);
            Response::applyBuild(network, Response::equalisationGroup,
                                 Response::equalisationNames(), build);
        }
    } else {
        Response::attachResistor(network, network.output, nominal);
    }

    // Which resistor belongs to which part: the section's own and its coils'
    // resistances, and the compensation networks'.
    QMap<QString, QString> idOf;
    for (const Circuit::Component &c : network.components) {
        QString component = c.name;
        if (component.endsWith(QStringLiteral(" DCR")))
            component.chop(4);
        QString owner;
        if (driver && Response::seriesNames().contains(component))
            owner = Response::seriesGroup;
        else if (driver && Response::equalisationNames().contains(component))
            owner = Response::equalisationGroup;
        else if (!group.isEmpty() && c.name != QLatin1String("Rkuorma")
                 && !QStringList{"Re", "Res"}.contains(c.name))
            owner = group;
        if (c.kind == Kind::Resistor && !owner.isEmpty())
            idOf.insert(c.name, owner + QLatin1Char('/') + component);
    }

    // The amplifier's voltage that gives `watts` into the nominal impedance.
    const QMap<QString, double> byName = peakPower(network, std::sqrt(watts * nominal),
                                                   Response::frequencies());
    for (auto it = byName.cbegin(); it != byName.cend(); ++it) {
        if (idOf.contains(it.key()))
            result[idOf.value(it.key())] = std::max(result.value(idOf.value(it.key()), 0.0),
                                                    it.value());
    }
}

} // namespace

QMap<QString, double> resistorPower(const Response::Design &design, const Choice &choice,
                                    double watts, const QLocale &locale)
{
    QMap<QString, double> result;
    if (!(watts > 0.0) || !std::isfinite(watts))
        return result;
    Response::Build build;
    build.standard = choice.series;
    build.coilResistance = choice.coilResistance;
    const std::optional<Response::DriverModel> driver = Response::driverModel(design.driver,
                                                                              locale);

    const QVector<std::pair<Side, Response::Crossover>> ways = computedWays(design);
    if (ways.isEmpty()) {
        // The compensation networks alone, across the driver on the amplifier.
        if (driver) {
            Circuit::Network network;
            network.input = network.addNode();
            network.output = network.input;
            addPower(result, network, QString(), driver->re, &*driver, design, build, watts);
        }
        return result;
    }
    // The driver and its compensation are those of the way computed last;
    // the other way works into a resistor of its own impedance.
    const Side driverSide = design.crossover ? design.crossover->selection.side
                                             : ways.first().first;
    for (const auto &[side, way] : ways) {
        if (way.selection.method != Pictures::Method::Passive)
            continue;
        const std::optional<double> ohms = NumberText::parse(way.second, locale);
        const std::optional<Circuit::Network> section = Response::filterNetwork(way, side, locale,
                                                                                build);
        if (!section || !ohms)
            continue;
        const bool withDriver = driver && side == driverSide;
        addPower(result, *section, Response::groupOf(side), *ohms, withDriver ? &*driver : nullptr,
                 design, build, watts);
    }
    return result;
}

QMap<QString, double> peakPower(const Circuit::Network &network, double volts,
                                const QVector<double> &frequencies)
{
    QMap<QString, double> result;
    for (double hertz : frequencies) {
        const std::vector<std::complex<double>> v = Circuit::voltages(network, hertz);
        if (v.empty())
            continue;
        for (const Circuit::Component &c : network.components) {
            if (c.kind != Kind::Resistor || !(c.value > 0.0))
                continue;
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
        const double standard = ESeries::nearest(part.value, choice.series);
        row.computed = part.value * part.scale;
        row.standard = standard * part.scale;
        const QString unit = QLatin1Char(' ') + part.unit;
        row.laskettu = NumberText::significant(row.computed, 3, locale) + unit;
        // The series' values have two digits: "18", "0.68", "1.0".
        row.vakioarvo = NumberText::significant(row.standard, 2, locale) + unit;
        const double deviation = ESeries::deviationPercent(part.value, standard);
        row.poikkeama = (deviation > 0.0 ? QStringLiteral("+") : QString())
                        + NumberText::format(deviation, NumberText::onePlace, locale);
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
        const double dcr = coilResistance.value(row.id, 0.0);
        lines << QStringList{field(row.osa),
                             NumberText::significant(row.computed, 3, locale),
                             NumberText::significant(row.standard, 2, locale),
                             field(row.unit),
                             row.poikkeama,
                             row.teho,
                             row.coil && dcr > 0.0 ? NumberText::general(dcr, locale) : QString()}
                     .join(separator);
    }
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

} // namespace Parts
