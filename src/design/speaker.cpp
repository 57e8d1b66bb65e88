// SPDX-License-Identifier: GPL-3.0-or-later
#include "design/speaker.h"

namespace Design {

namespace {

bool same(const Simulation::DriverTexts &a, const Simulation::DriverTexts &b)
{
    // The ten typed driver texts are compared one by one as strings, so "8" and "8.0" count as
    // different.
    return a.vas == b.vas && a.fs == b.fs && a.qts == b.qts && a.qes == b.qes && a.qms == b.qms
           && a.re == b.re && a.le == b.le && a.sd == b.sd && a.xmax == b.xmax && a.pe == b.pe;
}

bool same(const std::optional<Simulation::DesignedBox> &a,
          const std::optional<Simulation::DesignedBox> &b)
{
    // Two empty boxes are equal and one empty box is unequal. Fields are compared only when both
    // hold a box.
    if (!a || !b)
        return bool(a) == bool(b);
    return a->type == b->type && a->vb == b->vb && a->vf == b->vf && a->fb == b->fb
           && a->dv == b->dv && a->vas == b->vas && a->fs == b->fs && a->qts == b->qts;
}

bool same(const CutList::Panel &a, const CutList::Panel &b)
{
    return a.name == b.name && a.count == b.count && a.first == b.first && a.second == b.second;
}

bool same(const std::optional<Measurement::Data> &a, const std::optional<Measurement::Data> &b)
{
    if (!a || !b)
        return bool(a) == bool(b);
    // The phaseRebuilt flag is compared too, so a file whose phase was rebuilt differs from the
    // same points read with phase.
    return a->kind == b->kind && a->frequencies == b->frequencies && a->magnitudes == b->magnitudes
           && a->phases == b->phases && a->phaseRebuilt == b->phaseRebuilt;
}

bool same(const SystemResponse::WayTexts &a, const SystemResponse::WayTexts &b)
{
    return a.attenuation == b.attenuation && a.offset == b.offset && a.re == b.re && a.fs == b.fs
           && a.qes == b.qes && a.qms == b.qms && a.le == b.le && a.sensitivity == b.sensitivity
           && a.inverted == b.inverted && a.compensated == b.compensated && a.fromBox == b.fromBox;
}

} // namespace

bool Acoustics::operator==(const Acoustics &o) const
{
    // Both files' points and both paths must match. This lets setAcoustics skip emitting when the
    // system window republishes the same ways.
    return same(texts, o.texts) && same(response, o.response) && same(impedance, o.impedance)
           && responsePath == o.responsePath && impedancePath == o.impedancePath;
}

bool Driver::operator==(const Driver &o) const
{
    // A driver equals another only when its name and all its typed values match.
    return name == o.name && same(values, o.values);
}

bool Enclosure::operator==(const Enclosure &o) const
{
    // The chart compares stroke by stroke along with its drawing size, so the same strokes in a
    // resized area count as a change.
    return kept == o.kept && same(designed, o.designed) && chart == o.chart
           && chartSize == o.chartSize;
}

bool Panels::operator==(const Panels &o) const
{
    // The report says every figure of the box the panels were cut for.
    const QVector<CutList::Panel> &a = cutList.panels, &b = o.cutList.panels;
    // The panel counts are checked first because std::equal reads as many items of b as a has, and
    // would run past a shorter b.
    return thickness == o.thickness && cutList.report == o.cutList.report
           && cutList.portFits == o.cutList.portFits && a.size() == b.size()
           && std::equal(a.begin(), a.end(), b.begin(),
                         [](const CutList::Panel &x, const CutList::Panel &y) {
                             return same(x, y);
                         });
}

} // namespace Design
