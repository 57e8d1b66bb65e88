// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "parts/partslist.h"
#include "response/responsecurves.h"
#include "response/responsedesign.h"
#include "response/vasteform.h"
#include "ui/formwindow.h"
#include "ui/responseplot.h"

class WindowLinks;

// The response window: what the crossover of the main window's last
// computation does into a resistor, into the driver, with the compensation
// networks and summed with its other half, and the driver's impedance.
class VasteWindow : public FormWindow
{
    Q_OBJECT

public:
    explicit VasteWindow(WindowLinks &windows);

    // Load behaviour, run once when the window is created.
    void load();

    // Draws the curves of a design. A part of it that gives no curves (a
    // crossover without values) leaves that chart as it was.
    void setDesign(const Design::Ways &design);

    const Response::Curves &curves() const { return m_curves; }

    // The series and the coil resistances the standard values are drawn
    // with (those of the parts list).
    void setPartsChoice(const Parts::Choice &choice);

    // How the curves are built as the check box and the tolerance box say.
    Response::Build build() const;

    // The chart lines of curves, each in the colour of its role.
    static QVector<ResponsePlot::Line> plotLines(const QVector<Response::Curve> &curves);

private:
    void draw(const Response::Curves &curves, bool level, bool impedance);
    void redraw();

    WindowLinks &m_windows;
    VasteForm m_form;
    Response::Curves m_curves;
    std::optional<Design::Ways> m_design;
    Parts::Choice m_choice;
};
