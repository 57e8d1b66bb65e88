// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "crossover/crossoverform.h"
#include "response/responsedesign.h"
#include "ui/formwindow.h"

#include <QImage>
#include <map>
#include <memory>
#include <utility>

class CircuitPicture;
class CompensationPanels;
class OptionInterlocks;
class PictureButton;
class QMenu;
class QRadioButton;
class WindowLinks;

// The main window: crossover designer and driver impedance compensation.
class Kovra2Window : public FormWindow
{
    Q_OBJECT

public:
    explicit Kovra2Window(WindowLinks &windows);
    ~Kovra2Window() override;

    // Load behaviour, run once when the program starts.
    void load();

    // Nanofarads 1000000000, microfarads 1000000; 0 until a computation has
    // seen one of the two units.
    qint32 unitMultiplier() const { return m_unitMultiplier; }

    // The name of the drawing in the circuit picture box and the image shown.
    QString pictureKey() const;
    QImage pictureImage() const;

    // What the last successful computations give the response window: the
    // crossover, the driver boxes as they were then, and the compensation
    // networks the panels last showed.
    const Design::Ways &responseDesign() const { return m_design; }

    // Besides the controls, both ways: the inputs each was left with and
    // the inputs of its last successful section, and what the result area
    // showed; restoring recomputes the sections and the compensation
    // networks from these inputs.
    QJsonObject projectData() const override;
    void restoreProjectData(const QJsonObject &data) override;

    // The last successful section of that way (Pictures::Side::LowPass the
    // woofer's, HighPass the tweeter's), std::nullopt for a way never
    // computed.
    std::optional<Response::Crossover> way(Pictures::Side side) const { return m_design.way(side); }

signals:
    // A crossover or compensation computation gave a result, or a way's
    // section changed otherwise.
    void designChanged();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void addProjectItems(QMenu *tiedosto);
    // What the window keeps of a way while the other way is on view, and of
    // the second input of the method not on view.
    struct WayInputs {
        // The way's method, type and slope when it was left; std::nullopt
        // for a way not yet on view.
        std::optional<SelectionTable::Selection> selection;
        QString frequency;
        QString impedance; // typed for the passive method
        QString capacitor; // typed for the active method
        QString unit;      // the unit box's text with the capacitor; empty: none chosen
    };
    // The way's driver boxes of the compensation panels while the other way
    // is on view.
    Response::DriverTexts &panels(Pictures::Side side);
    // Takes a driver offered for a way into that way's panels.
    void takeDriver(Pictures::Side side, const Response::DriverTexts &texts);
    // Tells the design what the window computed.
    void publish();

    // What the result area shows.
    enum class Shown { Nothing, Crossover, SeriesResonance, Equalisation };

    void compute();
    void clear();
    void compensationShown(const std::optional<Response::SeriesResonance> &series,
                           const std::optional<Response::Equalisation> &equalisation);
    void optionSelected();
    void switchWay(Pictures::Side side);
    void switchMethod(Pictures::Method method);
    void keepSecondInput(WayInputs &inputs) const;
    void showInputs(const WayInputs &inputs);
    void setUnitText(const QString &text);
    void showWayResult();
    WayInputs &inputs(Pictures::Side side);
    WayInputs inputsOnView() const;

    WindowLinks &m_windows;
    PictureButton *m_image1;
    CrossoverForm m_form;
    std::unique_ptr<CircuitPicture> m_picture;
    OptionInterlocks *m_interlocks;
    CompensationPanels *m_compensation;
    qint32 m_unitMultiplier = 0;
    Design::Ways m_design;
    WayInputs m_lowPassInputs;
    WayInputs m_highPassInputs;
    Response::DriverTexts m_lowPassPanels;
    Response::DriverTexts m_highPassPanels;
    // The way and the method whose inputs are on view.
    Pictures::Side m_side = Pictures::Side::LowPass;
    Pictures::Method m_method = Pictures::Method::Passive;
    // The selection the result area was last set for.
    std::optional<SelectionTable::Selection> m_shownSelection;
    // A way of the opened project that no longer computes: its selection
    // and the refusal its result area shows in place of a result, until the
    // way is computed again.
    std::map<Pictures::Side, std::pair<SelectionTable::Selection, QString>> m_refusedWays;
    bool m_showingInputs = false;
    Shown m_shown = Shown::Nothing;
};
