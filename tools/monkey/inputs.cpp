// SPDX-License-Identifier: GPL-3.0-or-later
#include "monkey/monkey.h"

// ---------------------------------------------------------------- texts

// A value of the size the boxes take, most often in the locale's own
// notation.
QString Monkey::plausible()
{
    // The separator of the default locale; a run started with --locale sets which one this is.
    const QString own = QLocale().decimalPoint();
    // The separator the locale does not use: "." where the locale uses ",", and "," for any other
    // locale.
    const QString other = own == QStringLiteral(",") ? QStringLiteral(".") : QStringLiteral(",");
    static const QList<int> magnitudes = {1, 1, 10, 10, 100, 1000, 10000};
    // Magnitudes 1 and 10 are listed twice, so small values come up more often; a pick of 100
    // draws from 0 to 900.
    const int whole = m_dice.below(m_dice.pick(magnitudes) * 9 + 1);
    QString t = QString::number(whole);
    // Half of the values get a fraction of 1 to 4 digits, and one in ten of those uses the other
    // separator.
    if (m_dice.chance(50)) {
        t += m_dice.chance(90) ? own : other;
        const int decimals = 1 + m_dice.below(4);
        for (int i = 0; i < decimals; ++i)
            t += QChar(QLatin1Char('0' + m_dice.below(10)));
    }
    return t;
}

QString Monkey::number()
{
    const QString own = QLocale().decimalPoint();
    const QString other = own == QStringLiteral(",") ? QStringLiteral(".") : QStringLiteral(",");
    // 55 % of the draws are plausible values, and the rest come from the special texts below.
    if (m_dice.chance(55))
        return plausible();
    static const QStringList special = {
        QStringLiteral("0"),          QStringLiteral("-0"),
        QStringLiteral("0%10"),       QStringLiteral("00"),
        QStringLiteral("0e0"),        QStringLiteral("-1"),
        QStringLiteral("-5%15"),      QStringLiteral("+4"),
        QStringLiteral("1e3"),        QStringLiteral("2%15E-4"),
        QStringLiteral("1e308"),      QStringLiteral("1%17976931348623157e308"),
        QStringLiteral("1e309"),      QStringLiteral("99999999999999999999999"),
        QStringLiteral("1e-308"),     QStringLiteral("4%19e-324"),
        QStringLiteral("1e-400"),     QStringLiteral("0%1000000000000000000001"),
        QStringLiteral("%15"),        QStringLiteral("5%1"),
        QStringLiteral("1e15"),       QStringLiteral("-1e-9"),
        QStringLiteral("3000"),       QStringLiteral("0%1001"),
        QStringLiteral("1e-20"),      QStringLiteral("-1e20"),
        QStringLiteral("2147483648"), QStringLiteral("1e10"),
        QStringLiteral("%2"),
    };
    // In these texts, "%1" stands for the locale's separator and "%2" for the other one.
    QString t = m_dice.pick(special);
    // With "," as the separator, "2%15E-4" becomes "2,5E-4" and "%15" becomes ",5".
    t.replace(QStringLiteral("%1"), own);
    t.replace(QStringLiteral("%2"), other);
    return t;
}

QString Monkey::anyText()
{
    static const QStringList texts = {
        QString(),
        QStringLiteral(" "),
        QStringLiteral("  12"),
        QStringLiteral("12 "),
        QStringLiteral("1 000"),
        QStringLiteral("abc"),
        QStringLiteral("inf"),
        QStringLiteral("nan"),
        QStringLiteral("-inf"),
        QStringLiteral("Infinity"),
        QStringLiteral("e"),
        QStringLiteral("1e"),
        QStringLiteral("e5"),
        QStringLiteral("0x10"),
        QStringLiteral("1,2,3"),
        QStringLiteral("1..2"),
        QStringLiteral("ääkkönen"),
        QStringLiteral(","),
        QStringLiteral("."),
        QStringLiteral("-"),
        QStringLiteral("+"),
        QStringLiteral("1e+"),
        QStringLiteral("--5"),
        QStringLiteral("5-"),
        QStringLiteral("&L"),
        QStringLiteral("%n"),
        QStringLiteral("../../x.spf"),
        QStringLiteral("/"),
        QStringLiteral("Elementti.spf"),
    };
    // Kinds 0–74 pick a listed text, 75–84 a run of nines, 85–91 a tiny decimal and 92–99 random
    // characters.
    const int kind = m_dice.below(100);
    if (kind < 75)
        return m_dice.pick(texts);
    // From 200 to 399 nines.
    if (kind < 85)
        return QString(200 + m_dice.below(200), QLatin1Char('9'));
    // A "1" that comes 151 places after the separator, shown in the locale's notation.
    if (kind < 92)
        return QStringLiteral("0") + QLocale().decimalPoint() + QString(150, QLatin1Char('0'))
               + QStringLiteral("1");
    QString t;
    const int n = 1 + m_dice.below(40);
    // Each character is between 0x20 and 0xfe, so control characters below 0x20 never occur; a
    // text has 1 to 40 characters.
    for (int i = 0; i < n; ++i)
        t += QChar(0x20 + m_dice.below(0xdf));
    return t;
}
