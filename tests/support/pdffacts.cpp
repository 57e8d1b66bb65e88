// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/pdffacts.h"

#include <QRegularExpression>

QSize PdfFacts::largestImage() const
{
    QSize largest;
    for (const QSize &size : images) {
        // The comparison is strict, so among images of equal area the first one listed stays the
        // largest.
        if (size.width() * size.height() > largest.width() * largest.height())
            largest = size;
    }
    return largest;
}

PdfFacts PdfFacts::read(const QByteArray &pdf)
{
    PdfFacts facts;
    // Latin-1 turns each byte into one character, so binary stream data cannot stop the text
    // search.
    const QString text = QString::fromLatin1(pdf);
    // The word boundary keeps the page tree's "/Type /Pages" out of the count.
    facts.pages = int(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b"))));
    static const QRegularExpression image(
        QStringLiteral("/Subtype\\s*/Image\\s*/Width\\s+(\\d+)\\s*/Height\\s+(\\d+)"));
    // Only image dictionaries that list /Width and then /Height right after /Subtype /Image are
    // found.
    for (auto it = image.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        facts.images.append(QSize(m.captured(1).toInt(), m.captured(2).toInt()));
    }
    return facts;
}
