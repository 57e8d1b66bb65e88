// SPDX-License-Identifier: GPL-3.0-or-later
#include "enclosure/chartgeometry.h"

#include <cmath>
#include <optional>

namespace ChartGeometry {

namespace {

// Far enough outside the 205-pixel height that the cut is never seen.
constexpr double clipTop = -10000.0;
constexpr double clipBottom = 10000.0;

// A segment with an end that is not finite is dropped whole, as is one lying entirely beyond the
// same limit. Otherwise each far end is moved to the limit along the segment's own line.
std::optional<QLineF> clipped(double x1, double y1, double x2, double y2)
{
    if (!std::isfinite(y1) || !std::isfinite(y2))
        return std::nullopt;
    if ((y1 < clipTop && y2 < clipTop) || (y1 > clipBottom && y2 > clipBottom))
        return std::nullopt;
    // yb − ya is never zero here, because both ends beyond the same limit returned earlier.
    // Example: (0, −20000) to (10, 0) moves the first end to (5, −10000).
    const auto cut = [&](double &xa, double &ya, double xb, double yb) {
        const double limit = ya < clipTop ? clipTop : clipBottom;
        xa = xa + (xb - xa) * (limit - ya) / (yb - ya);
        ya = limit;
    };
    if (y1 < clipTop || y1 > clipBottom)
        cut(x1, y1, x2, y2);
    // Runs after the first end may have been moved; that point lies on the same line, so the
    // second cut still keeps the line.
    if (y2 < clipTop || y2 > clipBottom)
        cut(x2, y2, x1, y1);
    // Single-precision coordinates, as the picture box takes them.
    return QLineF(float(x1), float(y1), float(x2), float(y2));
}

// N samples give N − 1 segments, at firstFrequency·1 … firstFrequency·N. The two decades give 9 +
// 9 = 18 segments, with 100 Hz sampled at the end of one and the start of the next, on column 164
// both times.
template <std::size_t N>
void addDecade(QList<QLineF> &segments, const LevelFunction &level,
               const std::array<int, N> &columns, double firstFrequency)
{
    for (std::size_t j = 0; j + 1 < N; ++j) {
        const double f = firstFrequency * double(j + 1);
        const double next = firstFrequency * double(j + 2);
        const double y1 = rowOf(level(f));
        const double y2 = rowOf(level(next));
        if (auto line = clipped(columns[j], y1, columns[j + 1], y2))
            segments.append(*line);
    }
}

} // namespace

// Index 0 (10 Hz, column 1) is skipped. Shifting by 172 lands on the second decade, for example 50
// + 172 = 222 and 164 + 172 = 336.
std::array<int, 18> gridColumns()
{
    std::array<int, 18> columns{};
    for (std::size_t i = 0; i < 9; ++i) {
        columns[i] = firstDecade[i + 1];
        columns[i + 9] = firstDecade[i + 1] + 172;
    }
    return columns;
}

// One pixel per level unit; a higher level gives a smaller row, so it is drawn further up.
double rowOf(double level)
{
    return 40.0 - level;
}

QList<QLineF> curveSegments(const LevelFunction &level)
{
    QList<QLineF> segments;
    // level() returns an empty function when its texts are unusable, and that draws nothing.
    if (!level)
        return segments;
    addDecade(segments, level, firstDecade, 10.0);
    addDecade(segments, level, secondDecade, 100.0);
    return segments;
}

// Example: 0xFF gives pure red (255, 0, 0).
QColor fromBgr(unsigned int bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

QColor gridColour()
{
    return fromBgr(0xDDDDDD);
}

QColor closedColour()
{
    return fromBgr(0x808000);
}

QColor reflexColour()
{
    return fromBgr(0xFF);
}

QColor bandpassColour()
{
    return fromBgr(0x800080);
}

QString description(const QStringList &curves)
{
    const QString range = QStringLiteral("Taajuusvaste 10 Hz - 1000 Hz");
    if (curves.isEmpty())
        return range + QStringLiteral(", ei käyriä");
    // One curve takes the singular "käyrä", any other count the plural "käyrää".
    const QString count = curves.size() == 1 ? QStringLiteral("1 käyrä")
                                             : QStringLiteral("%1 käyrää").arg(curves.size());
    return range + QStringLiteral(", ") + count + QStringLiteral(": ")
           + curves.join(QStringLiteral("; "));
}

} // namespace ChartGeometry
