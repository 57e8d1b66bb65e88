// SPDX-License-Identifier: GPL-3.0-or-later
#include "design/way.h"

// Returns the name the program writes for each way; a value that matches no case falls through to
// an empty string.
QString wayName(Way way)
{
    switch (way) {
    case Way::Bass: return QStringLiteral("Basso");
    case Way::Mid: return QStringLiteral("Keski");
    case Way::Treble: return QStringLiteral("Diskantti");
    }
    return QString();
}
