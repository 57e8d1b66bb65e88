// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "enclosure/boxcalculation.h"
#include "enclosure/kaiutinboxform.h"
#include "simulation/simulation.h"
#include "ui/formwindow.h"

class WindowLinks;

// The enclosure designer: closed, reflex and bandpass boxes side by side, a
// shared result label and the response chart on which each calculation adds
// its curve.
class KaiutinboxWindow : public FormWindow
{
    Q_OBJECT

public:
    // The last calculations' results, each kept as the text it was shown
    // with, so that later steps compute with the rounded values.
    using KeptResults = BoxCalculation::KeptResults;

    explicit KaiutinboxWindow(WindowLinks &windows);
    ~KaiutinboxWindow() override;

    // Load behaviour, run once when the window is created.
    void load();

    const KeptResults &keptResults() const { return m_kept; }
    // The response chart with the curves drawn so far.
    const ResponseChart &chart() const { return *m_form.Picture1; }

    // Beside the inputs, the project keeps what the window shows of its
    // calculations: the result text, the kept results the next steps
    // compute with, and the chart's curves as drawn (each was drawn from
    // the inputs of its own time, so they cannot be drawn again from the
    // inputs of now).
    QJsonObject projectData() const override;
    void restoreProjectData(const QJsonObject &data) override;

    // The box of the last calculation that gave a result, for the box
    // simulator: its type, volumes, tuning and port as shown, and the driver
    // texts it was sized for; std::nullopt before the first.
    std::optional<Simulation::DesignedBox> designedBox() const { return m_designed; }

protected:
    bool event(QEvent *event) override;

private:
    void activate();
    bool isOwn(const QWidget *widget) const;

    bool showOutcome(BoxCalculation::Outcome outcome, const QString &text);
    void computeClosed();
    void computeReflex();
    void computeBandpass();

    void clearClosed();
    void clearReflex();
    void clearBandpass();
    void clearChart();

    void ristikko();
    void PiirraSuljettu();
    void piirrarefleksi();
    void piirrabandpass();

    WindowLinks &m_windows;
    KaiutinboxForm m_form;
    // The results and the chart as shown into the design.
    void publish();

    KeptResults m_kept;
    std::optional<Simulation::DesignedBox> m_designed;
    // Set while the focus has gone only to one of this window's own dialogs
    // (the printer dialog) or away from the program altogether: coming back
    // then is not a return from another window of the program, and what the
    // user typed stays.
    bool m_keepOnReturn = false;
    QMetaObject::Connection m_focusWatch;
    bool m_shown = false;
    // A restored window keeps its restored inputs at its first showing and
    // activation; the activation defaults apply from the next return on.
    bool m_keepRestored = false;
};
