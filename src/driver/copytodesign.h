// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Copy to design: the driver's parameter texts, unchanged, for the Vas, fs
// and Qts boxes of the enclosure designer and for the compensation panels
// of the main window, each only while that window is shown. The windows
// take them from the design (Design::DesignModel's offers).

#include "design/ways.h"

#include <QLocale>
#include <QString>

#include <optional>

namespace CopyToDesign {

struct Parameters {
    QString vas, fs, qts, qes, qms, re, le;
};

// The enclosure designer's boxes take Vas, fs and Qts (each in the closed,
// vented and bandpass panels).
struct DesignerTexts {
    QString vas, fs, qts;
};

// What goes where; std::nullopt: that window gets nothing.
struct Plan {
    std::optional<DesignerTexts> designer;
    std::optional<Design::DriverTexts> panels;
};

// The copy: to the designer while it is shown, to the main window's panels
// while it is shown. When the designer is shown and Vas, fs or Qts fails
// the numeric test, nothing is copied anywhere; when Qes, fs, Qms, Le or Re
// fails, the main window gets nothing. The texts go as typed.
Plan plan(const Parameters &parameters, bool designerShown, bool mainWindowShown,
          const QLocale &locale);

// Whether the compensation panels take the parameters: Qes, fs, Qms, Le
// and Re all pass the numeric test.
bool panelsAccept(const Parameters &parameters, const QLocale &locale);
// The parameters as the compensation panels' driver boxes take them.
Design::DriverTexts panelTexts(const Parameters &parameters);

} // namespace CopyToDesign
