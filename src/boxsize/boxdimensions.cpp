// SPDX-License-Identifier: GPL-3.0-or-later
#include "boxsize/boxdimensions.h"

#include "common/inputcheck.h"
#include "common/numbertext.h"

#include <cmath>

namespace BoxDimensions {

// Gives the outer length along the missing side in cm. The volume in litres times 1000 is in cm³,
// and dividing it by the inner cross-section gives the inner length. For example, 50 l with sides
// 40 and 30 cm and t = 1.8 cm gives 50000 / (26.4 · 36.4) ≈ 52.03 cm inside, or about 55.63 cm
// outside.
double outerDimension(double volume, double a, double b, double t)
{
    const double crossSection = (b - 2 * t) * (a - 2 * t);
    const double innerLength = 1000 * volume / crossSection;
    return 2 * t + innerLength;
}

// Each outer side loses two panel thicknesses. The cm³ product is divided by 1000 to give litres.
double innerVolume(double length, double width, double height, double t)
{
    return (height - 2 * t) * (length - 2 * t) * (width - 2 * t) / 1000;
}

namespace {

// One box of the window with the caption the user sees beside it.
struct Box {
    QString *text;
    QString caption;
};

} // namespace

Result compute(const Texts &texts, const QString &thickness, const QLocale &locale)
{
    const auto refused = [&texts](const QString &refusal) { return Result{texts, refusal}; };

    InputCheck::Reader in(locale);
    // The thickness is typed in mm and divided by 10 so that it is in cm, the same unit as the
    // sides.
    const double t = in.positive(thickness, QStringLiteral("Ainepaksuus")) / 10;
    if (in.refused())
        return refused(in.text());

    Texts r = texts;
    const Box volumeBox{&r.tilavuus, QStringLiteral("Sisätilavuus")};
    const Box lengthBox{&r.pituus, QStringLiteral("Pituus (cm)")};
    const Box widthBox{&r.leveys, QStringLiteral("Leveys (cm)")};
    const Box heightBox{&r.korkeus, QStringLiteral("Korkeus (cm)")};
    const Box boxes[] = {volumeBox, lengthBox, widthBox, heightBox};

    // Blank text is not empty here, so a box holding only spaces counts as filled and is parsed as
    // a number.
    const Box *missing = nullptr;
    int empty = 0;
    for (const Box &box : boxes) {
        if (box.text->isEmpty()) {
            ++empty;
            missing = &box;
        }
    }
    if (empty != 1)
        return refused(InputCheck::refusal(QStringLiteral("Jätä tasan yksi kenttä tyhjäksi.")));

    double value[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        // The empty box keeps 0 and is never parsed. The reader's refusal is checked once, after
        // all three reads.
        if (&boxes[i] != missing)
            value[i] = in.number(*boxes[i].text, boxes[i].caption);
    }
    if (in.refused())
        return refused(in.text());

    // Every side inside the panels must be longer than nothing.
    const QString twoPanels = NumberText::general(2 * t, locale);
    // The index starts at 1 because the volume box has no panel limit and gets its own check
    // below.
    for (int i = 1; i < 4; ++i) {
        if (&boxes[i] != missing && !(value[i] - 2 * t > 0))
            in.refuse(InputCheck::aboveReason(boxes[i].caption, twoPanels));
    }
    if (missing != &boxes[0] && !(value[0] > 0))
        in.refuse(InputCheck::aboveReason(boxes[0].caption, QStringLiteral("0")));
    if (in.refused())
        return refused(in.text());

    const double volume = value[0], length = value[1], width = value[2], height = value[3];
    double result = 0;
    // Each side is solved from the other two. The argument order only chooses the two sides that
    // form the cross-section, which is symmetric.
    if (missing == &boxes[0])
        result = innerVolume(length, width, height, t);
    else if (missing == &boxes[1])
        result = outerDimension(volume, height, width, t);
    else if (missing == &boxes[2])
        result = outerDimension(volume, height, length, t);
    else
        result = outerDimension(volume, length, width, t);
    // Beyond the range of a double, or an inner side lost to rounding.
    const double inner = missing == &boxes[0] ? result : result - 2 * t;
    if (!NumberText::showable(result, NumberText::upToTwoPlaces, locale) || !(inner > 0))
        return refused(NumberText::undefinedResult());
    *missing->text = NumberText::format(result, NumberText::upToTwoPlaces, locale);
    return {r, QString()};
}

} // namespace BoxDimensions
