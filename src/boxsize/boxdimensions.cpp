#include "boxsize/boxdimensions.h"

#include "common/numbertext.h"

namespace BoxDimensions {

double outerDimension(double volume, double a, double b, double t)
{
    const double crossSection = (b - 2 * t) * (a - 2 * t);
    const double innerLength = 1000 * volume / crossSection;
    return 2 * t + innerLength;
}

double innerVolume(double length, double width, double height, double t)
{
    return (height - 2 * t) * (length - 2 * t) * (width - 2 * t) / 1000;
}

namespace {

bool numeric(const QString &text, const QLocale &locale)
{
    return NumberText::isNumeric(text, locale);
}

// Writes the missing outer dimension of one case into `target`.
void fillDimension(QString &target, const QString &volume, const QString &a, const QString &b,
                   double t, const QLocale &locale)
{
    if (!target.isEmpty() || !numeric(a, locale) || !numeric(b, locale) || !numeric(volume, locale))
        return;
    const double value = outerDimension(NumberText::toDouble(volume, locale),
                                        NumberText::toDouble(a, locale),
                                        NumberText::toDouble(b, locale), t);
    // A value that is not finite formats as an empty text: the box stays empty.
    target = NumberText::format(value, QStringLiteral("0.0#"), locale);
}

} // namespace

Texts compute(const Texts &texts, const QString &thickness, const QLocale &locale)
{
    const std::optional<double> millimetres = NumberText::parse(thickness, locale);
    if (!millimetres)
        return texts;
    const double t = *millimetres / 10;

    Texts r = texts;
    fillDimension(r.pituus, r.tilavuus, r.korkeus, r.leveys, t, locale);
    fillDimension(r.leveys, r.tilavuus, r.korkeus, r.pituus, t, locale);
    fillDimension(r.korkeus, r.tilavuus, r.pituus, r.leveys, t, locale);
    if (r.tilavuus.isEmpty() && numeric(r.pituus, locale) && numeric(r.leveys, locale)
        && numeric(r.korkeus, locale)) {
        const double volume = innerVolume(NumberText::toDouble(r.pituus, locale),
                                          NumberText::toDouble(r.leveys, locale),
                                          NumberText::toDouble(r.korkeus, locale), t);
        r.tilavuus = NumberText::format(volume, QStringLiteral("0.0#"), locale);
    }
    return r;
}

} // namespace BoxDimensions
