// SPDX-License-Identifier: GPL-3.0-or-later
#include "enclosure/kaiutinboxwindow.h"

#include "common/numbertext.h"
#include "common/twips.h"
#include "design/designmodel.h"
#include "enclosure/bandpassbox.h"
#include "enclosure/chartgeometry.h"
#include "enclosure/closedbox.h"
#include "enclosure/reflexbox.h"
#include "enclosure/responsechart.h"
#include "ui/picturebutton.h"
#include "ui/placement.h"
#include "ui/resultlabel.h"
#include "ui/windowlinks.h"
#include "ui/windowprint.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QWindow>
#include <algorithm>

#include <cmath>
#include <optional>
#include <utility>

using BoxCalculation::Outcome;

KaiutinboxWindow::KaiutinboxWindow(WindowLinks &windows)
    : FormWindow(QStringLiteral("kaiutinbox"), QStringLiteral("Kovra 2.0 - Laske kaiutinkotelo"),
                 8175, 7350, Border::FixedSingle)
    , m_windows(windows)
    , m_form(KaiutinboxForm::build(client()))
{
    QMenu *tiedosto = addMenu(QStringLiteral("tiedosto"), QStringLiteral("&Tiedosto"));
    QAction *simuloi = addMenuItem(tiedosto, QStringLiteral("simuloi"),
                                   QStringLiteral("&Simuloi…"));
    QAction *print = addMenuItem(tiedosto, QStringLiteral("print"), QStringLiteral("T&ulosta"));
    connect(simuloi, &QAction::triggered, this, [this] { m_windows.showSimulointi(); });
    // What the window shows of its results is the design's enclosure.
    connect(this, &FormWindow::projectDataChanged, this, &KaiutinboxWindow::publish);
    connect(print, &QAction::triggered, this,
            [this] { WindowPrint::printAfterDialog(this, client()); });

    // Each calculate button runs its own box's calculation. Each of the three clear buttons
    // empties only its own box's inputs. Command1 erases the chart and redraws the grid.
    connect(m_form.Suljettu, &QPushButton::clicked, this, &KaiutinboxWindow::computeClosed);
    connect(m_form.Refleksi, &QPushButton::clicked, this, &KaiutinboxWindow::computeReflex);
    connect(m_form.bandpas, &QPushButton::clicked, this, &KaiutinboxWindow::computeBandpass);
    connect(m_form.Styhjenna, &QPushButton::clicked, this, &KaiutinboxWindow::clearClosed);
    connect(m_form.Rtyhjenna, &QPushButton::clicked, this, &KaiutinboxWindow::clearReflex);
    connect(m_form.btyhjenna, &QPushButton::clicked, this, &KaiutinboxWindow::clearBandpass);
    connect(m_form.Command1, &QPushButton::clicked, this, &KaiutinboxWindow::clearChart);
    connect(m_form.Image1, &PictureButton::clicked, this, [this] { m_windows.showLaatikko(); });
    connect(m_form.Image2, &PictureButton::clicked, this, [this] { m_windows.showParametrit(); });

    // Another window of the program taking the focus, even after a detour
    // through another program, makes the next activation a return.
    const auto focusChanged = [this](QWindow *focused) {
        if (!focused)
            return;
        // Only this program's top-level widgets are compared with the newly focused window. A
        // focus window not found among them is ignored, and the flag stays as it is.
        const QWidgetList tops = QApplication::topLevelWidgets();
        for (const QWidget *top : tops) {
            if (top->windowHandle() == focused) {
                // A top-level window that is neither this window nor a child of it clears
                // m_keepOnReturn. A deactivation that went to a dialog or to another program then
                // no longer spares the typed inputs at the next activation.
                if (!isOwn(top))
                    m_keepOnReturn = false;
                return;
            }
        }
    };
    // The connection handle is kept so that the destructor can cut it explicitly.
    m_focusWatch = connect(qApp, &QGuiApplication::focusWindowChanged, this, focusChanged);
}

// Focus changes while the window is being torn down are none of its concern.
KaiutinboxWindow::~KaiutinboxWindow()
{
    // The lambda captures this. Base destructors tear down child widgets after this class's part
    // is gone, and a focus change emitted then would still reach isOwn and m_keepOnReturn.
    disconnect(m_focusWatch);
}

// This window itself or one of its dialogs and menus.
bool KaiutinboxWindow::isOwn(const QWidget *widget) const
{
    // Walks up the parent chain. A dialog or menu parented to this window counts as its own; an
    // unparented top-level window does not.
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (w == this)
            return true;
    }
    return false;
}

void KaiutinboxWindow::load()
{
    // With no main window to open over, the window keeps its position.
    if (QWidget *opener = m_windows.kovra2())
        centreOver(this, opener);
    // The grid and its 10 Hz and 100 Hz labels are in place before any curve can be drawn.
    ristikko();
    // The defaults of an activation are there before the first one, so that
    // a window not yet shown holds them too.
    activate();
    // Publishes the empty kept results, no designed box and a grid-only chart, so the design holds
    // this window's state from the start.
    publish();
    // "Kopioi suunnitteluun" of the driver parameters: the woofer's Vas, fs
    // and Qts into every box type's boxes, as typed.
    connect(&m_windows.design(), &Design::DesignModel::enclosureDriverOffered, this,
            [this](const QString &vas, const QString &fs, const QString &qts) {
                // Each value overwrites the same field in all three boxes. The Qtc, Dv, fl and S
                // inputs are left as they are.
                for (QLineEdit *box : {m_form.Svasarvo, m_form.Rvasarvo, m_form.bvasarvo})
                    box->setText(vas);
                for (QLineEdit *box : {m_form.Sfsarvo, m_form.Rfsarvo, m_form.bfsarvo})
                    box->setText(fs);
                for (QLineEdit *box : {m_form.Sqtsarvo, m_form.Rqtsarvo, m_form.bqtsarvo})
                    box->setText(qts);
            });
}

void KaiutinboxWindow::publish()
{
    // A chart of the grid alone shows nothing of the design.
    const QList<ResponseChart::Stroke> &strokes = m_form.Picture1->strokes();
    // Grid strokes alone, as after load or clearChart, count as no chart.
    const bool curves = std::any_of(strokes.begin(), strokes.end(),
                                    [](const ResponseChart::Stroke &s) { return !s.isGrid; });
    // The chart and its size stay empty unless a curve has been drawn. Otherwise the strokes go
    // with the size of the chart they were drawn on.
    Design::Enclosure enclosure{m_kept, m_designed, {}, {}};
    if (curves) {
        enclosure.chart = strokes;
        enclosure.chartSize = m_form.Picture1->size();
    }
    m_windows.design().setEnclosure(enclosure);
}

bool KaiutinboxWindow::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
        // A window manager may keep a new window from becoming active; the
        // defaults are there from the first showing all the same.
        if (!std::exchange(m_shown, true) && !m_keepRestored)
            activate();
        break;
    case QEvent::WindowDeactivate: {
        // The window now active is already known here; none when the user
        // has gone to another program.
        const QWidget *now = QApplication::activeWindow();
        // Going to one of this window's own dialogs, or to no window of this program, marks the
        // next activation as not a return. The focus watch clears that mark again if the user then
        // moves to another window of the program.
        m_keepOnReturn = !now || isOwn(now);
        break;
    }
    case QEvent::WindowActivate:
        // Both flags are reset as they are read, but && stops after the first operand. When
        // m_keepOnReturn was set, m_keepRestored stays set and still spares the inputs at the
        // following activation. Qtc and the S list go back to their defaults only when neither
        // flag is set.
        if (!std::exchange(m_keepOnReturn, false) && !std::exchange(m_keepRestored, false))
            activate();
        break;
    default: break;
    }
    return FormWindow::event(event);
}

// Each time the window becomes active: the Qtc default and the S list in the
// decimal style of the user's locale.
void KaiutinboxWindow::activate()
{
    // Example: in a locale whose decimal separator is a comma, "0.707" does not read as a number,
    // so the box gets "0,707". Under a point locale it keeps "0.707".
    const QString pointText = NumberText::general(ClosedBox::defaultQtc, QLocale::c()); // "0.707"
    const bool pointStyle = NumberText::isNumeric(pointText, QLocale());
    m_form.Sqtcarvo->setText(
        pointStyle ? pointText : QString(pointText).replace(QLatin1Char('.'), QLatin1Char(',')));
    // The list is cleared first so that repeated activations do not stack copies of the three
    // choices; index 0 selects 0.7.
    m_form.sarvo->clear();
    if (pointStyle)
        m_form.sarvo->addItems(
            {QStringLiteral("0.7"), QStringLiteral("0.6"), QStringLiteral("0.5")});
    else
        m_form.sarvo->addItems(
            {QStringLiteral("0,7"), QStringLiteral("0,6"), QStringLiteral("0,5")});
    m_form.sarvo->setCurrentIndex(0);
}

// Shows what a calculation came to; true when it computed results to keep
// and a curve to draw. A refusal keeps the results and the chart.
bool KaiutinboxWindow::showOutcome(Outcome outcome, const QString &text)
{
    m_form.tulos->setText(text);
    // Through the constructor's connection this publishes at once. Even a refused or undefined
    // outcome leaves the design in step, while the kept results and the curves are untouched on
    // that path.
    emit projectDataChanged();
    return outcome == Outcome::Computed;
}

void KaiutinboxWindow::computeClosed()
{
    const ClosedBox::Result result = ClosedBox::calculate({m_form.Svasarvo->text(),
                                                           m_form.Sqtsarvo->text(),
                                                           m_form.Sfsarvo->text(),
                                                           m_form.Sqtcarvo->text()},
                                                          QLocale());
    // On any outcome but Computed, the earlier kept results, designed box and chart stay as they
    // were.
    if (!showOutcome(result.outcome, result.text))
        return;
    m_kept.Sfctulos = result.Sfctulos;
    m_kept.Sf3tulos = result.Sf3tulos;
    // A closed box has only a volume, so vf, fb and dv stay empty. The driver texts are stored as
    // typed, not parsed.
    m_designed = Simulation::DesignedBox{BoxModel::BoxType::Closed,
                                         result.vb,
                                         QString(),
                                         QString(),
                                         QString(),
                                         m_form.Svasarvo->text(),
                                         m_form.Sfsarvo->text(),
                                         m_form.Sqtsarvo->text()};
    // Drawn only after m_kept is updated, because the curve and its caption read the kept fc and
    // f3.
    PiirraSuljettu();
    // This second emit publishes the new kept results, designed box and curve. showOutcome's emit
    // came too early to see them.
    emit projectDataChanged();
}

void KaiutinboxWindow::computeReflex()
{
    const ReflexBox::Result result = ReflexBox::calculate({m_form.Rvasarvo->text(),
                                                           m_form.Rqtsarvo->text(),
                                                           m_form.Rfsarvo->text(),
                                                           m_form.Rdvarvo->text()},
                                                          QLocale());
    if (!showOutcome(result.outcome, result.text))
        return;
    m_kept.Rfbtulos = result.Rfbtulos;
    m_kept.Rvbtulos = result.Rvbtulos;
    m_kept.Rf3tulos = result.Rf3tulos;
    m_kept.Rlvtulos = result.Rlvtulos;
    // Dv is kept as the typed text, so the kept port diameter is the one the length was computed
    // for.
    m_kept.Rdvtulos = m_form.Rdvarvo->text();
    m_designed = Simulation::DesignedBox{
        BoxModel::BoxType::Vented, result.Rvbtulos,        QString(),
        result.Rfbtulos,           m_form.Rdvarvo->text(), m_form.Rvasarvo->text(),
        m_form.Rfsarvo->text(),    m_form.Rqtsarvo->text()};
    piirrarefleksi();
    emit projectDataChanged();
}

void KaiutinboxWindow::computeBandpass()
{
    const BandpassBox::Result result = BandpassBox::calculate(
        {m_form.bvasarvo->text(), m_form.bqtsarvo->text(), m_form.bfsarvo->text(),
         m_form.fl->text(), m_form.bdvarvo->text(), m_form.sarvo->currentText()},
        QLocale());
    if (!showOutcome(result.outcome, result.text))
        return;
    m_kept.bfbtulos = result.bfbtulos;
    m_kept.bvrtulos = result.bvrtulos;
    m_kept.bvftulos = result.bvftulos;
    // The designer's curve takes Vr as the closed chamber and Vf as the
    // vented one; so does the simulator.
    m_designed = Simulation::DesignedBox{BoxModel::BoxType::Bandpass,
                                         result.bvrtulos,
                                         result.bvftulos,
                                         result.bfbtulos,
                                         m_form.bdvarvo->text(),
                                         m_form.bvasarvo->text(),
                                         m_form.bfsarvo->text(),
                                         m_form.bqtsarvo->text()};
    // Like the other draws, this follows the update of m_kept, whose fb, Vr and Vf feed the curve.
    piirrabandpass();
    emit projectDataChanged();
}

void KaiutinboxWindow::clearClosed()
{
    m_form.Svasarvo->clear();
    m_form.Sqtsarvo->clear();
    m_form.Sfsarvo->clear();
    // Unlike activate, this formats the default Qtc directly in the user's locale.
    m_form.Sqtcarvo->setText(NumberText::general(ClosedBox::defaultQtc, QLocale()));
}

void KaiutinboxWindow::clearReflex()
{
    m_form.Rvasarvo->clear();
    m_form.Rqtsarvo->clear();
    m_form.Rfsarvo->clear();
    m_form.Rdvarvo->clear();
}

// The wanted lower -3 dB frequency fl stays.
void KaiutinboxWindow::clearBandpass()
{
    m_form.bvasarvo->clear();
    m_form.bqtsarvo->clear();
    m_form.bfsarvo->clear();
    m_form.bdvarvo->clear();
    // Index 0 puts S back to 0.7, in whichever decimal style activate last filled the list with.
    m_form.sarvo->setCurrentIndex(0);
}

void KaiutinboxWindow::clearChart()
{
    // After the erase, the grid is redrawn. The emit then publishes a chart with no curves, which
    // the design receives as empty.
    m_form.Picture1->erase();
    ristikko();
    emit projectDataChanged();
}

void KaiutinboxWindow::ristikko()
{
    m_form.Picture1->ristikko();
    // The axis labels go to fixed positions and get their texts only here. adjustSize then fits
    // each label to its text.
    m_form.Label1->move(Twips::point(80, 3400));
    m_form.Label2->move(Twips::point(2500, 3400));
    m_form.Label1->setText(QStringLiteral("10Hz"));
    m_form.Label2->setText(QStringLiteral("100Hz"));
    m_form.Label1->adjustSize();
    m_form.Label2->adjustSize();
}

void KaiutinboxWindow::PiirraSuljettu()
{
    ristikko();
    // The level function takes Qtc as it now stands in its box and fc from the kept result text,
    // so the curve uses the rounded fc that was shown.
    m_form.Picture1->drawCurve(ClosedBox::level(m_form.Sqtcarvo->text(), m_kept.Sfctulos,
                                                QLocale()),
                               ChartGeometry::closedColour(),
                               m_form.Frame1->title()
                                   + QStringLiteral(", -3 dB %1 Hz").arg(m_kept.Sf3tulos));
}

void KaiutinboxWindow::piirrarefleksi()
{
    ristikko();
    // Vas, Qts and fs are read from the boxes now; Vb and fb come from the kept, rounded texts.
    m_form.Picture1->drawCurve(ReflexBox::level(m_form.Rvasarvo->text(), m_form.Rqtsarvo->text(),
                                                m_form.Rfsarvo->text(), m_kept.Rvbtulos,
                                                m_kept.Rfbtulos, QLocale()),
                               ChartGeometry::reflexColour(),
                               m_form.Frame3->title()
                                   + QStringLiteral(", -3 dB %1 Hz").arg(m_kept.Rf3tulos));
}

void KaiutinboxWindow::piirrabandpass()
{
    ristikko();
    // The caption carries the wanted fl as typed in its box, not a computed frequency.
    m_form.Picture1->drawCurve(BandpassBox::level(m_form.bvasarvo->text(), m_form.bqtsarvo->text(),
                                                  m_form.bfsarvo->text(), m_kept.bfbtulos,
                                                  m_kept.bvrtulos, m_kept.bvftulos, QLocale()),
                               ChartGeometry::bandpassColour(),
                               m_form.Frame4->title()
                                   + QStringLiteral(", alempi -3 dB %1 Hz").arg(m_form.fl->text()));
}

namespace {

const QString resultKey = QStringLiteral("result");
const QString keptKey = QStringLiteral("kept");
const QString chartKey = QStringLiteral("chart");
const QString designedKey = QStringLiteral("designed");

// The texts of the last box sized, by their names in the project.
QList<std::pair<QString, QString Simulation::DesignedBox::*>> designedFields()
{
    using D = Simulation::DesignedBox;
    // projectData and restoreProjectData iterate this same list, so each key written is the key
    // read back. The box type is stored apart from these texts.
    return {{QStringLiteral("vb"), &D::vb},   {QStringLiteral("vf"), &D::vf},
            {QStringLiteral("fb"), &D::fb},   {QStringLiteral("dv"), &D::dv},
            {QStringLiteral("vas"), &D::vas}, {QStringLiteral("fs"), &D::fs},
            {QStringLiteral("qts"), &D::qts}};
}

// The kept results by name, for the project.
QList<std::pair<QString, QString KaiutinboxWindow::KeptResults::*>> keptFields()
{
    using K = KaiutinboxWindow::KeptResults;
    // Saving and restoring both walk this list, so a field missing here is neither written nor
    // read.
    return {{QStringLiteral("Sfctulos"), &K::Sfctulos}, {QStringLiteral("Sf3tulos"), &K::Sf3tulos},
            {QStringLiteral("Rfbtulos"), &K::Rfbtulos}, {QStringLiteral("Rvbtulos"), &K::Rvbtulos},
            {QStringLiteral("Rf3tulos"), &K::Rf3tulos}, {QStringLiteral("Rlvtulos"), &K::Rlvtulos},
            {QStringLiteral("Rdvtulos"), &K::Rdvtulos}, {QStringLiteral("bfbtulos"), &K::bfbtulos},
            {QStringLiteral("bvrtulos"), &K::bvrtulos}, {QStringLiteral("bvftulos"), &K::bvftulos}};
}

QJsonObject strokeData(const ResponseChart::Stroke &stroke)
{
    QJsonArray lines;
    for (const QLineF &line : stroke.lines)
        lines << line.x1() << line.y1() << line.x2() << line.y2();
    return {{QStringLiteral("colour"), stroke.colour.name()},
            {QStringLiteral("width"), stroke.width},
            {QStringLiteral("grid"), stroke.isGrid},
            {QStringLiteral("caption"), stroke.caption},
            {QStringLiteral("lines"), lines}};
}

// A stroke from the project; none where any part of it is not as written,
// or lies far outside the chart.
std::optional<ResponseChart::Stroke> strokeFrom(const QJsonValue &value)
{
    const QJsonObject o = value.toObject();
    ResponseChart::Stroke stroke;
    stroke.colour = QColor::fromString(o.value(QStringLiteral("colour")).toString());
    // A missing or non-numeric width reads as -1, which the range check below refuses.
    stroke.width = o.value(QStringLiteral("width")).toDouble(-1);
    stroke.isGrid = o.value(QStringLiteral("grid")).toBool();
    stroke.caption = o.value(QStringLiteral("caption")).toString();
    const QJsonArray lines = o.value(QStringLiteral("lines")).toArray();
    // The cap of 4096 numbers allows at most 1024 lines per stroke.
    if (!stroke.colour.isValid() || !(stroke.width > 0 && stroke.width <= 10)
        || lines.size() % 4 != 0 || lines.size() > 4096)
        return std::nullopt;
    constexpr double reach = 10000;
    for (qsizetype i = 0; i < lines.size(); i += 4) {
        double p[4];
        for (int j = 0; j < 4; ++j) {
            const QJsonValue v = lines.at(i + j);
            p[j] = v.toDouble();
            if (!v.isDouble() || !(std::fabs(p[j]) <= reach))
                return std::nullopt;
        }
        stroke.lines.append(QLineF(p[0], p[1], p[2], p[3]));
    }
    return stroke;
}

} // namespace

QJsonObject KaiutinboxWindow::projectData() const
{
    // The result, kept and designed texts and the curve captions all go through NumberText's
    // portable conversion with the user's locale. restoreProjectData applies the matching
    // fromPortable calls.
    const QLocale locale;
    QJsonObject data = FormWindow::projectData();
    data.insert(resultKey, NumberText::toPortableInText(m_form.tulos->text(), locale));
    QJsonObject kept;
    for (const auto &[name, field] : keptFields())
        kept.insert(name, NumberText::toPortable(m_kept.*field, locale));
    data.insert(keptKey, kept);
    if (m_designed) {
        // The box type is stored as its enum's integer value. On restore only values from Closed
        // to Bandpass are accepted.
        QJsonObject designed{{QStringLiteral("type"), int(m_designed->type)}};
        for (const auto &[name, field] : designedFields())
            designed.insert(name, NumberText::toPortable((*m_designed).*field, locale));
        data.insert(designedKey, designed);
    }
    QJsonArray chart;
    // Each stroke is taken by value, so converting its caption leaves the chart's own stroke
    // untouched.
    for (ResponseChart::Stroke stroke : m_form.Picture1->strokes()) {
        stroke.caption = NumberText::toPortableInText(stroke.caption, locale);
        chart.append(strokeData(stroke));
    }
    data.insert(chartKey, chart);
    return data;
}

void KaiutinboxWindow::restoreProjectData(const QJsonObject &data)
{
    FormWindow::restoreProjectData(data);
    const QLocale locale;
    // Spares the restored inputs from the defaults that the first Show or activation would
    // otherwise write.
    m_keepRestored = true;
    // A missing or non-string result leaves the label's current text.
    if (data.value(resultKey).isString())
        m_form.tulos->setText(
            NumberText::fromPortableInText(data.value(resultKey).toString(), locale));
    const QJsonObject kept = data.value(keptKey).toObject();
    for (const auto &[name, field] : keptFields()) {
        // A name absent from the project, or not a string there, leaves the current kept value, so
        // a partial project overwrites only what it holds.
        if (kept.value(name).isString())
            m_kept.*field = NumberText::fromPortable(kept.value(name).toString(), locale);
    }
    // The designed box is dropped first, so a project without a valid type leaves the simulator no
    // box from before.
    m_designed.reset();
    const QJsonObject designed = data.value(designedKey).toObject();
    const int type = designed.value(QStringLiteral("type")).toInt(-1);
    // Any type outside the Closed to Bandpass range leaves no designed box. That includes the -1
    // given for a missing type.
    if (type >= int(BoxModel::BoxType::Closed) && type <= int(BoxModel::BoxType::Bandpass)) {
        Simulation::DesignedBox box;
        box.type = BoxModel::BoxType(type);
        for (const auto &[name, field] : designedFields())
            box.*field = NumberText::fromPortable(designed.value(name).toString(), locale);
        m_designed = box;
    }
    if (data.value(chartKey).isArray()) {
        QList<ResponseChart::Stroke> strokes;
        const QJsonArray chart = data.value(chartKey).toArray();
        int curves = 0;
        for (const QJsonValue &value : chart) {
            const std::optional<ResponseChart::Stroke> stroke = strokeFrom(value);
            // Strokes that strokeFrom refuses are skipped one by one; the rest still load.
            if (!stroke)
                continue;
            // Only curves count toward maxCurves. The first curve over the limit ends the reading,
            // so strokes after it, grid strokes included, are dropped.
            if (!stroke->isGrid && ++curves > ResponseChart::maxCurves)
                break;
            strokes.append(*stroke);
            strokes.last().caption = NumberText::fromPortableInText(stroke->caption, locale);
        }
        // Without a chart array the chart keeps what it shows. With one, even an empty one, the
        // read strokes replace it.
        m_form.Picture1->setStrokes(strokes);
    }
    // Publishing last passes the restored kept results, designed box and chart to the design.
    publish();
}
