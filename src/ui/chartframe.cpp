// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/chartframe.h"

#include "common/twips.h"
#include "ui/controls.h"
#include "ui/responseplot.h"

#include <QGroupBox>
#include <QLabel>

// Frame, readout and plot are built in this order because the plot is handed the readout label
// when it is created, so the label has to exist first.
ChartFrame ChartFrame::build(QWidget *parent, const QString &frameName, const QString &title,
                             const QRect &frameRect, const QString &plotName, const QString &unit,
                             const QString &readoutName, const Rows &rows)
{
    ChartFrame c;
    c.frame = Controls::frame(parent, frameName, title, frameRect);
    // The frame's pixel size is turned into twips at Twips::perPixel; taking 240 off leaves 120
    // twips at each side, matching the left edge of 120 that both children use.
    const int width = frameRect.width() * Twips::perPixel - 240;
    const int height = frameRect.height() * Twips::perPixel;
    c.readout = Controls::label(c.frame, readoutName, QString(),
                                Twips::rect(120, height - rows.readoutBottom, width,
                                            rows.readoutHeight));
    c.plot = new ResponsePlot(c.frame, plotName, unit, c.readout);
    // The chart fills the height between the two rows; for example, a frame 3000 twips high with
    // plotTop 300 and plotBottom 600 gives a chart 2100 twips high.
    c.plot->setGeometry(
        Twips::rect(120, rows.plotTop, width, height - rows.plotTop - rows.plotBottom));
    c.plot->setAccessibleName(title);
    c.readout->setAccessibleName(title + QStringLiteral(": lukema"));
    return c;
}
