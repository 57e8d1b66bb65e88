// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

class QString;
class WindowSet;

namespace ExampleWindows {

// Opens every window of the set (WindowSet::windowTable()) and, where the
// locale writes numbers with a point, types example values into the main
// window, the enclosure designer, the driver parameters and box dimensions
// windows and presses their buttons, so that the windows show results, three
// curves on the chart and a gauge reading; the system response window gets
// both ways as driver models (the example woofer and a tweeter) behind the
// main window's crossover. The windows not filled are opened last, the box
// simulator thus with the example's driver and last box.
void openAndFill(WindowSet &windows);

// Writes a measured-looking two-way into the folder, as measurement
// programs write files: the woofer's response (header, tab separated) and
// impedance (semicolons, comma decimals), the tweeter's response without a
// phase column (from 200 Hz up) and its impedance. Returns the four paths:
// woofer FRD, woofer ZMA, tweeter FRD, tweeter ZMA; empty where one could
// not be written.
QStringList writeMeasuredPair(const QString &folder);

} // namespace ExampleWindows
