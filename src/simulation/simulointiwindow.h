// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "simulation/simulation.h"
#include "simulation/simulointiform.h"
#include "ui/formwindow.h"

#include <QVector>

#include <optional>

class WindowLinks;

// The box simulator: the driver in its box at the power it will be played
// at, with SPL, cone excursion, port air speed, impedance and group delay
// from 10 Hz to 1 kHz, the values at one frequency and the design's verdict.
class SimulointiWindow : public FormWindow
{
    Q_OBJECT

public:
    explicit SimulointiWindow(WindowLinks &windows);

    // Load behaviour, run once when the window is created: placed over the
    // enclosure designer (or the main window where it is not open).
    void load();

    // Puts the texts into the boxes and computes, as "&Laske" does.
    void fill(const Simulation::Texts &texts);

    // The texts of the boxes.
    Simulation::Texts texts() const;

    // The curves drawn, empty after a refusal; the reference curves kept.
    const BoxModel::Response &response() const { return m_response; }
    const QVector<BoxModel::Response> &references() const { return m_references; }

    // The box of the curves drawn, in the model's units; std::nullopt before
    // a computation and after a refusal.
    std::optional<BoxModel::Inputs> box() const;

    // The most reference curves kept; a further one drops the oldest.
    static constexpr int maxReferences = 5;

    // Beside the inputs: whether the curves were computed (they are again
    // from the restored inputs), and the inputs each reference curve was
    // computed from, in SI units, so that it is drawn again as it was
    // whatever the inputs and the locale are now.
    QJsonObject projectData() const override;
    void restoreProjectData(const QJsonObject &data) override;

signals:
    // The box of the curves drawn (box()) may have changed.
    void boxChanged();

private:
    void setTexts(const Simulation::Texts &texts);
    void compute();
    void addReference();
    void clearReferences();
    void typeChanged();
    void draw();
    void showTexts(const QString &values, const QString &verdict);

    WindowLinks &m_windows;
    SimulointiForm m_form;
    BoxModel::Response m_response;
    BoxModel::Inputs m_inputs;
    bool m_overPe = false; // the drivers are given more than their Pe
    QVector<BoxModel::Response> m_references;
    QVector<BoxModel::Inputs> m_referenceInputs;
};
