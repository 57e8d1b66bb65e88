// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The build sheet: everything a builder takes to the workbench, on A4 pages
// drawn as lines and texts: the schematic of each way with its standard
// values and coil resistances, the parts list, the compensation networks,
// the response charts, the box with its volumes and cut list, and the
// model's assumptions. Every page has a header with the project's name, the
// date and the drivers' names.

#include "boxsize/cutlist.h"
#include "enclosure/responsechart.h"
#include "parts/partslist.h"
#include "response/responsecurves.h"
#include "system/systemresponse.h"

#include <QDate>
#include <QList>
#include <QLocale>
#include <QSize>
#include <QString>
#include <QStringList>

class QPagedPaintDevice;

namespace BuildSheet {

// The enclosure and the box to build.
struct Box {
    QStringList enclosure; // the enclosure designer's results, a line each
    QList<ResponseChart::Stroke> chart;
    QSize chartSize; // the chart's drawing area in pixels; empty without a chart
    bool hasCutList = false;
    CutList::Result cutList;
    QString thickness; // mm
};

struct Content {
    QString project;
    QDate date;
    QLocale locale;      // the numbers' decimal separator; the date is Finnish in any locale
    QStringList drivers; // the drivers' names by way: the woofer's, the tweeter's; empty: unnamed
    Design::Ways design;
    Parts::Choice choice;
    double watts = 0.0; // the amplifier's power for the resistors' ratings
    // The system window's sum of the ways and the impedance the amplifier
    // sees; no frequencies while it has computed nothing.
    SystemResponse::Result system;
    Box box;
};

// The date as the sheet writes it, in Finnish notation whatever the locale:
// "14.12.2026".
QString dateText(const QDate &date);

// The line at the top of every page: "Kovra 2.0 - Rakennusohje", the
// project, the date and the drivers.
QString header(const Content &content);

// The model's assumptions as the last section states them, a paragraph each.
QStringList assumptions();

// Draws the sheet on a printer or a PDF writer, page after page (A4 unless
// the device is set otherwise). Returns the number of pages; 0 when the
// device cannot be painted on.
int print(const Content &content, QPagedPaintDevice &device);

} // namespace BuildSheet
