// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QSize>

// What a PDF file written by Qt holds, read from its object dictionaries:
// the number of pages and the pixel size of every image.
struct PdfFacts {
    int pages = 0;
    QList<QSize> images;

    // The largest image by area; an empty size when there is none.
    QSize largestImage() const;

    static PdfFacts read(const QByteArray &pdf);
};
