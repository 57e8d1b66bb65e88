// SPDX-License-Identifier: GPL-3.0-or-later
#include "design/designmodel.h"

namespace Design {

DesignModel::DesignModel(QObject *parent)
    : QObject(parent)
{}

void DesignModel::setCrossover(const Ways &design)
{
    // The levels are saved before `design` replaces the ways and are restored afterwards, so the
    // main window never overwrites the L-pad, polarity or offset that setLevel stored from the
    // system window.
    const Level bass = m_speaker.crossover.bass.level;
    const Level treble = m_speaker.crossover.treble.level;
    // An edited circuit stays with its way while the way's section is the
    // one it was edited from; a way computed anew has the routine's.
    const Ways before = m_speaker.crossover;
    m_speaker.crossover = design;
    // Each way carries over its edited circuit separately.
    for (const Pictures::Side side : {Pictures::Side::LowPass, Pictures::Side::HighPass}) {
        std::optional<Crossover> &way = side == Pictures::Side::LowPass
                                            ? m_speaker.crossover.lowPass
                                            : m_speaker.crossover.highPass;
        const std::optional<Crossover> old = before.way(side);
        // There is nothing to carry over in these cases: the new way was not computed, it already
        // brings its own circuit, or the old way had no edited circuit.
        if (!way || way->circuit || !old || !old->circuit)
            continue;
        // The old way with its circuit cleared stands for the section it was edited from. If only
        // the circuit differs, the two compare equal. If the section changed (a new crossover
        // frequency, say), they differ and the routine's circuit stays.
        Crossover routine = *old;
        routine.circuit.reset();
        if (routine == *way) {
            way->circuit = old->circuit;
            // The copy under `crossover` whose selection is this side gets the same circuit, so it
            // agrees with its way.
            if (m_speaker.crossover.crossover
                && m_speaker.crossover.crossover->selection.side == side)
                m_speaker.crossover.crossover->circuit = old->circuit;
        }
    }
    m_speaker.crossover.bass.level = bass;
    m_speaker.crossover.treble.level = treble;
    // Emitted on every call, with no check for an unchanged design.
    emit changed(Aspect::Crossover);
}

void DesignModel::setCircuit(Pictures::Side side, const std::optional<Circuit::Ladder> &circuit)
{
    Ways &ways = m_speaker.crossover;
    std::optional<Crossover> &way = side == Pictures::Side::LowPass ? ways.lowPass : ways.highPass;
    // A missing way takes no circuit. An identical circuit returns before emitting, so listeners
    // are not woken for nothing.
    if (!way || way->circuit == circuit)
        return;
    way->circuit = circuit;
    if (ways.crossover && ways.crossover->selection.side == side)
        ways.crossover->circuit = circuit;
    emit changed(Aspect::Crossover);
}

void DesignModel::setLevel(Pictures::Side side, const Level &level)
{
    Level &kept = m_speaker.crossover.driverOf(side).level;
    if (kept == level)
        return;
    kept = level;
    emit changed(Aspect::Levels);
}

void DesignModel::setChoice(const Choice &choice, double watts)
{
    // Choice and watts are stored and announced with no equality check.
    m_speaker.choice = choice;
    m_speaker.watts = watts;
    emit changed(Aspect::Parts);
}

void DesignModel::setDriver(Pictures::Side side, const Driver &driver)
{
    Driver &kept = m_speaker.driver(side);
    if (kept == driver)
        return;
    kept = driver;
    emit changed(Aspect::Drivers);
}

void DesignModel::setEnclosure(const Enclosure &enclosure)
{
    if (m_speaker.enclosure == enclosure)
        return;
    m_speaker.enclosure = enclosure;
    emit changed(Aspect::Enclosure);
}

void DesignModel::setBox(const std::optional<BoxModel::Inputs> &box)
{
    // Stored and announced on every call, with no comparison.
    m_speaker.box = box;
    emit changed(Aspect::Box);
}

void DesignModel::setPanels(const std::optional<Panels> &panels)
{
    if (m_speaker.panels == panels)
        return;
    m_speaker.panels = panels;
    emit changed(Aspect::Panels);
}

void DesignModel::setAcoustics(Pictures::Side side, const Acoustics &acoustics)
{
    Acoustics &kept = side == Pictures::Side::LowPass ? m_speaker.bassAcoustics
                                                      : m_speaker.trebleAcoustics;
    if (kept == acoustics)
        return;
    kept = acoustics;
    emit changed(Aspect::Acoustics);
}

void DesignModel::setSystem(const SystemResponse::Result &result)
{
    // No comparison here either: each computed result is announced.
    m_speaker.system = result;
    emit changed(Aspect::System);
}

void DesignModel::clear()
{
    // Each aspect but System is announced after the reset, so every window that follows those
    // aspects rereads the default speaker.
    m_speaker = Speaker();
    for (const Aspect aspect : {Aspect::Crossover, Aspect::Levels, Aspect::Parts, Aspect::Drivers,
                                Aspect::Enclosure, Aspect::Box, Aspect::Panels, Aspect::Acoustics})
        emit changed(aspect);
}

void DesignModel::offerDriver(Pictures::Side side, const DriverTexts &texts)
{
    // Offers are only relayed. The speaker is left untouched until the receiving window publishes
    // through a set function.
    emit driverOffered(side, texts);
}

void DesignModel::offerEnclosureDriver(const QString &vas, const QString &fs, const QString &qts)
{
    emit enclosureDriverOffered(vas, fs, qts);
}

} // namespace Design
