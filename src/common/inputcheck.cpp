// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/inputcheck.h"

#include "common/numbertext.h"

namespace InputCheck {

namespace {

// The separator the other notation writes where this locale writes its own.
QString otherSeparator(const QLocale &locale)
{
    // Any locale whose separator is not a comma treats the comma as the other notation's
    // separator.
    return locale.decimalPoint() == QLatin1String(",") ? QStringLiteral(".") : QStringLiteral(",");
}

// The locale's decimal separator as the object of "käytä".
QString separatorToUse(const QLocale &locale)
{
    const QString point = locale.decimalPoint();
    if (point == QLatin1String(","))
        return QStringLiteral("desimaalipilkkua");
    if (point == QLatin1String("."))
        return QStringLiteral("desimaalipistettä");
    // Any other separator is named by the character itself after the noun.
    return QStringLiteral("desimaalierotinta ") + point;
}

} // namespace

QString heading()
{
    return QStringLiteral("Laskenta ei onnistu näillä arvoilla.");
}

QString refusal(const QString &reason)
{
    return heading() + QLatin1Char('\n') + reason;
}

bool isRefusal(const QString &text)
{
    // Needs the heading line, a non-empty reason after it and no further line feed, so a
    // three-line text is not a refusal.
    const QString start = heading() + QLatin1Char('\n');
    return text.startsWith(start) && text.size() > start.size()
           && !text.mid(start.size()).contains(QLatin1Char('\n'));
}

QString missingReason(const QString &caption)
{
    return QStringLiteral("Anna kenttään %1 luku.").arg(caption);
}

QString notNumberReason(const QString &caption, const QString &text, const QLocale &locale)
{
    const QString other = otherSeparator(locale);
    // The hint is given only when swapping every other-notation separator for the locale's own
    // yields a number: "28.5" in a comma locale becomes "28,5".
    if (text.contains(other)) {
        QString mended = text;
        mended.replace(other, locale.decimalPoint());
        if (NumberText::isNumeric(mended, locale))
            return QStringLiteral("Käytä kentässä %1 %2.").arg(caption, separatorToUse(locale));
    }
    return QStringLiteral("Kentässä %1 ei ole luku.").arg(caption);
}

QString aboveReason(const QString &caption, const QString &limit)
{
    return QStringLiteral("Anna kenttään %1 luku, joka on yli %2.").arg(caption, limit);
}

QString atMostReason(const QString &caption, const QString &limit)
{
    return QStringLiteral("Anna kenttään %1 luku, joka on enintään %2.").arg(caption, limit);
}

QString outOfRangeReason()
{
    return QStringLiteral("Luvut ovat liian suuria tai liian pieniä.");
}

Reader::Reader(const QLocale &locale)
    : m_locale(locale)
{}

double Reader::number(const QString &text, const QString &caption)
{
    const std::optional<double> value = NumberText::parse(text, m_locale);
    if (value)
        return *value;
    // Empty and malformed boxes get different reasons; returning 0 lets the calculation go on
    // reading its boxes while only the first reason is kept.
    refuse(text.isEmpty() ? missingReason(caption) : notNumberReason(caption, text, m_locale));
    return 0.0;
}

double Reader::positive(const QString &text, const QString &caption)
{
    // A box that already failed keeps its own reason: refuse() records the
    // first one only.
    const double value = number(text, caption);
    // The negated test refuses zero, negatives and NaN alike.
    if (!(value > 0.0)) {
        refuse(aboveReason(caption, QStringLiteral("0")));
        return 0.0;
    }
    return value;
}

void Reader::refuse(const QString &reason)
{
    if (m_reason.isEmpty())
        m_reason = reason;
}

QString Reader::text() const
{
    return refused() ? refusal(m_reason) : QString();
}

} // namespace InputCheck
