// SPDX-License-Identifier: GPL-3.0-or-later
#include "response/vastewindow.h"

#include "design/designmodel.h"
#include "ui/controls.h"
#include "ui/curvepalette.h"
#include "ui/placement.h"
#include "ui/responseplot.h"
#include "ui/resultlabel.h"
#include "ui/windowlinks.h"
#include "ui/windowprint.h"

#include "common/numbertext.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include <algorithm>
#include <cmath>

namespace {

using Response::CurveRole;

// Maps a curve's role to its palette colour. IntoDriver shares purple with Driver and Compensated
// shares blue with DriverBoth, so only the legend's names tell those apart. A value outside the
// listed roles falls through to black.
QColor colourOf(CurveRole role)
{
    switch (role) {
    case CurveRole::Section: return CurvePalette::teal();
    case CurveRole::OtherWay: return CurvePalette::red();
    case CurveRole::OtherHalf: return CurvePalette::paleRed(); // a mirror, not a section
    case CurveRole::Sum: return CurvePalette::black();
    case CurveRole::IntoDriver:
    case CurveRole::Driver: return CurvePalette::purple();
    case CurveRole::Compensated:
    case CurveRole::DriverBoth: return CurvePalette::blue();
    case CurveRole::DriverSeries: return CurvePalette::orange();
    case CurveRole::DriverEqualisation: return CurvePalette::green();
    }
    return Qt::black;
}

// Makes one chart line per curve, in the curves' order, keeping each name and its values and
// taking the colour from the role.
QVector<ResponsePlot::Line> lines(const QVector<Response::Curve> &curves)
{
    QVector<ResponsePlot::Line> result;
    for (const Response::Curve &curve : curves)
        result.append({curve.name, colourOf(curve.role), curve.values});
    return result;
}

// A tolerance band in its curve's colour, drawn translucent by the chart.
QVector<ResponsePlot::Band> bandsOf(const QVector<Response::Band> &bands)
{
    QVector<ResponsePlot::Band> result;
    for (const Response::Band &band : bands) {
        ResponsePlot::Band b;
        b.name = QStringLiteral("Toleranssikaista");
        b.colour = colourOf(band.role);
        b.lower = band.low;
        b.upper = band.high;
        result.append(b);
    }
    return result;
}

// What a screen reader says of a chart: its range, how many curves and
// their names, then the -3 dB frequencies.
QString description(const QString &chart, const QVector<Response::Curve> &curves,
                    const QStringList &cutoffs)
{
    // The range in the text is fixed and does not follow the chart's scale.
    QString text = chart + QStringLiteral(" 20 Hz - 20 kHz, ");
    // An empty chart returns here, so any cutoffs passed along are never read. Two curves A and B
    // with cutoff X give "Taajuusvaste 20 Hz - 20 kHz, 2 käyrää: A; B. -3 dB: X".
    if (curves.isEmpty())
        return text + QStringLiteral("ei käyriä");
    QStringList names;
    for (const Response::Curve &curve : curves)
        names << curve.name;
    text += QStringLiteral("%1 käyrää: ").arg(curves.size()) + names.join(QStringLiteral("; "));
    if (!cutoffs.isEmpty())
        text += QStringLiteral(". -3 dB: ") + cutoffs.join(QStringLiteral("; "));
    return text;
}

} // namespace

VasteWindow::VasteWindow(WindowLinks &windows)
    : FormWindow(QStringLiteral("vaste"), QStringLiteral("Kovra 2.0 - Suotimen vaste"), 9600, 8220,
                 Border::FixedSingle)
    , m_windows(windows)
    , m_form(VasteForm::build(client()))
{
    QMenu *tiedosto = addMenu(QStringLiteral("tiedosto"), QStringLiteral("&Tiedosto"));
    QAction *print = addMenuItem(tiedosto, QStringLiteral("print"), QStringLiteral("T&ulosta"));
    connect(print, &QAction::triggered, this,
            [this] { WindowPrint::printAfterDialog(this, client()); });

    // Either control changes how the curves are built, so both recompute from the stored design.
    // Before any design is set, redraw() does nothing.
    connect(m_form.vakioarvot, &QCheckBox::toggled, this, &VasteWindow::redraw);
    connect(m_form.toleranssi, &QLineEdit::textChanged, this, &VasteWindow::redraw);

    const QList<QWidget *> order = m_form.keyboardOrder();
    Controls::setKeyboardOrder(order);

    m_form.vastekuva->setScale({-40.0, 10.0, 10.0});
    m_form.vastekuva->setEmptyText(
        QStringLiteral("Ei käyriä: laske suodin pääikkunan Laske-painikkeella."));
    // This is only a starting scale: draw() replaces it from the values each time impedance curves
    // are drawn.
    m_form.impedanssikuva->setScale({0.0, 50.0, 10.0});
    m_form.impedanssikuva->setEmptyText(
        QStringLiteral("Ei käyriä: anna pääikkunan sarjaresonanssipiirille Re, fs, Qes ja Qms "
                       "(ja impedanssin tasaukselle Le) ja laske."));
    // With both flags false, only the screen-reader descriptions are set, from the still empty
    // m_curves, so each chart reports that it has no curves.
    draw(m_curves, false, false);
}

QVector<ResponsePlot::Line> VasteWindow::plotLines(const QVector<Response::Curve> &curves)
{
    return lines(curves);
}

void VasteWindow::load()
{
    if (QWidget *opener = m_windows.kovra2())
        centreOver(this, opener);
    // The design as it is, then as it changes: the sections and drivers,
    // and the parts list's choice for the standard values.
    Design::DesignModel &design = m_windows.design();
    // The parts choice is read before setDesign() because setDesign() calls build(), which takes
    // the series and coil resistances from m_choice when the check box is ticked.
    m_choice = design.speaker().choice;
    setDesign(design.crossover());
    // A crossover change recomputes every curve. A parts change only matters while standard values
    // are on. Any other aspect is ignored.
    connect(&design, &Design::DesignModel::changed, this, [this](Design::Aspect aspect) {
        const Design::Speaker &speaker = m_windows.design().speaker();
        if (aspect == Design::Aspect::Crossover)
            setDesign(speaker.crossover);
        else if (aspect == Design::Aspect::Parts)
            setPartsChoice(speaker.choice);
    });
}

void VasteWindow::setDesign(const Design::Ways &design)
{
    // Stored first so that redraw() can repeat the computation when the check box or the tolerance
    // changes.
    m_design = design;
    const Response::Curves curves = Response::compute(design, QLocale(), build());
    // The level chart is redrawn when the design has no crossover or when it gave level curves. A
    // crossover that gave none leaves that chart as it was. Impedance is always redrawn.
    const bool level = !design.crossover || !curves.level.isEmpty();
    draw(curves, level, true);
}

void VasteWindow::setPartsChoice(const Parts::Choice &choice)
{
    m_choice = choice;
    if (m_form.vakioarvot->isChecked())
        redraw();
}

Response::Build VasteWindow::build() const
{
    Response::Build b;
    // Standard values and coil resistances apply only while the check box is ticked; otherwise
    // Build keeps its own defaults.
    if (m_form.vakioarvot->isChecked()) {
        b.standard = m_choice.series;
        b.coilResistance = m_choice.coilResistance;
    }
    const std::optional<double> percent = NumberText::parse(m_form.toleranssi->text(), QLocale());
    // Only 0 < p < 100 is taken, as a fraction: "5" gives 0.05. Empty or unreadable text, zero,
    // negatives, or 100 and above leave the tolerance at Build's default.
    if (percent && std::isfinite(*percent) && *percent > 0.0 && *percent < 100.0)
        b.tolerance = *percent / 100.0;
    return b;
}

void VasteWindow::redraw()
{
    if (m_design)
        setDesign(*m_design);
}

void VasteWindow::draw(const Response::Curves &curves, bool level, bool impedance)
{
    // Fields are copied one by one so that the impedance curves already in m_curves stay when only
    // the level chart changes. The crossover marker goes on both charts.
    if (level) {
        m_curves.frequencies = curves.frequencies;
        m_curves.level = curves.level;
        m_curves.crossover = curves.crossover;
        m_curves.cutoffs = curves.cutoffs;
        m_curves.bands = curves.bands;
        m_form.vastekuva->setCurves(curves.frequencies, lines(curves.level));
        m_form.vastekuva->setBands(bandsOf(curves.bands));
        m_form.vastekuva->setMarker(curves.crossover);
        ResultLabel::showIn(m_form.rajat,
                            Response::limitLines(curves, QLocale()).join(QLatin1Char('\n')));
        m_form.impedanssikuva->setMarker(curves.crossover);
    }
    if (impedance) {
        m_curves.frequencies = curves.frequencies;
        m_curves.impedance = curves.impedance;
        // 0 to 50 ohms, or up to the next 50 above the highest value.
        const QVector<ResponsePlot::Line> ohms = lines(curves.impedance);
        m_form.impedanssikuva->setScale(ResponsePlot::impedanceScale(ohms, 50.0, 50.0));
        m_form.impedanssikuva->setCurves(curves.frequencies, ohms);
    }
    // Descriptions come from m_curves, not from the arguments, so a chart left unchanged keeps
    // describing what it still shows.
    m_form.vastekuva->setAccessibleDescription(
        description(QStringLiteral("Taajuusvaste"), m_curves.level, m_curves.cutoffs));
    m_form.impedanssikuva->setAccessibleDescription(
        description(QStringLiteral("Impedanssi"), m_curves.impedance, {}));
}
