// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the circuit picture box shows, in words, for a screen reader.

#include "formulas/selectiontable.h"

#include <QString>

namespace CircuitDescription {

// The name of the picture of that key ("picpas12dbali", "sarjaresonanssi",
// "inpedanssitasaus", as CircuitPicture keeps it) with the selected filter
// type, which the crossover diagrams do not tell by themselves:
// "Kytkentä: Butterworth 12 dB/oktaavi, alipäästö, passiivinen". Just
// "Kytkentä" while the box shows no known picture.
QString name(const QString &pictureKey, SelectionTable::FilterType type);

} // namespace CircuitDescription
