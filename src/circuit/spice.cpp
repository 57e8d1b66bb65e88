// SPDX-License-Identifier: GPL-3.0-or-later
#include "circuit/spice.h"

#include <QLocale>
#include <QStringList>

namespace Circuit {

namespace {

// A value as SPICE reads it: the shortest text that reads back as the same
// double, "." decimals, no suffix (a suffix letter would be read as a
// scale: "1m" is a thousandth).
QString number(double value)
{
    // A value of 0.0033 is written as 0.0033, never with a scale letter.
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// Lower-cases the text, turns three accented letters into a plain a or o, keeps a–z and 0–9 and
// makes anything else an underscore: "Keski 2" becomes "keski_2"; an empty result becomes "tie".
QString identifier(const QString &text)
{
    QString id;
    for (const QChar ch : text.toLower()) {
        if (ch == QChar(0xe4))
            id += QLatin1Char('a');
        else if (ch == QChar(0xf6))
            id += QLatin1Char('o');
        else if (ch == QChar(0xe5))
            id += QLatin1Char('a');
        else if ((ch >= QLatin1Char('a') && ch <= QLatin1Char('z'))
                 || (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')))
            id += ch;
        else
            id += QLatin1Char('_');
    }
    return id.isEmpty() ? QStringLiteral("tie") : id;
}

// A comment line: SPICE reads a line starting with "*" as a comment;
// the text is kept to one line.
QString comment(const QString &text)
{
    // Line breaks become spaces, so a multi-line text cannot start a line that SPICE would read as
    // an element.
    QString line = text;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return QStringLiteral("* ") + line;
}

} // namespace

QString driverNode(const QString &wayName)
{
    return identifier(wayName) + QStringLiteral("_kaiutin");
}

QString spiceNetlist(const QString &title, const QVector<SpiceWay> &ways)
{
    QStringList lines;
    // SPICE takes the first line as the title.
    lines << comment(QStringLiteral("Kovra 2.0: ") + title);
    lines << comment(QStringLiteral("Jakosuodin 2,83 V lähteestä, kaiuttimet impedanssimalleina."));
    // Each way's input is named tulo, so every ladder hangs on this one source.
    lines << QStringLiteral("V1 tulo 0 AC 2.83");
    for (const SpiceWay &way : ways) {
        const QString id = identifier(way.name);
        const Network net = network(way.ladder);
        lines << QString() << comment(QStringLiteral("Tie: ") + way.name);
        const QVector<QStringList> names = componentNames(way.ladder);
        // Each Network numbers its nodes from 1, so inner nodes carry the way's id to keep ways
        // apart: node 3 of "Basso" is basso_3; the input test comes first, so an output equal to
        // the input is tulo.
        const auto node = [&](int n) {
            if (n == 0)
                return QStringLiteral("0");
            if (n == net.input)
                return QStringLiteral("tulo");
            if (n == net.output)
                return driverNode(way.name);
            return QStringLiteral("%1_%2").arg(id).arg(n);
        };
        // The section names must hold an entry for each ladder section.
        for (qsizetype i = 0; i < way.ladder.size(); ++i)
            lines << comment(QStringLiteral("Osa %1: %2").arg(i + 1).arg(names.at(i).join(u' ')));
        for (const Component &c : net.components) {
            QString letter;
            switch (c.kind) {
            case Kind::Resistor: letter = QStringLiteral("R"); break;
            case Kind::Capacitor: letter = QStringLiteral("C"); break;
            case Kind::Inductor: letter = QStringLiteral("L"); break;
            case Kind::Reactance: continue; // a ladder has none
            }
            // A component "L1" of way "Basso" becomes Lbasso_L1; ".dcr" in a name becomes "_dcr"
            // so the element name holds no dot.
            QString name = c.name;
            name.replace(QStringLiteral(".dcr"), QStringLiteral("_dcr"));
            lines << QStringLiteral("%1%2_%3 %4 %5 %6")
                         .arg(letter, id, name, node(c.a), node(c.b), number(c.value));
        }
        // A way without a ladder has its driver straight on the source.
        if (net.output == net.input)
            lines << QStringLiteral("X%1 tulo 0 kaiutin_%1").arg(id);
        else
            lines << QStringLiteral("X%1 %2 0 kaiutin_%1").arg(id, driverNode(way.name));
        // RE comes first, then LE if Le is above 0, then Res, Lces and Cmes in parallel to miinus
        // only if all three are above 0: Le 0 with the motional part gives RE plus→a and the three
        // a→miinus; Re alone runs plus→miinus.
        const DriverLoad &d = way.driver;
        lines << comment(QStringLiteral("Kaiutin: Re, Le ja liikeimpedanssi Res || Lces || Cmes"));
        lines << QStringLiteral(".subckt kaiutin_%1 plus miinus").arg(id);
        const bool inductance = d.le > 0.0;
        const bool motional = d.res > 0.0 && d.lces > 0.0 && d.cmes > 0.0;
        const QString afterRe = inductance || motional ? QStringLiteral("a")
                                                       : QStringLiteral("miinus");
        lines << QStringLiteral("RE plus %1 %2").arg(afterRe, number(d.re));
        if (inductance)
            lines << QStringLiteral("LE a %1 %2")
                         .arg(motional ? QStringLiteral("b") : QStringLiteral("miinus"),
                              number(d.le));
        if (motional) {
            const QString from = inductance ? QStringLiteral("b") : QStringLiteral("a");
            lines << QStringLiteral("RES %1 miinus %2").arg(from, number(d.res));
            lines << QStringLiteral("LCES %1 miinus %2").arg(from, number(d.lces));
            lines << QStringLiteral("CMES %1 miinus %2").arg(from, number(d.cmes));
        }
        lines << QStringLiteral(".ends kaiutin_%1").arg(id);
    }
    lines << QString() << QStringLiteral(".ac dec 100 10 40k") << QStringLiteral(".end");
    // The text ends with a line feed after .end.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace Circuit
