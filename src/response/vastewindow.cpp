// SPDX-License-Identifier: GPL-3.0-or-later
#include "response/vastewindow.h"

#include "response/responseplot.h"
#include "ui/accessibility.h"
#include "ui/placement.h"
#include "ui/windowlinks.h"
#include "ui/windowprint.h"

#include <QAction>
#include <QLabel>
#include <QMenu>

#include <algorithm>
#include <cmath>

namespace {

using Response::CurveRole;

QColor colourOf(CurveRole role)
{
    switch (role) {
    case CurveRole::Section: return QColor(0x00, 0x80, 0x80);
    case CurveRole::OtherWay: return QColor(0xE0, 0x00, 0x00);
    case CurveRole::OtherHalf: return QColor(0xE0, 0x70, 0x70); // a mirror, not a section
    case CurveRole::Sum: return QColor(0x00, 0x00, 0x00);
    case CurveRole::IntoDriver:
    case CurveRole::Driver: return QColor(0x80, 0x00, 0x80);
    case CurveRole::Compensated:
    case CurveRole::DriverBoth: return QColor(0x00, 0x50, 0xD0);
    case CurveRole::DriverSeries: return QColor(0xC0, 0x60, 0x00);
    case CurveRole::DriverEqualisation: return QColor(0x00, 0x90, 0x00);
    }
    return Qt::black;
}

QVector<ResponsePlot::Line> lines(const QVector<Response::Curve> &curves)
{
    QVector<ResponsePlot::Line> result;
    for (const Response::Curve &curve : curves)
        result.append({curve.name, colourOf(curve.role), curve.values});
    return result;
}

// 0 to 50 ohms, or up to the next 50 above the highest value, in five steps.
ResponsePlot::Scale impedanceScale(const QVector<Response::Curve> &curves)
{
    double highest = 0.0;
    for (const Response::Curve &curve : curves)
        for (double v : curve.values)
            if (std::isfinite(v))
                highest = std::max(highest, v);
    const double top = std::min(1000.0, std::max(50.0, std::ceil(highest / 50.0) * 50.0));
    return {0.0, top, top / 5.0};
}

// What a screen reader says of a chart: its range, how many curves and
// their names, then the -3 dB frequencies.
QString description(const QString &chart, const QVector<Response::Curve> &curves,
                    const QStringList &cutoffs)
{
    QString text = chart + QStringLiteral(" 20 Hz - 20 kHz, ");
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
    : FormWindow(QStringLiteral("vaste"), QStringLiteral("Kovra 2.0 - Suotimen vaste"), 9600, 7800,
                 Border::FixedSingle)
    , m_windows(windows)
    , m_form(VasteForm::build(client()))
{
    QMenu *tiedosto = addMenu(QStringLiteral("tiedosto"), QStringLiteral("&Tiedosto"));
    QAction *print = addMenuItem(tiedosto, QStringLiteral("print"), QStringLiteral("T&ulosta"));
    connect(print, &QAction::triggered, this,
            [this] { WindowPrint::printAfterDialog(this, client()); });

    const QList<QWidget *> order = m_form.keyboardOrder();
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    m_form.vastekuva->setScale({-40.0, 10.0, 10.0});
    m_form.vastekuva->setEmptyText(
        QStringLiteral("Ei käyriä: laske suodin pääikkunan Laske-painikkeella."));
    m_form.impedanssikuva->setScale({0.0, 50.0, 10.0});
    m_form.impedanssikuva->setEmptyText(
        QStringLiteral("Ei käyriä: anna pääikkunan sarjaresonanssipiirille Re, fs, Qes ja Qms "
                       "(ja impedanssin tasaukselle Le) ja laske."));
    draw(m_curves, false, false);
}

void VasteWindow::load()
{
    if (QWidget *opener = m_windows.kovra2())
        centreOver(this, opener);
}

void VasteWindow::setDesign(const Response::Design &design)
{
    const Response::Curves curves = Response::compute(design, QLocale());
    const bool level = !design.crossover || !curves.level.isEmpty();
    draw(curves, level, true);
}

void VasteWindow::draw(const Response::Curves &curves, bool level, bool impedance)
{
    if (level) {
        m_curves.frequencies = curves.frequencies;
        m_curves.level = curves.level;
        m_curves.crossover = curves.crossover;
        m_curves.cutoffs = curves.cutoffs;
        m_form.vastekuva->setCurves(curves.frequencies, lines(curves.level));
        m_form.vastekuva->setMarker(curves.crossover);
        const QString before = m_form.rajat->text();
        m_form.rajat->setText(curves.cutoffs.join(QLatin1Char('\n')));
        Accessibility::textReplaced(m_form.rajat, before, m_form.rajat->text());
        m_form.impedanssikuva->setMarker(curves.crossover);
    }
    if (impedance) {
        m_curves.frequencies = curves.frequencies;
        m_curves.impedance = curves.impedance;
        m_form.impedanssikuva->setScale(impedanceScale(curves.impedance));
        m_form.impedanssikuva->setCurves(curves.frequencies, lines(curves.impedance));
    }
    m_form.vastekuva->setAccessibleDescription(
        description(QStringLiteral("Taajuusvaste"), m_curves.level, m_curves.cutoffs));
    m_form.impedanssikuva->setAccessibleDescription(
        description(QStringLiteral("Impedanssi"), m_curves.impedance, {}));
}
