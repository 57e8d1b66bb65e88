// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A response chart in a frame of its own, with its readout line under it:
// the way every window with charts builds them.

#include <QRect>
#include <QString>

class QGroupBox;
class QLabel;
class QWidget;
class ResponsePlot;

struct ChartFrame {
    // Where the chart and its readout line lie inside the frame, in twips
    // from the frame's edges. Both are as wide as the frame less 120 twips
    // at each side.
    struct Rows {
        int plotTop = 0;       // from the frame's top to the chart's
        int plotBottom = 0;    // from the chart's bottom to the frame's
        int readoutBottom = 0; // from the readout's top to the frame's bottom
        int readoutHeight = 0;
    };

    QGroupBox *frame = nullptr;
    ResponsePlot *plot = nullptr;
    QLabel *readout = nullptr;

    // The frame `frameName` captioned `title` at `frameRect` (pixels, see
    // Twips::rect) in `parent`, the readout `readoutName` and the chart
    // `plotName` with its left axis's `unit`; both are known to assistive
    // technology by the title.
    static ChartFrame build(QWidget *parent, const QString &frameName, const QString &title,
                            const QRect &frameRect, const QString &plotName, const QString &unit,
                            const QString &readoutName, const Rows &rows);
};
