// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulation/simulointiwindow.h"

#include "common/inputcheck.h"
#include "common/numbertext.h"
#include "design/designmodel.h"
#include "enclosure/chartgeometry.h"
#include "ui/controls.h"
#include "ui/placement.h"
#include "ui/responseplot.h"
#include "ui/resultlabel.h"
#include "ui/windowlinks.h"
#include "ui/windowprint.h"

#include <QAction>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

using BoxModel::BoxType;

namespace {

// The message every chart shows while there is nothing to draw; draw also falls back to it when
// the results label is empty.
const QString emptyText = QStringLiteral("Ei käyriä: anna elementin ja kotelon arvot ja paina "
                                         "Laske.");

// The curve's colour is its box type's, as in the enclosure designer.
QColor colourOf(BoxType type)
{
    switch (type) {
    case BoxType::Closed: return ChartGeometry::closedColour();
    case BoxType::Vented: return ChartGeometry::reflexColour();
    case BoxType::Bandpass: return ChartGeometry::bandpassColour();
    }
    // Only reached for a value outside the three enumerators, for example an int cast to BoxType.
    return Qt::black;
}

// The readout pattern, such as "0.0" or "0.00", is set apart because the Line constructor takes
// only the name, colour and values.
ResponsePlot::Line line(const QString &name, const QColor &colour, const QVector<double> &values,
                        const QString &pattern)
{
    ResponsePlot::Line l(name, colour, values);
    l.pattern = pattern;
    return l;
}

// The SPL curve's name while the drivers are given more than their Pe.
QString overPeName(const QString &name)
{
    // Used both for sizing the SPL legend in the constructor and for the live SPL curve's name in
    // draw, so the legend is already wide enough for the longest name.
    return name + QStringLiteral(" (teho yli Pe)");
}

const QString computedKey = QStringLiteral("computed");
const QString referencesKey = QStringLiteral("references");

// One reference curve's inputs as project data, and back; std::nullopt for
// data the model cannot compute with.
QJsonObject toJson(const BoxModel::Inputs &in)
{
    // The keys here are the ones inputsFrom reads back; the box type is written as its int value,
    // which inputsFrom range-checks.
    return {{QStringLiteral("vas"), in.driver.vas},
            {QStringLiteral("fs"), in.driver.fs},
            {QStringLiteral("qes"), in.driver.qes},
            {QStringLiteral("qms"), in.driver.qms},
            {QStringLiteral("re"), in.driver.re},
            {QStringLiteral("le"), in.driver.le},
            {QStringLiteral("sd"), in.driver.sd},
            {QStringLiteral("xmax"), in.driver.xmax},
            {QStringLiteral("type"), int(in.box.type)},
            {QStringLiteral("vb"), in.box.vb},
            {QStringLiteral("vf"), in.box.vf},
            {QStringLiteral("fb"), in.box.fb},
            {QStringLiteral("ql"), in.box.ql},
            {QStringLiteral("portDiameter"), in.box.portDiameter},
            {QStringLiteral("ports"), in.box.ports},
            {QStringLiteral("drivers"), in.box.drivers},
            {QStringLiteral("power"), in.power},
            {QStringLiteral("highPass"), in.highPass.frequency},
            {QStringLiteral("highPassOrder"), in.highPass.order}};
}

std::optional<BoxModel::Inputs> inputsFrom(const QJsonValue &value)
{
    // A value that is not an object gives an empty object: every number is then NaN and the type
    // is -1, so the reference is refused.
    const QJsonObject o = value.toObject();
    // A missing or non-numeric value becomes NaN, which the finiteness check below rejects instead
    // of silently reading zero.
    const auto number = [&o](const char *key) {
        const QJsonValue v = o.value(QLatin1String(key));
        return v.isDouble() ? v.toDouble() : std::nan("");
    };
    // A missing count reads as -1, so a missing type fails the range check before the cast.
    const auto count = [&o](const char *key) { return o.value(QLatin1String(key)).toInt(-1); };
    BoxModel::Inputs in;
    in.driver = {number("vas"), number("fs"), number("qes"), number("qms"),
                 number("re"),  number("le"), number("sd"),  number("xmax")};
    const int type = count("type");
    // The cast only happens after this check, so BoxType never holds a value outside
    // Closed..Bandpass.
    if (type < int(BoxType::Closed) || type > int(BoxType::Bandpass))
        return std::nullopt;
    in.box.type = BoxType(type);
    in.box.vb = number("vb");
    in.box.vf = number("vf");
    in.box.fb = number("fb");
    in.box.ql = number("ql");
    in.box.portDiameter = number("portDiameter");
    in.box.ports = count("ports");
    in.box.drivers = count("drivers");
    in.power = number("power");
    // A reference of a file written before the subsonic filter has none.
    if (o.contains(QStringLiteral("highPass"))) {
        // Without the key, in.highPass keeps the default of a default-constructed Inputs.
        in.highPass.frequency = number("highPass");
        in.highPass.order = count("highPassOrder");
    }
    // Only the double fields are listed; the ports and drivers counts are checked only by
    // BoxModel::isValid.
    const double all[] = {in.driver.vas,       in.driver.fs,   in.driver.qes,
                          in.driver.qms,       in.driver.re,   in.driver.le,
                          in.driver.sd,        in.driver.xmax, in.box.vb,
                          in.box.vf,           in.box.fb,      in.box.ql,
                          in.box.portDiameter, in.power,       in.highPass.frequency};
    // A single NaN or infinite field refuses the whole reference, so restoreProjectData never
    // computes curves from partial data.
    if (!std::all_of(std::begin(all), std::end(all), [](double x) { return std::isfinite(x); })
        || !BoxModel::isValid(in))
        return std::nullopt;
    return in;
}

} // namespace

SimulointiWindow::SimulointiWindow(WindowLinks &windows)
    : FormWindow(QStringLiteral("simulointi"), QStringLiteral("Kovra 2.0 - Kotelon simulointi"),
                 15000, 9300, Border::FixedSingle)
    , m_windows(windows)
    , m_form(SimulointiForm::build(client()))
{
    QMenu *tiedosto = addMenu(QStringLiteral("tiedosto"), QStringLiteral("&Tiedosto"));
    QAction *print = addMenuItem(tiedosto, QStringLiteral("print"), QStringLiteral("T&ulosta"));
    connect(print, &QAction::triggered, this,
            [this] { WindowPrint::printAfterDialog(this, client()); });

    connect(m_form.laske, &QPushButton::clicked, this, &SimulointiWindow::compute);
    connect(m_form.vertaa, &QPushButton::clicked, this, &SimulointiWindow::addReference);
    connect(m_form.tyhjenna, &QPushButton::clicked, this, &SimulointiWindow::clearReferences);
    connect(m_form.tyyppi, &QComboBox::currentIndexChanged, this, &SimulointiWindow::typeChanged);
    // Each of these boxes is tied to the Laske button; tyyppi and ylipaastokertaluku are combo
    // boxes and are not in the list.
    Controls::enterClicks(m_form.laske,
                          {m_form.vas, m_form.fs, m_form.qes, m_form.qms, m_form.re, m_form.le,
                           m_form.sd, m_form.xmax, m_form.pe, m_form.vb, m_form.vf, m_form.fb,
                           m_form.ql, m_form.dv, m_form.putket, m_form.kpl, m_form.teho,
                           m_form.taajuus, m_form.ylipaasto});

    m_form.splkuva->setAutoScale({true, false, 50.0});
    for (ResponsePlot *plot :
         {m_form.liikekuva, m_form.nopeuskuva, m_form.impedanssikuva, m_form.viivekuva})
        plot->setAutoScale({true, true});
    // The legend names a box type or the references: no wider than those;
    // the SPL chart's may say that the power is beyond Pe.
    QStringList legendNames = {QStringLiteral("Vertailu")};
    // With three box types this gives four legend names, "Vertailu" and the three types; splNames
    // below adds the three over-Pe names, seven in all.
    for (int i = 0; i < m_form.tyyppi->count(); ++i)
        legendNames << m_form.tyyppi->itemText(i);
    QStringList splNames = legendNames;
    for (int i = 0; i < m_form.tyyppi->count(); ++i)
        splNames << overPeName(m_form.tyyppi->itemText(i));
    for (ResponsePlot *plot : m_form.charts()) {
        plot->setEmptyText(emptyText);
        plot->setReferenceName(QStringLiteral("Vertailu"));
        plot->fitLegendTo(plot == m_form.splkuva ? splNames : legendNames);
        plot->setSignificantReadout(true);
    }
    // Which -3 dB this is: the model's, not the alignment formula's.
    m_form.rajat->setToolTip(
        QStringLiteral("-3 dB: mallin vasteesta laskettu taajuus, jolla taso on 3 dB alle "
                       "päästökaistan tason (Le, QL ja suodin mukana). Kotelon suunnittelun "
                       "-3 dB taajuus tulee viritystaulukon kaavasta, joten luvut eroavat."));
    // At this point m_response is empty, so draw shows emptyText on every chart and no curve.
    setTexts(Simulation::startTexts(nullptr, nullptr, QLocale()));
    draw();
}

void SimulointiWindow::load()
{
    // When neither window exists, the window keeps its default position.
    if (QWidget *opener = m_windows.kaiutinbox())
        centreOver(this, opener);
    else if (QWidget *main = m_windows.kovra2())
        centreOver(this, main);
    // The box of the curves drawn is the design's box.
    const auto publish = [this] { m_windows.design().setBox(box()); };
    // Connected before the first publish, so each later compute, refusal or restore also updates
    // the design's box.
    connect(this, &SimulointiWindow::boxChanged, this, publish);
    // Right after construction box() is std::nullopt, unless fill or a restore has computed first.
    publish();
}

void SimulointiWindow::fill(const Simulation::Texts &t)
{
    setTexts(t);
    compute();
}

void SimulointiWindow::setTexts(const Simulation::Texts &t)
{
    // tyyppi, ylipaasto and ylipaastokertaluku are not line edits with plain text and are set
    // separately below.
    const QList<QPair<QLineEdit *, QString>> boxes = {
        {m_form.vas, t.vas}, {m_form.fs, t.fs},     {m_form.qes, t.qes},
        {m_form.qms, t.qms}, {m_form.re, t.re},     {m_form.le, t.le},
        {m_form.sd, t.sd},   {m_form.xmax, t.xmax}, {m_form.pe, t.pe},
        {m_form.vb, t.vb},   {m_form.vf, t.vf},     {m_form.fb, t.fb},
        {m_form.ql, t.ql},   {m_form.dv, t.dv},     {m_form.putket, t.putket},
        {m_form.kpl, t.kpl}, {m_form.teho, t.teho}, {m_form.taajuus, t.taajuus}};
    for (const auto &[box, text] : boxes)
        box->setText(text);
    m_form.tyyppi->setCurrentIndex(int(t.type));
    m_form.ylipaasto->setText(t.ylipaasto);
    m_form.ylipaastokertaluku->setCurrentIndex(SimulointiForm::highPassIndex(t.highPassOrder));
    // setCurrentIndex only emits currentIndexChanged when the index changes, so the enabled state
    // is refreshed here explicitly.
    typeChanged();
}

Simulation::Texts SimulointiWindow::texts() const
{
    Simulation::Texts t;
    t.vas = m_form.vas->text();
    t.fs = m_form.fs->text();
    t.qes = m_form.qes->text();
    t.qms = m_form.qms->text();
    t.re = m_form.re->text();
    t.le = m_form.le->text();
    t.sd = m_form.sd->text();
    t.xmax = m_form.xmax->text();
    t.pe = m_form.pe->text();
    // currentIndex is -1 when the combo has no selection; it is clamped to 0 so the cast gives a
    // valid BoxType.
    t.type = BoxType(std::max(0, m_form.tyyppi->currentIndex()));
    t.vb = m_form.vb->text();
    t.vf = m_form.vf->text();
    t.fb = m_form.fb->text();
    t.ql = m_form.ql->text();
    t.dv = m_form.dv->text();
    t.putket = m_form.putket->text();
    t.kpl = m_form.kpl->text();
    t.teho = m_form.teho->text();
    t.taajuus = m_form.taajuus->text();
    t.ylipaasto = m_form.ylipaasto->text();
    t.highPassOrder = SimulointiForm::highPassOrder(m_form.ylipaastokertaluku->currentIndex());
    return t;
}

// The boxes the chosen box type does not use are greyed out (and kept).
void SimulointiWindow::typeChanged()
{
    // The same clamp as in texts(). The greyed-out boxes keep their text, so switching back to a
    // type that uses them restores the values.
    const BoxType type = BoxType(std::max(0, m_form.tyyppi->currentIndex()));
    for (QLineEdit *box : m_form.ventedOnly())
        box->setEnabled(type != BoxType::Closed);
    for (QLineEdit *box : m_form.bandpassOnly())
        box->setEnabled(type == BoxType::Bandpass);
}

void SimulointiWindow::compute()
{
    const Simulation::Texts t = texts();
    const QLocale locale;
    const Simulation::Reading reading = Simulation::read(t, locale);
    // On a refusal the response is emptied, so box() becomes std::nullopt. draw runs before
    // showTexts, so it still reads the previous results text when it picks its message.
    if (!reading.ok()) {
        m_response = {};
        draw();
        showTexts(reading.refusal, QString());
        emit projectDataChanged();
        emit boxChanged();
        return;
    }
    // m_inputs is only replaced on success, so after a refusal it still holds the last computed
    // inputs; box() hides them by checking the response.
    m_inputs = reading.inputs;
    m_overPe = Simulation::exceedsPe(reading.inputs, reading.pe);
    m_response = reading.response;
    draw();
    showTexts(Simulation::readout(m_inputs, reading.readoutFrequency, locale), reading.verdict);
    emit projectDataChanged();
    emit boxChanged();
}

// The check is on the response rather than on m_inputs, because m_inputs outlives a refusal.
std::optional<BoxModel::Inputs> SimulointiWindow::box() const
{
    if (m_response.frequencies.isEmpty())
        return std::nullopt;
    return m_inputs;
}

void SimulointiWindow::showTexts(const QString &values, const QString &verdict)
{
    ResultLabel::showIn(m_form.arvot, values);
    ResultLabel::showIn(m_form.rajat, verdict);
}

void SimulointiWindow::draw()
{
    const bool shown = !m_response.frequencies.isEmpty();
    // The legend names the box type; its volumes are in the boxes beside.
    const QString name = m_form.tyyppi->currentText();
    const QColor colour = colourOf(m_inputs.box.type);
    // With no live curve, the model's default frequency grid is used, so the kept references can
    // still be drawn against it.
    const QVector<double> &f = shown ? m_response.frequencies : BoxModel::frequencies();

    // Each chart's live curve (none where the inputs give none) and its
    // references.
    const auto show = [&](ResponsePlot *plot, QVector<double> BoxModel::Response::*values,
                          const QString &pattern, const QString &why) {
        // Only the SPL chart marks the over-Pe case, matching the names the constructor fitted its
        // legend to.
        const QString curveName = plot == m_form.splkuva && m_overPe ? overPeName(name) : name;
        QVector<ResponsePlot::Line> references;
        for (const BoxModel::Response &r : std::as_const(m_references)) {
            const QVector<double> &v = r.*values;
            // A reference without a finite value in this quantity is left out of this chart only;
            // for example, a closed box has no port speed. The references carry no name or colour:
            // the chart's reference name, "Vertailu", labels them.
            if (std::any_of(v.cbegin(), v.cend(), [](double x) { return std::isfinite(x); }))
                references.append(ResponsePlot::Line(QString(), QColor(), v));
        }
        plot->setReferences(references);
        const QVector<double> &v = m_response.*values;
        // The live curve needs both a computed response and at least one finite value; otherwise
        // the chart shows `why` instead.
        const bool has = shown && std::any_of(v.cbegin(), v.cend(), [](double x) {
                             return std::isfinite(x);
                         });
        plot->setEmptyText(why);
        plot->setCurves(f, has ? QVector<ResponsePlot::Line>{line(curveName, colour, v, pattern)}
                               : QVector<ResponsePlot::Line>{});
    };

    // Nothing computed yet, or a refusal.
    const QString refused = m_form.arvot->text().isEmpty() ? emptyText : InputCheck::heading();
    show(m_form.splkuva, &BoxModel::Response::spl, QStringLiteral("0.0"),
         shown ? emptyText : refused);
    show(m_form.liikekuva, &BoxModel::Response::excursion, QStringLiteral("0.00"),
         shown ? QStringLiteral("Kartion liike tarvitsee kartion pinta-alan Sd.") : refused);
    // Example: a vented box with no Dv computes but has no finite port speed, so the port chart
    // says that Dv is needed.
    QString noPort = refused;
    if (shown) {
        noPort = m_inputs.box.type == BoxType::Closed
                     ? QStringLiteral("Suljetussa kotelossa ei ole putkea.")
                     : QStringLiteral("Ilmannopeus tarvitsee putken halkaisijan Dv.");
    }
    show(m_form.nopeuskuva, &BoxModel::Response::portSpeed, QStringLiteral("0.0"), noPort);
    show(m_form.impedanssikuva, &BoxModel::Response::impedance, QStringLiteral("0.0"),
         shown ? emptyText : refused);
    show(m_form.viivekuva, &BoxModel::Response::groupDelay, QStringLiteral("0.0"),
         shown ? emptyText : refused);

    // Xmax on the excursion chart, and where port noise begins.
    QVector<ResponsePlot::Limit> xmax;
    if (shown && m_inputs.driver.xmax > 0.0 && m_inputs.driver.sd > 0.0) {
        // Xmax is held in metres; for example, 0.0065 m gives a line at 6.5 mm. The line also
        // needs Sd, as the excursion curve does.
        const double mm = m_inputs.driver.xmax * 1e3;
        xmax.append({mm, QStringLiteral("Xmax %1 mm").arg(NumberText::general(mm, QLocale()))});
    }
    m_form.liikekuva->setLimits(xmax);
    QVector<ResponsePlot::Limit> noise;
    if (shown && m_inputs.box.type != BoxType::Closed && m_inputs.box.portDiameter > 0.0) {
        // The label is fixed text, while the line's height comes from BoxModel::portNoiseSpeed.
        noise.append({BoxModel::portNoiseSpeed, QStringLiteral("Putkimelu 17 m/s")});
    }
    m_form.nopeuskuva->setLimits(noise);
}

void SimulointiWindow::addReference()
{
    // Without a live curve there is nothing to keep.
    if (m_response.frequencies.isEmpty())
        return;
    // The two vectors stay the same length and order, so m_references[i] is always the curve of
    // m_referenceInputs[i]; at maxReferences (5) the oldest of each is dropped together.
    if (m_references.size() == maxReferences) {
        m_references.removeFirst();
        m_referenceInputs.removeFirst();
    }
    // m_response and m_inputs were set together by the last successful compute, so the pair
    // matches.
    m_references.append(m_response);
    m_referenceInputs.append(m_inputs);
    draw();
    emit projectDataChanged();
}

void SimulointiWindow::clearReferences()
{
    m_references.clear();
    m_referenceInputs.clear();
    draw();
    emit projectDataChanged();
}

QJsonObject SimulointiWindow::projectData() const
{
    QJsonObject data = FormWindow::projectData();
    // A refusal counts as computed: it is given again.
    data.insert(computedKey, !m_form.arvot->text().isEmpty());
    QJsonArray references;
    // Only the inputs are saved, in SI units; restoreProjectData computes the curves from them
    // again.
    for (const BoxModel::Inputs &in : m_referenceInputs)
        references.append(toJson(in));
    data.insert(referencesKey, references);
    return data;
}

void SimulointiWindow::restoreProjectData(const QJsonObject &data)
{
    FormWindow::restoreProjectData(data);
    m_references.clear();
    m_referenceInputs.clear();
    const QJsonArray references = data.value(referencesKey).toArray();
    // Entries are taken in order: invalid ones are skipped, and once five are kept the rest are
    // ignored. With seven valid entries, the first five are kept.
    for (const QJsonValue &value : references) {
        const std::optional<BoxModel::Inputs> in = inputsFrom(value);
        if (!in || m_referenceInputs.size() == maxReferences)
            continue;
        m_referenceInputs.append(*in);
        m_references.append(Simulation::curves(*in));
    }
    if (data.value(computedKey).toBool()) {
        // compute redraws the restored references along with the live curve.
        compute();
    } else {
        // The window opened with the other windows' values may have
        // computed them: the project's window had not.
        m_response = {};
        // The texts are cleared before draw, so draw finds an empty results label and shows
        // emptyText. boxChanged then sets the design's box to std::nullopt.
        showTexts(QString(), QString());
        draw();
        emit boxChanged();
    }
}
