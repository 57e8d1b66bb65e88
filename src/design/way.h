// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The ways of a loudspeaker, from the lowest up. A two-way speaker has the
// bass and the treble way.

#include <QString>

enum class Way { Bass, Mid, Treble };

// The way's name as the program writes it: "Basso", "Keski", "Diskantti".
QString wayName(Way way);
