// SPDX-License-Identifier: GPL-3.0-or-later
#include "design/designmodel.h"

namespace Design {

DesignModel::DesignModel(QObject *parent)
    : QObject(parent)
{}

void DesignModel::setCrossover(const Ways &design)
{
    const Level bass = m_speaker.crossover.bass.level;
    const Level treble = m_speaker.crossover.treble.level;
    m_speaker.crossover = design;
    m_speaker.crossover.bass.level = bass;
    m_speaker.crossover.treble.level = treble;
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
    m_speaker.system = result;
    emit changed(Aspect::System);
}

void DesignModel::clear()
{
    m_speaker = Speaker();
    for (const Aspect aspect : {Aspect::Crossover, Aspect::Levels, Aspect::Parts, Aspect::Drivers,
                                Aspect::Enclosure, Aspect::Box, Aspect::Panels, Aspect::Acoustics})
        emit changed(aspect);
}

void DesignModel::offerDriver(Pictures::Side side, const DriverTexts &texts)
{
    emit driverOffered(side, texts);
}

} // namespace Design
