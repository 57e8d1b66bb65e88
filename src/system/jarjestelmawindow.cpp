// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/jarjestelmawindow.h"

#include "common/decibels.h"
#include "common/dialogfolder.h"
#include "common/numbertext.h"
#include "common/pi.h"
#include "design/way.h"
#include "response/responsecurves.h"
#include "ui/controls.h"
#include "ui/curvepalette.h"
#include "ui/placement.h"
#include "ui/resultlabel.h"
#include "ui/windowlinks.h"
#include "ui/windowprint.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

namespace {

using Complex = std::complex<double>;
using Measurement::Kind;

using Kovra::pi;
// The largest measurement file read, in bytes.
constexpr qint64 largestFile = 50LL * 1024 * 1024;
// Points of the charts between 20 Hz and 20 kHz.
constexpr int chartPoints = 400;

// The project's keys of the four files, [way][0 response, 1 impedance],
// the names of their boxes.
const QString fileKeys[2][2] = {{QStringLiteral("bassofrd"), QStringLiteral("bassozma")},
                                {QStringLiteral("diskanttifrd"), QStringLiteral("diskanttizma")}};

// The window's two columns, by index: the bass way, then the treble way.
const QString wayNames[2] = {wayName(Way::Bass), wayName(Way::Treble)};
// Each way's colour follows `wayNames`: index 0 (bass) is blue and index 1 (treble) is red, the
// same index used for the columns, `m_files` and `m_prepared`.
const QColor wayColours[2] = {CurvePalette::blue(), CurvePalette::red()};
const QColor sumColour = CurvePalette::black();
// Used for both `m_levelReference` and `m_impedanceReference` while "vertaa" is checked.
// `addSplit` draws its continued parts pale and dashed so they are not mistaken for this grey.
const QColor referenceColour = CurvePalette::previousGrey();

// A Qt dialog filter: the first entry is the one selected at first, and the second lets any file
// be picked, whatever its suffix.
QString responseFilter()
{
    return QStringLiteral("Taajuusvaste (*.frd *.txt);;Kaikki tiedostot (*)");
}

QString impedanceFilter()
{
    return QStringLiteral("Impedanssi (*.zma *.zda *.txt);;Kaikki tiedostot (*)");
}

using Decibels::levels;

// The plotted magnitudes. A non-finite modulus, such as that of a complex value holding an
// infinity or NaN, becomes NaN so that the plot leaves a gap there.
QVector<double> magnitudes(const QVector<Complex> &values)
{
    QVector<double> out;
    out.reserve(values.size());
    for (const Complex &v : values) {
        const double m = std::abs(v);
        out.append(std::isfinite(m) ? m : qQNaN());
    }
    return out;
}

// Phases in degrees, -180 to 180; a wrap leaves a gap instead of a
// vertical line across the chart.
QVector<double> phases(const QVector<Complex> &values)
{
    QVector<double> out;
    out.reserve(values.size());
    for (const Complex &v : values) {
        // Traced: if the previous value is 170 and this one is -175, the difference of 345 exceeds
        // 180, so NaN is appended in place of -175. The next sample sees a non-finite last value
        // and is appended as it is.
        const double p = std::arg(v) * 180.0 / pi;
        if (!out.isEmpty() && std::isfinite(out.last()) && std::abs(p - out.last()) > 180.0)
            out.append(qQNaN());
        else
            out.append(std::isfinite(std::abs(v)) ? p : qQNaN());
    }
    return out;
}

// The dashes of a curve continued beyond its file's range.
QVector<qreal> continuedDashes()
{
    // The dash pattern handed to the continued part's `dashes`; the own part keeps the default
    // solid line.
    return {3.0, 2.0};
}

// A curve split into its own part and the part continued beyond a file's
// range, each NaN where the other is drawn; the continued part is drawn
// lighter and dashed. The legend names the own part `name` and the continued part
// `curve` (jatkettu): what the own part's name adds of its source ("min.
// vaihe", the box) is not repeated, so that the legend's column holds both.
void addSplit(QVector<ResponsePlot::Line> &lines, const QString &curve, const QString &name,
              const QColor &colour, const QVector<double> &values, const QVector<bool> &extended)
{
    // Worked case: extended = [T,F,F,F,T] gives own = [NaN,v1,v2,v3,NaN] and beyond =
    // [v0,v1,NaN,v3,v4]. The shared v1 and v3 join the dashed ends to the solid middle.
    QVector<double> own = values;
    QVector<double> beyond(values.size(), qQNaN());
    bool any = false;
    // Bounded by both sizes: samples past the end of `extended` are never marked, so they stay in
    // the own part.
    for (qsizetype i = 0; i < values.size() && i < extended.size(); ++i) {
        if (!extended[i])
            continue;
        any = true;
        beyond[i] = values[i];
        // Joined to the neighbouring sample of the own part.
        if (i > 0 && !extended[i - 1])
            beyond[i - 1] = values[i - 1];
        if (i + 1 < values.size() && !extended[i + 1])
            beyond[i + 1] = values[i + 1];
        own[i] = qQNaN();
    }
    // The own part is always added, even when every sample was continued and it is all NaN, so the
    // legend always names the curve.
    lines.append({name, colour, own});
    if (!any)
        return;
    // Halfway to white, so that black turns grey too, and dashed, so that
    // it is not taken for the grey reference of the previous sum.
    const QColor pale((colour.red() + 255) / 2, (colour.green() + 255) / 2,
                      (colour.blue() + 255) / 2);
    ResponsePlot::Line continued(curve + QStringLiteral(" (jatkettu)"), pale, beyond);
    continued.dashes = continuedDashes();
    lines.append(continued);
}

// A 50 dB window in 10 dB steps whose top is the first multiple of 10 at least 3 dB above the
// highest finite value. Traced: a highest of 92 gives ceil(9.5)·10 = 100, so the window is 50 to
// 100. A highest of 97.5 gives ceil(10.05)·10 = 110, so it is 60 to 110.
ResponsePlot::Scale levelScale(const QVector<ResponsePlot::Line> &lines)
{
    double highest = -qInf();
    for (const ResponsePlot::Line &line : lines)
        for (double v : line.values)
            if (std::isfinite(v))
                highest = std::max(highest, v);
    // No finite value on any line (no curves, or all NaN): a fixed 50 to 100 dB window.
    if (!std::isfinite(highest))
        return {50.0, 100.0, 10.0};
    const double top = std::ceil((highest + 3.0) / 10.0) * 10.0;
    return {top - 50.0, top, 10.0};
}

} // namespace

JarjestelmaWindow::JarjestelmaWindow(WindowLinks &windows)
    : FormWindow(QStringLiteral("jarjestelma"), QStringLiteral("Kovra 2.0 - Järjestelmän vaste"),
                 14160, 9600, Border::FixedSingle)
    , m_windows(windows)
    , m_form(JarjestelmaForm::build(client()))
{
    // Two submenus, each with three actions; the loop index i becomes the `curve` argument of
    // `exportAsked`: 0 bass, 1 treble, 2 sum or system.
    QMenu *tiedosto = addMenu(QStringLiteral("tiedosto"), QStringLiteral("&Tiedosto"));
    QMenu *viefrd = tiedosto->addMenu(QStringLiteral("Vie FRD…"));
    viefrd->setObjectName(QStringLiteral("viefrd"));
    QMenu *viezma = tiedosto->addMenu(QStringLiteral("Vie ZMA…"));
    viezma->setObjectName(QStringLiteral("viezma"));
    const QString frdNames[3] = {QStringLiteral("basso"), QStringLiteral("diskantti"),
                                 QStringLiteral("summa")};
    const QString frdCaptions[3] = {QStringLiteral("&Basso"), QStringLiteral("&Diskantti"),
                                    QStringLiteral("&Summa")};
    const QString zmaNames[3] = {QStringLiteral("basso"), QStringLiteral("diskantti"),
                                 QStringLiteral("jarjestelma")};
    const QString zmaCaptions[3] = {QStringLiteral("&Basso"), QStringLiteral("&Diskantti"),
                                    QStringLiteral("&Järjestelmä")};
    for (int i = 0; i < 3; ++i) {
        // Object names join the submenu's name and the curve's, e.g. "viefrdsumma" or
        // "viezmajarjestelma".
        QAction *frd = addMenuItem(viefrd, QStringLiteral("viefrd") + frdNames[i], frdCaptions[i]);
        // i is captured by value, so each action keeps its own curve index after the loop ends.
        connect(frd, &QAction::triggered, this, [this, i] { exportAsked(Kind::Response, i); });
        QAction *zma = addMenuItem(viezma, QStringLiteral("viezma") + zmaNames[i], zmaCaptions[i]);
        connect(zma, &QAction::triggered, this, [this, i] { exportAsked(Kind::Impedance, i); });
    }
    tiedosto->addSeparator();
    QAction *print = addMenuItem(tiedosto, QStringLiteral("print"), QStringLiteral("T&ulosta"));
    connect(print, &QAction::triggered, this,
            [this] { WindowPrint::printAfterDialog(this, client()); });

    const QList<QWidget *> order = m_form.keyboardOrder();
    Controls::setKeyboardOrder(order);

    connect(m_form.laske, &QPushButton::clicked, this, &JarjestelmaWindow::compute);
    // The same wiring for both ways. The lambdas capture `c`, a pointer into `m_form`, which lives
    // as long as the window.
    for (const JarjestelmaWayControls *c : {&m_form.basso, &m_form.diskantti}) {
        for (QLineEdit *box : c->boxes())
            connect(box, &QLineEdit::returnPressed, m_form.laske, &QPushButton::click);
        connect(c->frdChoose, &QPushButton::clicked, this,
                [this, c] { chooseFile(c->frd, Kind::Response); });
        connect(c->zmaChoose, &QPushButton::clicked, this,
                [this, c] { chooseFile(c->zma, Kind::Impedance); });
        // These two check boxes take effect at once, with no Laske press needed.
        for (QCheckBox *box : {c->napa, c->korjaus})
            connect(box, &QCheckBox::toggled, this, &JarjestelmaWindow::compute);
    }
    // Only the bass way's `kotelo` is connected; `wayInput` reads a way's `kotelo` only where it
    // is non-null.
    connect(m_form.basso.kotelo, &QCheckBox::toggled, this, &JarjestelmaWindow::boxModelToggled);
    connect(m_form.jatka, &QCheckBox::toggled, this, &JarjestelmaWindow::compute);
    // Unchecking drops both reference curves and redraws at once. Checking does nothing by itself:
    // the next `compute` takes the result then shown as the reference.
    connect(m_form.vertaa, &QCheckBox::toggled, this, [this](bool on) {
        if (!on) {
            m_levelReference.clear();
            m_impedanceReference.clear();
            draw();
        }
    });
    // The values at the typed frequency follow the box both on Return and when editing ends, e.g.
    // on leaving the box.
    connect(m_form.taajuus, &QLineEdit::returnPressed, this, &JarjestelmaWindow::showValues);
    connect(m_form.taajuus, &QLineEdit::editingFinished, this, &JarjestelmaWindow::showValues);

    m_form.vastekuva->setEmptyText(QStringLiteral("Ei käyriä: anna kaiuttimien tiedostot tai "
                                                  "mallit ja paina Laske."));
    // The phase chart keeps a fixed range, because `phases` always yields -180 to 180. The
    // impedance scale set here holds only until the first `draw` replaces it.
    m_form.vaihekuva->setScale({-180.0, 180.0, 90.0});
    m_form.impedanssikuva->setScale({0.0, 20.0, 4.0});
}

void JarjestelmaWindow::load()
{
    // Centred over the main window when there is one; otherwise the window keeps its own
    // placement.
    if (QWidget *opener = m_windows.kovra2())
        centreOver(this, opener);
    m_form.taajuus->setText(QStringLiteral("1000"));
    // The design as it is, then as it changes.
    Design::DesignModel &design = m_windows.design();
    // Set directly rather than through `setBox`, so no computation runs before the sections are
    // known. The single first computation comes from `designChanged` on the next line.
    m_box = design.speaker().box;
    designChanged(Design::Aspect::Crossover);
    // Connected only after the initial pull, so later crossover and box changes of the design
    // recompute the window by themselves.
    connect(&design, &Design::DesignModel::changed, this, &JarjestelmaWindow::designChanged);
}

void JarjestelmaWindow::setSections(const Sections &sections)
{
    // Replaces all four parts at once; a way whose optional is empty is drawn without that
    // section.
    m_sections = sections;
    compute();
}

void JarjestelmaWindow::setBox(const std::optional<BoxModel::Inputs> &box)
{
    m_box = box;
    // A box that arrives while `boxModelToggled` is emitting `boxWanted` is only stored:
    // `boxModelToggled` computes once itself when the signal returns.
    if (m_form.basso.kotelo->isChecked() && !m_askingForBox)
        compute();
}

// The box model takes the place of the bass driver's model: its boxes are
// not used while it is checked.
void JarjestelmaWindow::boxModelToggled(bool on)
{
    const JarjestelmaWayControls &c = m_form.basso;
    // The driver-model boxes the box model stands in for are disabled while it is checked and
    // enabled again when it is unchecked.
    for (QWidget *box : {c.re, c.fs, c.qes, c.qms, c.le, c.sensitivity})
        box->setEnabled(!on);
    if (on) {
        // The flag brackets the emit so that a `setBox` called from a slot connected to
        // `boxWanted` does not compute a second time.
        m_askingForBox = true;
        emit boxWanted();
        m_askingForBox = false;
    }
    compute();
}

void JarjestelmaWindow::setFileChooser(FileChooser chooser)
{
    // With no chooser set, the Qt file dialogs are used.
    m_chooser = std::move(chooser);
}

const Measurement::Data *JarjestelmaWindow::measurement(int way, Kind kind) const
{
    // Index 0 is the response, 1 the impedance. The pointer refers to the stored optional and
    // stays valid only until `loadFiles` or `restoreProjectData` replaces it.
    const Loaded &l = m_files[way][kind == Kind::Response ? 0 : 1];
    return l.data ? &*l.data : nullptr;
}

void JarjestelmaWindow::chooseFile(QLineEdit *box, Kind kind)
{
    const QString title = kind == Kind::Response ? QStringLiteral("Avaa taajuusvaste")
                                                 : QStringLiteral("Avaa impedanssi");
    const QString filter = kind == Kind::Response ? responseFilter() : impedanceFilter();
    const QString folder = DialogFolder::start(DialogFolder::Kind::Measurements);
    // `false` tells the chooser this is an open dialog; an empty path means cancel and leaves the
    // box unchanged.
    const QString path = m_chooser ? m_chooser(false, title, folder, filter)
                                   : QFileDialog::getOpenFileName(this, title, folder, filter);
    if (path.isEmpty())
        return;
    DialogFolder::remember(path, DialogFolder::Kind::Measurements);
    // Only the path is set here; `compute` reads the file through `loadFiles`.
    box->setText(path);
    compute();
}

void JarjestelmaWindow::loadFiles(int way, QStringList &messages)
{
    const JarjestelmaWayControls &c = way == 0 ? m_form.basso : m_form.diskantti;
    const QLineEdit *boxes[2] = {c.frd, c.zma};
    for (int k = 0; k < 2; ++k) {
        // `loaded` is a reference, so every change below updates the window's stored file
        // directly.
        Loaded &loaded = m_files[way][k];
        const QString path = boxes[k]->text().trimmed();
        if (path.isEmpty()) {
            // Project data is signalled only if a measurement was actually dropped, not for a box
            // that was already empty.
            if (loaded.data)
                emit projectDataChanged();
            loaded = Loaded{};
            continue;
        }
        // The same path with data already loaded is not read again: a file changed on disk under
        // the same name keeps its earlier points.
        if (path == loaded.path && loaded.data)
            continue;
        const QString name = QFileInfo(path).fileName();
        QFile file(path);
        // On every failure below, `loaded` is left as it was, and the message tells why the new
        // file was not read.
        if (!file.open(QIODevice::ReadOnly)) {
            messages.append(
                QStringLiteral("Tiedostoa %1 ei voi avata: %2.").arg(name, file.errorString()));
            continue;
        }
        // The size is checked after opening but before `readAll`, so a file over 50 MiB is never
        // read into memory.
        if (file.size() > largestFile) {
            messages.append(QStringLiteral("Tiedosto %1 on liian suuri mittaukseksi.").arg(name));
            continue;
        }
        const Measurement::ReadResult r = Measurement::read(file.readAll(), name,
                                                            k == 0 ? Kind::Response
                                                                   : Kind::Impedance);
        // Notes, such as skipped rows or a rebuilt phase, are added even when reading fails, ahead
        // of its error.
        messages += r.notes;
        if (!r.data) {
            messages.append(r.error);
            continue;
        }
        loaded.path = path;
        loaded.data = r.data;
        // A file typed in and read is a measurement file used as much as
        // one chosen in the dialog.
        DialogFolder::noteUsed(path, DialogFolder::Kind::Measurements);
        emit projectDataChanged();
    }
}

SystemResponse::WayInput JarjestelmaWindow::wayInput(int way) const
{
    const JarjestelmaWayControls &c = way == 0 ? m_form.basso : m_form.diskantti;
    SystemResponse::WayInput in;
    // This order is the one `WayInput::texts` takes: level, delay, the model's six values, then
    // the two check boxes.
    in.texts = {c.taso->text(),      c.viive->text(),       c.re->text(), c.fs->text(),
                c.qes->text(),       c.qms->text(),         c.le->text(), c.sensitivity->text(),
                c.napa->isChecked(), c.korjaus->isChecked()};
    in.response = m_files[way][0].data;
    in.impedance = m_files[way][1].data;
    in.crossover = way == 0 ? m_sections.bass : m_sections.treble;
    in.series = m_sections.series[way];
    in.equalisation = m_sections.equalisation[way];
    // Only a way with a box-model check box takes the box; `fromBox` tells whether it replaces the
    // driver model.
    if (c.kotelo) {
        in.texts.fromBox = c.kotelo->isChecked();
        in.box = m_box;
    }
    in.continueFlat = m_form.jatka->isChecked();
    return in;
}

void JarjestelmaWindow::compute()
{
    // The reference is taken from the result shown before this computation, so the grey curves
    // show the state before the change. It is skipped while there is no result yet.
    if (m_form.vertaa->isChecked() && !m_result.frequencies.isEmpty()) {
        m_levelReference = {
            {QStringLiteral("Edellinen summa"), referenceColour, levels(m_result.sum)}};
        m_impedanceReference = {{QStringLiteral("Edellinen impedanssi"), referenceColour,
                                 magnitudes(m_result.impedance)}};
    }
    // Chart frequencies: 400 points between 20 Hz and 20 kHz.
    const QVector<double> f = Response::frequencies(chartPoints);
    SystemResponse::Way ways[2];
    QStringList lines[2];
    for (int w = 0; w < 2; ++w) {
        loadFiles(w, lines[w]);
        m_prepared[w] = SystemResponse::prepareWay(wayInput(w), f, QLocale());
        // A way with a problem leaves `ways[w]` default-constructed, and only its problem text is
        // shown in its column.
        if (m_prepared[w].problem.isEmpty())
            ways[w] = m_prepared[w].way;
        if (!m_prepared[w].problem.isEmpty())
            lines[w].append(m_prepared[w].problem);
        lines[w] += m_prepared[w].notes;
    }
    // The sum and impedance come from both ways, including a default way in place of one with a
    // problem.
    m_result = SystemResponse::compute(f, ways[0], ways[1]);
    // A null the tweeter's other polarity would fill is told in its column.
    const QString hint = SystemResponse::polarityHint(m_result, m_form.diskantti.napa->isChecked(),
                                                      QLocale());
    if (!hint.isEmpty())
        lines[1].append(hint);
    for (int w = 0; w < 2; ++w) {
        JarjestelmaWayControls &c = w == 0 ? m_form.basso : m_form.diskantti;
        // Each way's column shows, in order, its file messages, its problem, its notes and, for
        // the treble, the polarity hint.
        ResultLabel::showIn(c.status, lines[w].join(QLatin1Char('\n')));
        c.pad->setText(m_prepared[w].padText);
    }
    // `draw` needs both `m_result` and `m_prepared`. `showValues` and `publishLevels` read
    // `m_prepared`, so they follow it.
    draw();
    showValues();
    publishLevels();
    for (int w = 0; w < 2; ++w) {
        // The design gets each way's texts and loaded files with their paths, then the whole
        // system result.
        m_windows.design().setAcoustics(w == 0 ? Pictures::Side::LowPass : Pictures::Side::HighPass,
                                        {wayInput(w).texts, m_files[w][0].data, m_files[w][1].data,
                                         m_files[w][0].path, m_files[w][1].path});
    }
    m_windows.design().setSystem(m_result);
}

void JarjestelmaWindow::publishLevels()
{
    const QLocale locale;
    for (int w = 0; w < 2; ++w) {
        const JarjestelmaWayControls &c = w == 0 ? m_form.basso : m_form.diskantti;
        Design::Level level;
        // A way with a problem publishes a default `Level`.
        if (m_prepared[w].problem.isEmpty()) {
            const SystemResponse::Way &way = m_prepared[w].way;
            level.padSeries = way.pad.series;
            level.padParallel = way.pad.parallel;
            level.inverted = way.inverted;
            level.offsetMm = way.offsetMm;
            // An unparsable level box is published as 0 dB.
            level.padDecibels = NumberText::parse(c.taso->text(), locale).value_or(0.0);
        }
        m_windows.design().setLevel(w == 0 ? Pictures::Side::LowPass : Pictures::Side::HighPass,
                                    level);
    }
}

void JarjestelmaWindow::designChanged(Design::Aspect aspect)
{
    const Design::Speaker &speaker = m_windows.design().speaker();
    // A box change only updates the bass way's box. A crossover change rebuilds every section and
    // recomputes. Other aspects are ignored.
    if (aspect == Design::Aspect::Box) {
        setBox(speaker.box);
        return;
    }
    if (aspect != Design::Aspect::Crossover)
        return;
    const Design::Ways &design = speaker.crossover;
    Sections s;
    s.bass = design.lowPass;
    s.treble = design.highPass;
    s.series[0] = design.bass.series;
    s.series[1] = design.treble.series;
    s.equalisation[0] = design.bass.equalisation;
    s.equalisation[1] = design.treble.equalisation;
    setSections(s);
}

void JarjestelmaWindow::draw()
{
    const QVector<double> &f = m_result.frequencies;
    const SystemResponse::WayResult *ways[2] = {&m_result.bass, &m_result.treble};
    // Starting from the reference lines puts them first in the legend, and they count towards the
    // level scale.
    QVector<ResponsePlot::Line> level = m_levelReference;
    QVector<ResponsePlot::Line> phase;
    QVector<bool> eitherExtended(f.size(), false);
    for (int w = 0; w < 2; ++w) {
        const SystemResponse::PreparedWay &p = m_prepared[w];
        // A way with a problem adds no curves and marks no samples as extended.
        if (!p.problem.isEmpty())
            continue;
        const QString name = SystemResponse::legendName(wayNames[w], p);
        addSplit(level, wayNames[w], name, wayColours[w], levels(ways[w]->pressure), p.extended);
        addSplit(phase, wayNames[w], name, wayColours[w], phases(ways[w]->pressure), p.extended);
        // A sample of the sum is continued where either way was. E.g. if only the bass was
        // extended at some sample, the sum and impedance are dashed there too.
        for (qsizetype i = 0; i < eitherExtended.size() && i < p.extended.size(); ++i)
            eitherExtended[i] = eitherExtended[i] || p.extended[i];
    }
    const QString sum = QStringLiteral("Summa");
    addSplit(level, sum, sum, sumColour, levels(m_result.sum), eitherExtended);
    QVector<ResponsePlot::Line> impedance = m_impedanceReference;
    const QString ohms = QStringLiteral("Impedanssi");
    addSplit(impedance, ohms, ohms, sumColour, magnitudes(m_result.impedance), eitherExtended);
    const QString ohmsPhase = QStringLiteral("Impedanssin vaihe");
    addSplit(phase, ohmsPhase, ohmsPhase, CurvePalette::green(), phases(m_result.impedance),
             eitherExtended);

    // The scale is computed from every level line, the reference included, so the previous sum is
    // never cut off at the top.
    m_form.vastekuva->setScale(levelScale(level));
    m_form.vastekuva->setCurves(f, level);
    m_form.vaihekuva->setCurves(f, phase);
    // 0 to 20 ohms, or up to the next 10 above the highest value.
    m_form.impedanssikuva->setScale(ResponsePlot::impedanceScale(impedance, 20.0, 10.0));
    m_form.impedanssikuva->setCurves(f, impedance);

    ResultLabel::showIn(m_form.rajat,
                        SystemResponse::limitLines(m_result, QLocale()).join(QLatin1Char('\n')));
    // The same summary, including the limits text, describes both charts to assistive tools.
    const QString summary = QStringLiteral("20 Hz - 20 kHz. ") + m_form.rajat->text();
    m_form.vastekuva->setAccessibleDescription(summary);
    m_form.impedanssikuva->setAccessibleDescription(summary);
}

void JarjestelmaWindow::showValues()
{
    const std::optional<double> hertz = NumberText::parse(m_form.taajuus->text().trimmed(),
                                                          QLocale());
    QString text;
    // Zero, negative, non-finite or unparsable text gives the prompt instead of values.
    if (!hertz || !std::isfinite(*hertz) || *hertz <= 0.0) {
        text = QStringLiteral("Anna taajuus hertseinä.");
    } else {
        // Each valid way is prepared again at this one frequency rather than read off the 400
        // chart points, so the values are exact at the typed frequency.
        const QVector<double> at = {*hertz};
        SystemResponse::Way ways[2];
        for (int w = 0; w < 2; ++w) {
            // The problem check uses the last `compute`, so a way that failed there is left out
            // here too.
            if (!m_prepared[w].problem.isEmpty())
                continue;
            ways[w] = SystemResponse::prepareWay(wayInput(w), at, QLocale()).way;
        }
        text = SystemResponse::valueLines(SystemResponse::compute(at, ways[0], ways[1]), QLocale())
                   .join(QLatin1Char('\n'));
    }
    ResultLabel::showIn(m_form.arvot, text);
}

void JarjestelmaWindow::exportAsked(Kind kind, int curve)
{
    const QString title = kind == Kind::Response ? QStringLiteral("Vie FRD")
                                                 : QStringLiteral("Vie ZMA");
    const QString filter = kind == Kind::Response
                               ? QStringLiteral("Taajuusvaste (*.frd);;Kaikki tiedostot (*)")
                               : QStringLiteral("Impedanssi (*.zma);;Kaikki tiedostot (*)");
    const QString folder = DialogFolder::start(DialogFolder::Kind::Measurements);
    // `true` makes the chooser a save dialog.
    QString path = m_chooser ? m_chooser(true, title, folder, filter)
                             : QFileDialog::getSaveFileName(this, title, folder, filter);
    if (path.isEmpty())
        return;
    DialogFolder::remember(path, DialogFolder::Kind::Measurements);
    // A suffix is added only when there is none: "basso" becomes "basso.frd", while "basso.txt" is
    // kept as typed.
    if (QFileInfo(path).suffix().isEmpty())
        path += kind == Kind::Response ? QStringLiteral(".frd") : QStringLiteral(".zma");
    if (!exportCurve(kind, curve, path)) {
        // The failure text replaces the limits in `rajat` until the next `draw`.
        ResultLabel::showIn(m_form.rajat, QStringLiteral("Tiedostoa %1 ei voitu kirjoittaa.")
                                              .arg(QFileInfo(path).fileName()));
    }
}

bool JarjestelmaWindow::exportCurve(Kind kind, int curve, const QString &path)
{
    // Export points run from 10 Hz to 40 kHz, 48 per octave, independent of the chart's 400
    // points.
    const QVector<double> f = Measurement::exportFrequencies();
    SystemResponse::Way ways[2];
    for (int w = 0; w < 2; ++w) {
        if (m_prepared[w].problem.isEmpty())
            ways[w] = SystemResponse::prepareWay(wayInput(w), f, QLocale()).way;
    }
    const SystemResponse::Result r = SystemResponse::compute(f, ways[0], ways[1]);
    QVector<Complex> values;
    QString name;
    if (kind == Kind::Response) {
        // Curve 2 selects the summed pressure or the system impedance; 0 and 1 select a way's own
        // pressure, or the impedance at that way's input.
        values = curve == 0 ? r.bass.pressure : curve == 1 ? r.treble.pressure : r.sum;
        name = curve == 2 ? QStringLiteral("Summa") : wayNames[curve];
    } else {
        values = curve == 0 ? r.bass.input : curve == 1 ? r.treble.input : r.impedance;
        name = curve == 2 ? QStringLiteral("Järjestelmän impedanssi") : wayNames[curve];
    }
    const Measurement::Data data = Measurement::fromComplex(kind, f, values);
    // `fromComplex` drops zero and non-finite points, so a curve with none left writes no file.
    if (data.frequencies.isEmpty())
        return false;
    // `QSaveFile` writes to a temporary file; the target is replaced only when `commit` succeeds.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(Measurement::write(data, QStringLiteral("Järjestelmän vaste: ") + name));
    return file.commit();
}

QJsonObject JarjestelmaWindow::projectData() const
{
    QJsonObject data = FormWindow::projectData();
    QJsonObject measurements;
    for (int w = 0; w < 2; ++w) {
        for (int k = 0; k < 2; ++k) {
            const Loaded &loaded = m_files[w][k];
            QJsonObject file;
            if (loaded.data) {
                const Measurement::Data &d = *loaded.data;
                QJsonArray points;
                for (qsizetype i = 0; i < d.frequencies.size(); ++i)
                    points.append(QJsonArray{d.frequencies[i], d.magnitudes[i], d.phases[i]});
                file.insert(QStringLiteral("path"), loaded.path);
                file.insert(QStringLiteral("phaseRebuilt"), d.phaseRebuilt);
                file.insert(QStringLiteral("points"), points);
            }
            // All four keys are always written; a file not loaded is stored as {}.
            measurements.insert(fileKeys[w][k], file);
        }
    }
    data.insert(QStringLiteral("measurements"), measurements);
    return data;
}

void JarjestelmaWindow::restoreProjectData(const QJsonObject &data)
{
    // The form's boxes are restored first, then the measurements; `compute` comes last, after
    // both.
    FormWindow::restoreProjectData(data);
    const QJsonObject measurements = data.value(QStringLiteral("measurements")).toObject();
    for (int w = 0; w < 2; ++w) {
        for (int k = 0; k < 2; ++k) {
            const QJsonObject file = measurements.value(fileKeys[w][k]).toObject();
            const QJsonArray points = file.value(QStringLiteral("points")).toArray();
            Measurement::Data d;
            d.kind = k == 0 ? Kind::Response : Kind::Impedance;
            d.phaseRebuilt = file.value(QStringLiteral("phaseRebuilt")).toBool();
            bool usable = true;
            for (const QJsonValue &point : points) {
                const QJsonArray p = point.toArray();
                // `at` past the array's end gives an undefined value, which reads as NaN, so a
                // short point fails the checks below.
                const double f = p.at(0).toDouble(qQNaN());
                const double m = p.at(1).toDouble(qQNaN());
                const double phase = p.at(2).toDouble(qQNaN());
                // A single bad point drops the whole file. E.g. [20, "x", 0], a zero-ohm impedance
                // or a frequency not above the previous one leaves this measurement unrestored.
                if (p.size() != 3 || !(f > 0.0) || !std::isfinite(f) || !std::isfinite(m)
                    || !std::isfinite(phase) || (k == 1 && !(m > 0.0))
                    || (!d.frequencies.isEmpty() && !(f > d.frequencies.last()))) {
                    usable = false;
                    break;
                }
                d.frequencies.append(f);
                d.magnitudes.append(m);
                d.phases.append(phase);
            }
            if (!usable || d.frequencies.size() < Measurement::fewestRows)
                continue;
            // A stored file that is unusable or too short leaves `m_files[w][k]` as it was.
            m_files[w][k].path = file.value(QStringLiteral("path")).toString();
            m_files[w][k].data = d;
        }
    }
    // When a box holds the same text as its stored path, `loadFiles` keeps these restored points
    // and does not read the file again.
    compute();
}
