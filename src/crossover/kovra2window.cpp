// SPDX-License-Identifier: GPL-3.0-or-later
#include "crossover/kovra2window.h"

#include "common/inputcheck.h"
#include "common/numbertext.h"
#include "common/twips.h"
#include "crossover/circuitdescription.h"
#include "crossover/circuitpicture.h"
#include "crossover/compensationpanels.h"
#include "crossover/optioninterlocks.h"
#include "design/designmodel.h"
#include "formulas/selectiontable.h"
#include "images/pictures.h"
#include "ui/controls.h"
#include "ui/picturebutton.h"
#include "ui/resultlabel.h"
#include "ui/windowlinks.h"
#include "ui/windowprint.h"

#include <QAction>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QUndoStack>

Kovra2Window::Kovra2Window(WindowLinks &windows)
    : FormWindow(QStringLiteral("Kovra2"), QStringLiteral("Kovra 2.0"), 9750, 6675,
                 Border::FixedSingle)
    , m_windows(windows)
{
    QMenu *tiedosto = addMenu(QStringLiteral("tiedosto"), QStringLiteral("&Tiedosto"));
    addProjectItems(tiedosto);
    QAction *print = addMenuItem(tiedosto, QStringLiteral("print"), QStringLiteral("T&ulosta"));
    QAction *rakennusohje = addMenuItem(tiedosto, QStringLiteral("rakennusohje"),
                                        QStringLiteral("Tulosta &rakennusohje…"));
    QAction *viiva = tiedosto->addSeparator();
    viiva->setObjectName(QStringLiteral("viiva"));
    QAction *lopeta = addMenuItem(tiedosto, QStringLiteral("lopeta"), QStringLiteral("&Lopeta"));
    // Undo and redo of the design, across the windows. While a text box
    // has the focus, its own Ctrl+Z undoes the typing.
    QMenu *muokkaa = addMenu(QStringLiteral("muokkaa"), QStringLiteral("&Muokkaa"));
    QAction *kumoa = addMenuItem(muokkaa, QStringLiteral("kumoa"), QStringLiteral("&Kumoa"));
    QAction *teeuudelleen = addMenuItem(muokkaa, QStringLiteral("teeuudelleen"),
                                        QStringLiteral("&Tee uudelleen"));
    kumoa->setShortcut(QKeySequence::Undo);
    teeuudelleen->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    QUndoStack &history = m_windows.history();
    kumoa->setEnabled(history.canUndo());
    teeuudelleen->setEnabled(history.canRedo());
    connect(&history, &QUndoStack::canUndoChanged, kumoa, &QAction::setEnabled);
    connect(&history, &QUndoStack::canRedoChanged, teeuudelleen, &QAction::setEnabled);
    connect(kumoa, &QAction::triggered, this, [this] { m_windows.undo(); });
    connect(teeuudelleen, &QAction::triggered, this, [this] { m_windows.redo(); });
    QMenu *nayta = addMenu(QStringLiteral("nayta"), QStringLiteral("&Näytä"));
    QAction *suodinvaste = addMenuItem(nayta, QStringLiteral("suodinvaste"),
                                       QStringLiteral("Suotimen &vaste"));
    QAction *kotelosimulointi = addMenuItem(nayta, QStringLiteral("kotelosimulointi"),
                                            QStringLiteral("&Kotelon simulointi"));
    QAction *osaluettelo = addMenuItem(nayta, QStringLiteral("osaluettelo"),
                                       QStringLiteral("&Osaluettelo"));
    QAction *jarjestelmavaste = addMenuItem(nayta, QStringLiteral("jarjestelmavaste"),
                                            QStringLiteral("&Järjestelmän vaste"));
    QMenu *ohje = addMenu(QStringLiteral("ohje"), QStringLiteral("&Ohje"));
    QAction *tietoja = addMenuItem(ohje, QStringLiteral("Tietoja"),
                                   QStringLiteral("&Tietoja Kovrasta..."));

    connect(print, &QAction::triggered, this, [this] { WindowPrint::printAtOnce(this, client()); });
    connect(rakennusohje, &QAction::triggered, this, [this] { m_windows.printBuildSheet(); });
    connect(lopeta, &QAction::triggered, this, [this] { m_windows.quit(); });
    connect(tietoja, &QAction::triggered, this, [this] { m_windows.showKovratieto(); });
    connect(suodinvaste, &QAction::triggered, this, [this] { m_windows.showVaste(); });
    connect(kotelosimulointi, &QAction::triggered, this, [this] { m_windows.showSimulointi(); });
    connect(osaluettelo, &QAction::triggered, this, [this] { m_windows.showOsaluettelo(); });
    connect(jarjestelmavaste, &QAction::triggered, this, [this] { m_windows.showJarjestelma(); });

    m_image1 = new PictureButton(QStringLiteral("Image1"), &Pictures::buttonMitoitus,
                                 Twips::rect(120, 120, 1215, 495),
                                 QStringLiteral("Kaiutinkotelon laskentaohjelma"), client());
    connect(m_image1, &PictureButton::pressed, this, [this] { m_windows.showKaiutinbox(); });

    m_form = CrossoverForm::build(client());
    m_picture = std::make_unique<CircuitPicture>(m_form.suodin);
    // The diagrams do not tell the filter type, so its name follows the
    // type options too.
    m_picture->setNamer([this](const QString &key) {
        using SelectionTable::FilterType;
        const FilterType type = m_form.option2->isChecked()   ? FilterType::Bessel
                                : m_form.option3->isChecked() ? FilterType::LinkwitzRiley
                                                              : FilterType::Butterworth;
        return CircuitDescription::name(key, type);
    });
    connect(m_form.typeGroup, &QButtonGroup::buttonToggled, this, [this] { m_picture->rename(); });
    m_interlocks = new OptionInterlocks(m_form, *m_picture, this);
    m_compensation = new CompensationPanels(client(), m_form.arvot, *m_picture, this);

    // The keyboard follows the eye: the crossover design first, then the two
    // compensation panels and the picture button that opens the enclosure
    // designer, and from there back to the first.
    QList<QWidget *> order = m_form.keyboardOrder();
    order += m_compensation->keyboardOrder();
    order += m_image1;
    Controls::setKeyboardOrder(order);

    connect(m_form.laske, &QPushButton::clicked, this, &Kovra2Window::compute);
    connect(m_form.tyhjenna, &QPushButton::clicked, this, &Kovra2Window::clear);
    connect(m_compensation, &CompensationPanels::resultShown, this,
            &Kovra2Window::compensationShown);
    connect(&m_windows.design(), &Design::DesignModel::driverOffered, this,
            &Kovra2Window::takeDriver);
    // The method's second input is kept before a click of "Passiivinen" or
    // "Aktiivinen" empties the unit box or sets its first unit.
    connect(m_interlocks, &OptionInterlocks::optionAboutToRun, this, [this] {
        if (!m_showingInputs)
            keepSecondInput(inputs(m_side));
    });
    connect(m_interlocks, &OptionInterlocks::optionSelected, this, &Kovra2Window::optionSelected);
}

Kovra2Window::~Kovra2Window() = default;

void Kovra2Window::load()
{
    m_form.combo1->addItem(QStringLiteral("nF"));
    m_form.combo1->addItem(QStringLiteral("uF"));
    m_form.combo1->setCurrentIndex(0);

    m_interlocks->select(m_form.pas);
    m_interlocks->select(m_form.option1);
    m_interlocks->select(m_form.option4);
    m_interlocks->select(m_form.ali);

    // The drawing from the picture file replaces the embedded one when
    // it can be read.
    m_picture->showFile(m_picture->key(), QStringLiteral("pas6dbali.gif"), m_picture->drawing());
}

QString Kovra2Window::pictureKey() const
{
    return m_picture->key();
}

QImage Kovra2Window::pictureImage() const
{
    return m_picture->image();
}

void Kovra2Window::compute()
{
    const std::optional<SelectionTable::Selection> selection = m_interlocks->selection();
    if (!selection)
        return;
    m_refusedWays.erase(selection->side);
    const QString frequency = m_form.jakotaajuus->text();
    const QString second = m_form.kond->text();
    const SelectionTable::Answer answer = SelectionTable::answer(*selection, frequency, second,
                                                                 m_form.combo1->currentText(),
                                                                 m_unitMultiplier, QLocale());
    m_unitMultiplier = answer.unitMultiplier;
    if (!answer.text)
        return;
    m_form.arvot->setText(*answer.text);
    const Shown before = m_shown;
    m_shown = Shown::Nothing;
    if (InputCheck::isRefusal(*answer.text)) {
        // The curves stay as they were; what the result area shows is part
        // of the project.
        if (m_shown != before)
            emit projectDataChanged();
        return;
    }
    const std::optional<Response::Crossover> section = Response::crossover(*selection, frequency,
                                                                           second, m_unitMultiplier,
                                                                           QLocale());
    if (!section)
        return;
    m_design.setWay(*section);
    m_shownSelection = selection;
    m_shown = Shown::Crossover;
    m_design.driverOf(m_side).driver = m_compensation->driverTexts();
    publish();
    emit projectDataChanged();
}

// A compensation panel's result, or its refusal, which changes nothing here.
void Kovra2Window::compensationShown(const std::optional<Response::SeriesResonance> &series,
                                     const std::optional<Response::Equalisation> &equalisation)
{
    const Shown before = m_shown;
    m_shown = series ? Shown::SeriesResonance : equalisation ? Shown::Equalisation : Shown::Nothing;
    if (!series && !equalisation) {
        // A refusal changes no curve, but what the result area shows is
        // part of the project.
        if (m_shown != before)
            emit projectDataChanged();
        return;
    }
    // The network belongs to the way on view, across that way's driver.
    Response::WayDriver &way = m_design.driverOf(m_side);
    if (series)
        way.series = series;
    if (equalisation)
        way.equalisation = equalisation;
    way.driver = m_compensation->driverTexts();
    publish();
    emit projectDataChanged();
}

void Kovra2Window::publish()
{
    m_windows.design().setCrossover(m_design);
    emit designChanged();
}

Response::DriverTexts &Kovra2Window::panels(Pictures::Side side)
{
    return side == Pictures::Side::LowPass ? m_lowPassPanels : m_highPassPanels;
}

// A driver copied from the parameters window: into the boxes where its way
// is on view, else kept for when it is.
void Kovra2Window::takeDriver(Pictures::Side side, const Response::DriverTexts &texts)
{
    if (side == m_side)
        m_compensation->setDriverTexts(texts);
    else
        panels(side) = texts;
    emit projectDataChanged();
}

Kovra2Window::WayInputs &Kovra2Window::inputs(Pictures::Side side)
{
    return side == Pictures::Side::LowPass ? m_lowPassInputs : m_highPassInputs;
}

// After a click on an option, or its selection from code: the way or the
// method changed shows its own inputs, and a changed selection shows its
// own result. The options' own changes were told as they came, but the
// kept inputs and what the result area shows change only now.
void Kovra2Window::optionSelected()
{
    if (m_showingInputs)
        return;
    const std::optional<SelectionTable::Selection> selection = m_interlocks->selection();
    if (!selection)
        return; // the load behaviour has not selected every group yet
    if (selection->side != m_side)
        switchWay(selection->side);
    else if (selection->method != m_method)
        switchMethod(selection->method);
    showWayResult();
    emit projectDataChanged();
}

// The inputs of the way left are kept with its options; the way entered
// shows its own, or, the first time, starts from those of the way left.
void Kovra2Window::switchWay(Pictures::Side side)
{
    WayInputs &left = inputs(m_side);
    // Each way has its own driver in the compensation panels.
    panels(m_side) = m_compensation->driverTexts();
    m_compensation->setDriverTexts(panels(side));
    std::optional<SelectionTable::Selection> selection = m_interlocks->selection();
    selection->side = m_side;
    left.selection = selection;
    left.frequency = m_form.jakotaajuus->text();
    keepSecondInput(left);
    WayInputs &entered = inputs(side);
    if (!entered.selection) {
        entered = left;
        entered.selection->side = side;
    }
    m_side = side;
    showInputs(entered);
}

// The method entered shows its own second input (an impedance is no
// capacitor value); that of the method left was kept before the click ran.
void Kovra2Window::switchMethod(Pictures::Method method)
{
    const WayInputs &way = inputs(m_side);
    m_method = method;
    if (method == Pictures::Method::Passive) {
        m_form.kond->setText(way.impedance);
    } else {
        m_form.kond->setText(way.capacitor);
        setUnitText(way.unit);
    }
}

void Kovra2Window::keepSecondInput(WayInputs &inputs) const
{
    if (m_method == Pictures::Method::Passive) {
        inputs.impedance = m_form.kond->text();
    } else {
        inputs.capacitor = m_form.kond->text();
        inputs.unit = m_form.combo1->currentText();
    }
}

// Selects the way's method, type and slope as a click does, then fills
// its texts.
void Kovra2Window::showInputs(const WayInputs &inputs)
{
    using SelectionTable::FilterType;
    const SelectionTable::Selection &s = *inputs.selection;
    const bool passive = s.method == Pictures::Method::Passive;
    m_showingInputs = true;
    m_interlocks->select(passive ? m_form.pas : m_form.akt);
    m_interlocks->select(s.type == FilterType::Bessel          ? m_form.option2
                         : s.type == FilterType::LinkwitzRiley ? m_form.option3
                                                               : m_form.option1);
    m_interlocks->select(s.slopeDb == 6    ? m_form.option4
                         : s.slopeDb == 12 ? m_form.option5
                         : s.slopeDb == 18 ? m_form.option6
                                           : m_form.option7);
    m_showingInputs = false;
    m_method = s.method;
    m_form.jakotaajuus->setText(inputs.frequency);
    m_form.kond->setText(passive ? inputs.impedance : inputs.capacitor);
    if (!passive)
        setUnitText(inputs.unit);
}

// The unit box as it was left: an item, or a text typed into it; an
// empty text leaves the unit the method chose.
void Kovra2Window::setUnitText(const QString &text)
{
    if (text.isEmpty())
        return;
    const int index = m_form.combo1->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        m_form.combo1->setCurrentIndex(index);
    else
        m_form.combo1->setEditText(text);
}

// A changed selection shows its way's last result where it was computed
// with exactly this selection, and nothing otherwise; a compensation result
// gives way to it too. The picture is the options' own business: a type
// click leaves a compensation drawing in place.
void Kovra2Window::showWayResult()
{
    const std::optional<SelectionTable::Selection> selection = m_interlocks->selection();
    if (!selection || selection == m_shownSelection)
        return;
    m_shownSelection = selection;
    const std::optional<Response::Crossover> way = m_design.way(selection->side);
    const bool own = way && way->selection == *selection;
    QString text = own ? way->text : QString();
    if (const auto refused = m_refusedWays.find(selection->side);
        !own && refused != m_refusedWays.end() && refused->second.first == *selection)
        text = refused->second.second;
    m_form.arvot->setText(text);
    m_shown = own ? Shown::Crossover : Shown::Nothing;
}

namespace {

using Pictures::Method;
using Pictures::Side;
using SelectionTable::FilterType;

// The names a project file gives the options of a way.
const QString lowPassKey = QStringLiteral("lowPass");
const QString highPassKey = QStringLiteral("highPass");

QString sideKey(Side side)
{
    return side == Side::LowPass ? lowPassKey : highPassKey;
}

QString typeName(FilterType type)
{
    switch (type) {
    case FilterType::Butterworth: return QStringLiteral("butterworth");
    case FilterType::Bessel: return QStringLiteral("bessel");
    case FilterType::LinkwitzRiley: return QStringLiteral("linkwitzRiley");
    }
    return QString();
}

void writeSelection(QJsonObject &object, const SelectionTable::Selection &selection)
{
    object.insert(QStringLiteral("method"), selection.method == Method::Passive
                                                ? QStringLiteral("passive")
                                                : QStringLiteral("active"));
    object.insert(QStringLiteral("type"), typeName(selection.type));
    object.insert(QStringLiteral("slope"), selection.slopeDb);
}

// A selection the options can show, of that side; std::nullopt for
// anything else.
std::optional<SelectionTable::Selection> readSelection(const QJsonObject &object, Side side)
{
    const QString method = object.value(QStringLiteral("method")).toString();
    const QString type = object.value(QStringLiteral("type")).toString();
    const int slope = object.value(QStringLiteral("slope")).toInt();
    if (method != QLatin1String("passive") && method != QLatin1String("active"))
        return std::nullopt;
    SelectionTable::Selection selection{method == QLatin1String("passive") ? Method::Passive
                                                                           : Method::Active,
                                        FilterType::Butterworth, slope, side};
    if (type == typeName(FilterType::Bessel))
        selection.type = FilterType::Bessel;
    else if (type == typeName(FilterType::LinkwitzRiley))
        selection.type = FilterType::LinkwitzRiley;
    else if (type != typeName(FilterType::Butterworth))
        return std::nullopt;
    if (!SelectionTable::hasRoutine(selection))
        return std::nullopt;
    return selection;
}

QString unitOf(qint32 multiplier)
{
    return multiplier == 1000000000 ? QStringLiteral("nF")
           : multiplier == 1000000  ? QStringLiteral("uF")
                                    : QString();
}

const QStringList driverKeys = {QStringLiteral("resarja"),  QStringLiteral("fsarja"),
                                QStringLiteral("qessarja"), QStringLiteral("qmssarja"),
                                QStringLiteral("re"),       QStringLiteral("le")};

QJsonObject driverObject(const Response::DriverTexts &t)
{
    const QStringList texts{t.resarja, t.fs, t.qes, t.qms, t.re, t.le};
    QJsonObject object;
    for (int i = 0; i < driverKeys.size(); ++i)
        object.insert(driverKeys.at(i), NumberText::toPortable(texts.at(i), QLocale()));
    return object;
}

Response::DriverTexts driverTexts(const QJsonObject &object)
{
    const auto at = [&](int i) {
        return NumberText::fromPortable(object.value(driverKeys.at(i)).toString(), QLocale());
    };
    return {at(0), at(1), at(2), at(3), at(4), at(5)};
}

const QString shownNames[] = {QStringLiteral("nothing"), QStringLiteral("crossover"),
                              QStringLiteral("seriesResonance"), QStringLiteral("equalisation")};

} // namespace

// The way on view as its controls and the kept text of the other method
// give it.
Kovra2Window::WayInputs Kovra2Window::inputsOnView() const
{
    WayInputs way = m_side == Side::LowPass ? m_lowPassInputs : m_highPassInputs;
    way.selection = m_interlocks->selection();
    way.frequency = m_form.jakotaajuus->text();
    keepSecondInput(way);
    return way;
}

QJsonObject Kovra2Window::projectData() const
{
    const QLocale locale;
    const auto portable = [&locale](const QString &text) {
        return NumberText::toPortable(text, locale);
    };
    QJsonObject data = FormWindow::projectData();
    QJsonObject ways;
    for (const Side side : {Side::LowPass, Side::HighPass}) {
        const WayInputs typed = side == m_side          ? inputsOnView()
                                : side == Side::LowPass ? m_lowPassInputs
                                                        : m_highPassInputs;
        QJsonObject way;
        if (typed.selection) {
            QJsonObject inputs;
            writeSelection(inputs, *typed.selection);
            inputs.insert(QStringLiteral("frequency"), portable(typed.frequency));
            inputs.insert(QStringLiteral("impedance"), portable(typed.impedance));
            inputs.insert(QStringLiteral("capacitor"), portable(typed.capacitor));
            inputs.insert(QStringLiteral("unit"), portable(typed.unit));
            way.insert(QStringLiteral("inputs"), inputs);
        } else {
            way.insert(QStringLiteral("inputs"), QJsonValue::Null);
        }
        const auto &section = side == Side::LowPass ? m_design.lowPass : m_design.highPass;
        if (section) {
            QJsonObject computed;
            writeSelection(computed, section->selection);
            computed.insert(QStringLiteral("frequency"), portable(section->frequency));
            computed.insert(QStringLiteral("second"), portable(section->second));
            computed.insert(QStringLiteral("unit"), unitOf(section->unitMultiplier));
            way.insert(QStringLiteral("section"), computed);
        } else {
            way.insert(QStringLiteral("section"), QJsonValue::Null);
        }
        // The way's driver in the compensation panels and the networks
        // computed across it.
        const Response::DriverTexts driver = side == m_side          ? m_compensation->driverTexts()
                                             : side == Side::LowPass ? m_lowPassPanels
                                                                     : m_highPassPanels;
        way.insert(QStringLiteral("driver"), driverObject(driver));
        QJsonObject networks;
        networks.insert(QStringLiteral("seriesResonance"), bool(m_design.driverOf(side).series));
        networks.insert(QStringLiteral("equalisation"), bool(m_design.driverOf(side).equalisation));
        networks.insert(QStringLiteral("computedWith"),
                        driverObject(m_design.driverOf(side).driver));
        way.insert(QStringLiteral("compensation"), networks);
        ways.insert(sideKey(side), way);
    }
    ways.insert(QStringLiteral("onView"), sideKey(m_side));
    ways.insert(QStringLiteral("last"),
                m_design.crossover ? sideKey(m_design.crossover->selection.side) : QString());
    ways.insert(QStringLiteral("unit"), unitOf(m_unitMultiplier));
    data.insert(QStringLiteral("ways"), ways);
    // The way on view's networks, as the file kept them before each way had
    // its own.
    QJsonObject compensation;
    compensation.insert(QStringLiteral("seriesResonance"), bool(m_design.driverOf(m_side).series));
    compensation.insert(QStringLiteral("equalisation"),
                        bool(m_design.driverOf(m_side).equalisation));
    data.insert(QStringLiteral("compensation"), compensation);
    data.insert(QStringLiteral("shown"), shownNames[int(m_shown)]);
    return data;
}

void Kovra2Window::restoreProjectData(const QJsonObject &data)
{
    {
        // The options are clicked as they were saved, the way on view
        // last; the ways' own inputs are put back below.
        const QScopedValueRollback<bool> quiet(m_showingInputs, true);
        FormWindow::restoreProjectData(data);
    }
    const QLocale locale;
    const auto own = [&locale](const QJsonValue &text) {
        return NumberText::fromPortable(text.toString(), locale);
    };
    const QJsonObject ways = data.value(QStringLiteral("ways")).toObject();
    m_unitMultiplier = SelectionTable::unitMultiplier(ways.value(QStringLiteral("unit")).toString(),
                                                      0);
    for (const Side side : {Side::LowPass, Side::HighPass}) {
        const QJsonObject way = ways.value(sideKey(side)).toObject();
        const QJsonObject typed = way.value(QStringLiteral("inputs")).toObject();
        WayInputs &kept = inputs(side);
        kept = WayInputs();
        kept.selection = readSelection(typed, side);
        if (kept.selection) {
            kept.frequency = own(typed.value(QStringLiteral("frequency")));
            kept.impedance = own(typed.value(QStringLiteral("impedance")));
            kept.capacitor = own(typed.value(QStringLiteral("capacitor")));
            kept.unit = own(typed.value(QStringLiteral("unit")));
        }
    }
    const Side onView = ways.value(QStringLiteral("onView")).toString() == highPassKey
                            ? Side::HighPass
                            : Side::LowPass;
    if (inputs(onView).selection) {
        {
            const QScopedValueRollback<bool> quiet(m_showingInputs, true);
            m_interlocks->select(onView == Side::LowPass ? m_form.ali : m_form.yli);
        }
        m_side = onView;
        showInputs(inputs(onView));
    } else {
        // A file without the ways: the controls as the base put them back.
        m_side = m_form.yli->isChecked() ? Side::HighPass : Side::LowPass;
        m_method = m_form.akt->isChecked() ? Method::Active : Method::Passive;
    }

    // The sections, recomputed from their inputs as a click of "Laske"
    // would, the one computed last stored last.
    const Side last = ways.value(QStringLiteral("last")).toString() == lowPassKey ? Side::LowPass
                                                                                  : Side::HighPass;
    // A section that no longer computes says why where its result is shown.
    m_refusedWays.clear();
    for (const Side side : {last == Side::LowPass ? Side::HighPass : Side::LowPass, last}) {
        const QJsonObject computed =
            ways.value(sideKey(side)).toObject().value(QStringLiteral("section")).toObject();
        const std::optional<SelectionTable::Selection> selection = readSelection(computed, side);
        if (!selection)
            continue;
        const QString frequency = own(computed.value(QStringLiteral("frequency")));
        const QString second = own(computed.value(QStringLiteral("second")));
        const qint32 multiplier = SelectionTable::unitMultiplier(
            computed.value(QStringLiteral("unit")).toString(), 0);
        const SelectionTable::Answer answer = SelectionTable::answer(*selection, frequency, second,
                                                                     unitOf(multiplier), multiplier,
                                                                     locale);
        if (!answer.text)
            continue;
        if (InputCheck::isRefusal(*answer.text)) {
            m_refusedWays[side] = {*selection, *answer.text};
            continue;
        }
        if (const auto section = Response::crossover(*selection, frequency, second,
                                                     answer.unitMultiplier, locale))
            m_design.setWay(*section);
        else
            m_refusedWays[side] = {*selection, NumberText::undefinedResult()};
    }

    // Each way's driver, and the networks of the way not on view from the
    // driver they were computed for.
    for (const Side side : {Side::LowPass, Side::HighPass}) {
        const QJsonObject way = ways.value(sideKey(side)).toObject();
        const QJsonObject networks = way.value(QStringLiteral("compensation")).toObject();
        const Response::DriverTexts computedWith = driverTexts(
            networks.value(QStringLiteral("computedWith")).toObject());
        Response::WayDriver &driver = m_design.driverOf(side);
        if (side != m_side)
            panels(side) = driverTexts(way.value(QStringLiteral("driver")).toObject());
        if (networks.isEmpty())
            continue; // a file of the time the panels had one driver
        driver.driver = computedWith;
        if (side == m_side)
            continue; // pressed below, as the result area showed it
        if (networks.value(QStringLiteral("seriesResonance")).toBool())
            driver.series = CompensationPanels::seriesResonance(computedWith, locale);
        if (networks.value(QStringLiteral("equalisation")).toBool())
            driver.equalisation = CompensationPanels::equalisation(computedWith, locale);
    }

    // The compensation networks of the way on view from the panels' boxes
    // (in a file of the time the panels had one driver, they belong to the
    // way then on view), then the result area as it was.
    const QJsonObject compensation = data.value(QStringLiteral("compensation")).toObject();
    const QString shown = data.value(QStringLiteral("shown")).toString();
    const auto press = [this](const char *name) {
        if (auto *button = client()->findChild<QPushButton *>(QLatin1String(name)))
            button->click();
    };
    if (compensation.value(QStringLiteral("seriesResonance")).toBool()
        && shown != shownNames[int(Shown::SeriesResonance)])
        press("laskesarja");
    if (compensation.value(QStringLiteral("equalisation")).toBool())
        press("lasketasaus");
    if (compensation.value(QStringLiteral("seriesResonance")).toBool()
        && shown == shownNames[int(Shown::SeriesResonance)])
        press("laskesarja");
    if (shown != shownNames[int(Shown::SeriesResonance)]
        && shown != shownNames[int(Shown::Equalisation)]) {
        m_shownSelection.reset();
        showWayResult();
        if (shown != shownNames[int(Shown::Crossover)]) {
            m_form.arvot->setText(QString());
            m_shown = Shown::Nothing;
        }
    }
    publish();
}

void Kovra2Window::clear()
{
    m_form.jakotaajuus->clear();
    m_form.kond->clear();
}

// The project's items at the head of "&Tiedosto", then a line.
void Kovra2Window::addProjectItems(QMenu *tiedosto)
{
    QAction *uusi = addMenuItem(tiedosto, QStringLiteral("uusiprojekti"),
                                QStringLiteral("&Uusi projekti"));
    QAction *avaa = addMenuItem(tiedosto, QStringLiteral("avaaprojekti"),
                                QStringLiteral("&Avaa projekti\u2026"));
    avaa->setShortcut(QKeySequence::Open);
    QAction *tallenna = addMenuItem(tiedosto, QStringLiteral("tallennaprojekti"),
                                    QStringLiteral("&Tallenna projekti"));
    tallenna->setShortcut(QKeySequence::Save);
    QAction *nimella = addMenuItem(tiedosto, QStringLiteral("tallennanimella"),
                                   QStringLiteral("Tallenna projekti &nimellä\u2026"));
    QMenu *viimeisimmat = tiedosto->addMenu(QStringLiteral("Viimeisimmät"));
    viimeisimmat->setObjectName(QStringLiteral("viimeisimmat"));
    viimeisimmat->menuAction()->setObjectName(QStringLiteral("viimeisimmat"));
    tiedosto->addSeparator()->setObjectName(QStringLiteral("projektiviiva"));

    connect(uusi, &QAction::triggered, this, [this] { m_windows.newProject(); });
    connect(avaa, &QAction::triggered, this, [this] { m_windows.openProject(); });
    connect(tallenna, &QAction::triggered, this, [this] { m_windows.saveProject(); });
    connect(nimella, &QAction::triggered, this, [this] { m_windows.saveProjectAs(); });
    // The recent projects as they are when the menu opens: "&1 name", the
    // full path as the tip.
    const auto fillRecent = [this, viimeisimmat] {
        viimeisimmat->clear();
        const QStringList paths = m_windows.recentProjects();
        for (qsizetype i = 0; i < paths.size(); ++i) {
            const QString path = paths.at(i);
            QString shown = QFileInfo(path).fileName();
            shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
            QAction *item = viimeisimmat->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(shown));
            item->setObjectName(QStringLiteral("viimeisin%1").arg(i + 1));
            item->setToolTip(QDir::toNativeSeparators(path));
            item->setStatusTip(QDir::toNativeSeparators(path));
            connect(item, &QAction::triggered, this, [this, path] { m_windows.openProject(path); });
        }
        viimeisimmat->setToolTipsVisible(true);
        viimeisimmat->setEnabled(!paths.isEmpty());
    };
    connect(tiedosto, &QMenu::aboutToShow, this, fillRecent);
    fillRecent();
}

void Kovra2Window::closeEvent(QCloseEvent *event)
{
    if (!m_windows.askToSaveChanges()) {
        event->ignore();
        return;
    }
    event->accept();
    m_windows.closeSecondaries();
}
