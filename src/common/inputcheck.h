// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Refusals: what a calculator answers when it cannot give a result. The
// answer has two lines, the heading "Laskenta ei onnistu näillä arvoilla."
// and a short reason that names the box to fix by the caption the user sees
// beside it. A calculator reads its boxes through a Reader, which keeps the
// reason of the first box that cannot be used.

#include <QLocale>
#include <QString>

namespace InputCheck {

// The first line of every refusal.
QString heading();

// The heading, a line feed and the reason.
QString refusal(const QString &reason);

// True when the text is a refusal: the heading and one reason line.
bool isRefusal(const QString &text);

// The reason for an empty box.
QString missingReason(const QString &caption);

// The reason for a text that fails the numeric test. A text that is a number
// written with the other notation's decimal separator ("28.5" where the
// separator is a comma) is told which separator to use.
QString notNumberReason(const QString &caption, const QString &text, const QLocale &locale);

// The reason for a value that must be above `limit` (a number text).
QString aboveReason(const QString &caption, const QString &limit);

// The reason for a value that must not exceed `limit` (a number text).
QString atMostReason(const QString &caption, const QString &limit);

// The reason when the values are numbers but a result would be beyond what
// can be computed or would round to nothing; no single box is to blame.
QString outOfRangeReason();

// Reads the texts of one calculation's boxes in order. The first box that
// cannot be used records its reason; later reasons are not recorded, so the
// refusal names the first box to fix.
class Reader
{
public:
    explicit Reader(const QLocale &locale);

    // The value of a box that must hold a number; 0 when it does not.
    double number(const QString &text, const QString &caption);

    // The value of a box that must hold a number above zero; 0 when it does
    // not.
    double positive(const QString &text, const QString &caption);

    // Records a reason found by the calculation itself.
    void refuse(const QString &reason);

    bool refused() const { return !m_reason.isEmpty(); }
    QString reason() const { return m_reason; }

    // The two lines of the refusal; empty when nothing was refused.
    QString text() const;

private:
    QLocale m_locale;
    QString m_reason;
};

} // namespace InputCheck
