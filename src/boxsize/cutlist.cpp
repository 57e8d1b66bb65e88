// SPDX-License-Identifier: GPL-3.0-or-later
#include "boxsize/cutlist.h"

#include "common/inputcheck.h"
#include "common/numbertext.h"
#include "common/pi.h"

#include <algorithm>
#include <cmath>

namespace CutList {

// The port's wall is typed in mm and added twice to the inner diameter in cm. This gives the outer
// diameter, since the whole tube displaces air. For example, 10 cm inside with a 3 mm wall and 20
// cm long gives π/4 · 10.6² · 20 / 1000 ≈ 1.77 l.
double portVolume(const Contents &c)
{
    const double outer = c.portInner + 2.0 * c.portWall / 10.0;
    return Kovra::pi / 4.0 * outer * outer * c.portLength / 1000.0;
}

// The air taken from the inner volume by the port, the driver and the bracing, in litres.
double displaced(const Contents &c)
{
    return portVolume(c) + c.driver + c.bracing;
}

// The port may not run deeper than the inner depth less its own diameter, which keeps that gap
// between its end and the back panel. The result is clamped at 0 when the port is wider than the
// box is deep.
double longestPort(double innerDepth, double portInner)
{
    return std::max(0.0, innerDepth - portInner);
}

// Outer sizes in cm become mm to match the thickness. The front and back cover the whole face, the
// sides fit between them, and the top and bottom fit between all four. Each panel lists its longer
// side first.
QVector<Panel> panels(double length, double width, double height, double thickness)
{
    const double l = length * 10.0;
    const double w = width * 10.0;
    const double h = height * 10.0;
    const double t2 = 2.0 * thickness;
    const auto panel = [](const QString &name, double a, double b) {
        return Panel{name, 2, std::max(a, b), std::min(a, b)};
    };
    return {panel(QStringLiteral("Etu- ja takalevy"), w, h),
            panel(QStringLiteral("Sivut"), l - t2, h),
            panel(QStringLiteral("Kansi ja pohja"), l - t2, w - t2)};
}

// The kerf is added to both sides of every piece, and mm² are divided by 10⁶ to give m².
double boardArea(const QVector<Panel> &list, double kerf)
{
    double area = 0.0;
    for (const Panel &p : list)
        area += p.count * (p.first + kerf) * (p.second + kerf);
    return area / 1e6;
}

namespace {

// A box of the contents: empty is 0, else a number at least 0.
double amount(InputCheck::Reader &in, const QString &text, const QString &caption,
              const QLocale &locale)
{
    if (text.isEmpty())
        return 0.0;
    const double value = in.number(text, caption);
    // The sign check applies only to text that parses as a number.
    if (NumberText::isNumeric(text, locale) && !(value >= 0.0))
        in.refuse(QStringLiteral("Anna kenttään %1 luku, joka on vähintään 0.").arg(caption));
    return value;
}

} // namespace

Result compute(const BoxDimensions::Texts &texts, const QString &thickness, const Texts &typed,
               const QLocale &locale)
{
    Result result;
    InputCheck::Reader in(locale);
    Contents c;
    const double net = amount(in, typed.nettotilavuus, QStringLiteral("Nettotilavuus"), locale);
    c.portLength = amount(in, typed.putkenpituus, QStringLiteral("Putken pituus"), locale);
    c.portInner = amount(in, typed.putkenhalkaisija, QStringLiteral("Putken halkaisija"), locale);
    c.portWall = amount(in, typed.seinama, QStringLiteral("Putken seinämä"), locale);
    c.driver = amount(in, typed.ajuritilavuus, QStringLiteral("Kaiuttimen tilavuus"), locale);
    c.bracing = amount(in, typed.tuenta, QStringLiteral("Tuenta"), locale);
    const double kerf = typed.sahaus.isEmpty()
                            ? NumberText::toDouble(defaultKerf, locale)
                            : amount(in, typed.sahaus, QStringLiteral("Sahaus"), locale);
    if (in.refused()) {
        result.dimensions = {texts, in.text()};
        return result;
    }

    BoxDimensions::Texts start = texts;
    const int emptySides = int(texts.pituus.isEmpty()) + int(texts.leveys.isEmpty())
                           + int(texts.korkeus.isEmpty());
    // With a net volume and exactly one outer side empty, the volume box is replaced by the gross
    // volume. The missing side is then solved so that the net air is left after the contents.
    if (net > 0.0 && emptySides == 1)
        start.tilavuus = NumberText::format(net + displaced(c), NumberText::upToTwoPlaces, locale);
    result.dimensions = BoxDimensions::compute(start, thickness, locale);
    if (!result.dimensions.refusal.isEmpty()) {
        // On a refusal the user's own texts come back, not the ones with the gross volume written
        // in.
        result.dimensions.texts = texts;
        return result;
    }

    const BoxDimensions::Texts &d = result.dimensions.texts;
    const double t = NumberText::toDouble(thickness, locale);
    const double length = NumberText::toDouble(d.pituus, locale);
    const double width = NumberText::toDouble(d.leveys, locale);
    const double height = NumberText::toDouble(d.korkeus, locale);
    const double tc = t / 10.0;
    // The inner volume is recomputed from the dimensions as they were written, after rounding, so
    // the report matches the numbers shown.
    const double inner = BoxDimensions::innerVolume(length, width, height, tc);
    const auto litres = [&](double v) {
        return NumberText::format(v, NumberText::upToTwoPlaces, locale) + QStringLiteral(" l");
    };
    const auto cm = [&](double v) { return NumberText::format(v, NumberText::onePlace, locale); };
    const auto mm = [&](double v) { return NumberText::format(v, QStringLiteral("0"), locale); };

    QStringList &r = result.report;
    r << QStringLiteral("Sisätilavuus %1, siitä putki %2, kaiutin %3, tuenta %4")
             .arg(litres(inner), litres(portVolume(c)), litres(c.driver), litres(c.bracing));
    QString netLine = QStringLiteral("Nettotilavuus (ilmaa) %1").arg(litres(inner - displaced(c)));
    if (net > 0.0)
        netLine += QStringLiteral(", kotelolaskelman tilavuus %1").arg(litres(net));
    r << netLine;
    r << QStringLiteral("Sisämitat %1 × %2 × %3 cm, ulkomitat %4 × %5 × %6 cm (P × L × K)")
             .arg(cm(length - 2 * tc), cm(width - 2 * tc), cm(height - 2 * tc), cm(length),
                  cm(width), cm(height));
    result.panels = panels(length, width, height, t);
    r << QStringLiteral("Levyt %1 mm:").arg(NumberText::general(t, locale));
    for (const Panel &p : result.panels)
        r << QStringLiteral("  %1 × %2: %3 × %4 mm")
                 .arg(p.count)
                 .arg(p.name, mm(p.first), mm(p.second));
    const auto m2 = [&](double v) {
        return NumberText::format(v, QStringLiteral("0.00"), locale) + QStringLiteral(" m²");
    };
    r << QStringLiteral("Levyä %1, sahausraon %2 mm kanssa %3")
             .arg(m2(boardArea(result.panels)), NumberText::general(kerf, locale),
                  m2(boardArea(result.panels, kerf)));
    if (c.portLength > 0.0) {
        // The inner length is taken as the depth the port runs along.
        const double depth = length - 2 * tc;
        const double longest = longestPort(depth, c.portInner);
        // A port cut to the longest length written fits.
        result.portFits = c.portLength <= longest + 1e-9;
        if (!result.portFits)
            r << QStringLiteral("Putki %1 cm ei mahdu: sisäsyvyys %2 cm, pisin mahtuva putki %3 cm "
                                "(pään ja takalevyn väliin putken halkaisija).")
                     .arg(cm(c.portLength), cm(depth), cm(longest));
    }
    return result;
}

} // namespace CutList
