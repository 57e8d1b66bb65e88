// SPDX-License-Identifier: GPL-3.0-or-later
#include "crossover/circuitdescription.h"

#include <QRegularExpression>

namespace CircuitDescription {

// The two compensation keys are matched exactly before the crossover pattern is tried; any other
// key that fails the pattern gives the heading alone.
QString name(const QString &pictureKey, SelectionTable::FilterType type)
{
    const QString heading = QStringLiteral("Kytkentä");
    if (pictureKey == QLatin1String("sarjaresonanssi"))
        return heading + QStringLiteral(": sarjaresonanssipiiri");
    if (pictureKey == QLatin1String("inpedanssitasaus"))
        return heading + QStringLiteral(": impedanssin tasaus");
    // Built once. Group 1 holds "pas" or nothing, group 2 the slope, group 3 "yli" or "ali":
    // "picpas12dbali" gives "12", "alipäästö" and "passiivinen", while "pic12dbyli" gives
    // "ylipäästö" and "aktiivinen".
    static const QRegularExpression circuit(QStringLiteral("^pic(pas)?(6|12|18|24)db(yli|ali)$"));
    const QRegularExpressionMatch m = circuit.match(pictureKey);
    if (!m.hasMatch())
        return heading;
    return heading
           + QStringLiteral(": %1 %2 dB/oktaavi, %3, %4")
                 .arg(SelectionTable::filterTypeName(type), m.captured(2),
                      m.captured(3) == QLatin1String("yli") ? QStringLiteral("ylipäästö")
                                                            : QStringLiteral("alipäästö"),
                      m.captured(1).isEmpty() ? QStringLiteral("aktiivinen")
                                              : QStringLiteral("passiivinen"));
}

} // namespace CircuitDescription
