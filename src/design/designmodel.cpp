// SPDX-License-Identifier: GPL-3.0-or-later
#include "design/designmodel.h"

namespace Design {

namespace {

Level levelOf(const Response::WayDriver &way)
{
    return {way.padDecibels, way.padSeries, way.padParallel, way.inverted, way.offsetMm};
}

void setLevelOf(Response::WayDriver &way, const Level &level)
{
    way.padDecibels = level.padDecibels;
    way.padSeries = level.padSeries;
    way.padParallel = level.padParallel;
    way.inverted = level.inverted;
    way.offsetMm = level.offsetMm;
}

bool sameLevel(const Level &a, const Level &b)
{
    return a.padDecibels == b.padDecibels && a.padSeries == b.padSeries
           && a.padParallel == b.padParallel && a.inverted == b.inverted
           && a.offsetMm == b.offsetMm;
}

} // namespace

DesignModel::DesignModel(QObject *parent)
    : QObject(parent)
{}

void DesignModel::setCrossover(const Response::Design &design)
{
    const Level bass = levelOf(m_speaker.crossover.bass);
    const Level treble = levelOf(m_speaker.crossover.treble);
    m_speaker.crossover = design;
    setLevelOf(m_speaker.crossover.bass, bass);
    setLevelOf(m_speaker.crossover.treble, treble);
    emit changed(Aspect::Crossover);
}

void DesignModel::setLevel(Pictures::Side side, const Level &level)
{
    Response::WayDriver &way = m_speaker.crossover.driverOf(side);
    if (sameLevel(levelOf(way), level))
        return;
    setLevelOf(way, level);
    emit changed(Aspect::Levels);
}

void DesignModel::setChoice(const Parts::Choice &choice, double watts)
{
    m_speaker.choice = choice;
    m_speaker.watts = watts;
    emit changed(Aspect::Parts);
}

void DesignModel::setDriverName(Pictures::Side side, const QString &name)
{
    QString &kept = side == Pictures::Side::LowPass ? m_speaker.bassName : m_speaker.trebleName;
    if (kept == name)
        return;
    kept = name;
    emit changed(Aspect::Drivers);
}

void DesignModel::setBox(const std::optional<BoxModel::Inputs> &box)
{
    m_speaker.box = box;
    emit changed(Aspect::Box);
}

void DesignModel::setSystem(const SystemResponse::Result &result)
{
    m_speaker.system = result;
    emit changed(Aspect::System);
}

void DesignModel::clear()
{
    m_speaker = Speaker();
    for (const Aspect aspect :
         {Aspect::Crossover, Aspect::Levels, Aspect::Parts, Aspect::Drivers, Aspect::Box})
        emit changed(aspect);
}

void DesignModel::offerDriver(Pictures::Side side, const Response::DriverTexts &texts)
{
    emit driverOffered(side, texts);
}

} // namespace Design
