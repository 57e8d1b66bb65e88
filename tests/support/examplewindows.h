// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class WindowSet;

namespace ExampleWindows {

// Opens every window of the set and, where the locale writes numbers with a
// point, types example values into each and presses its buttons, so that the
// windows show results, three curves on the chart and a gauge reading.
void openAndFill(WindowSet &windows);

} // namespace ExampleWindows
