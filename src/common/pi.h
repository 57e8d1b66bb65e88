// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The one π of the program: the formulas, the drawings and the charts all
// take it from here.

namespace Kovra {

constexpr double pi = 3.14159265358979323846;

} // namespace Kovra
