// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Copy to design: the driver's parameter texts, unchanged, into the Vas, fs
// and Qts boxes of the enclosure designer and into the compensation panels
// of the main window, each only while that window is shown.

#include "response/responsedesign.h"

#include <QLocale>
#include <QString>

class QWidget;

namespace CopyToDesign {

struct Parameters {
    QString vas, fs, qts, qes, qms, re, le;
};

// Where a copy went.
struct Outcome {
    bool designer = false;
    bool mainWindow = false;
};

// Copies into `designer` (its boxes Svasarvo, Rvasarvo, bvasarvo, Sfsarvo,
// Rfsarvo, bfsarvo, Sqtsarvo, Rqtsarvo, bqtsarvo) and into `mainWindow` (re,
// le, fsarja, resarja, qmssarja, qessarja). A window that is null or not
// visible is left out. When the designer is shown and Vas, fs or Qts fails
// the numeric test, nothing is copied anywhere; when Qes, fs, Qms, Le or Re
// fails, the main window gets nothing. A window lacking one of its boxes
// gets nothing either, so each window is filled whole or not at all.
Outcome copy(const Parameters &parameters, QWidget *designer, QWidget *mainWindow,
             const QLocale &locale);

// Whether the compensation panels take the parameters: Qes, fs, Qms, Le
// and Re all pass the numeric test.
bool panelsAccept(const Parameters &parameters, const QLocale &locale);
// The parameters as the compensation panels' driver boxes take them.
Response::DriverTexts panelTexts(const Parameters &parameters);

} // namespace CopyToDesign
