// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "design/designmodel.h"
#include "response/responsedesign.h"
#include "system/jarjestelmaform.h"
#include "system/measurement.h"
#include "system/systemresponse.h"
#include "ui/formwindow.h"
#include "ui/responseplot.h"

#include <QJsonObject>

#include <functional>
#include <optional>

class QLineEdit;
class WindowLinks;

// The system response window: both ways of the speaker with their drivers
// (measured files or models), levels, polarities and offsets, their
// complex sum at the listening point and the impedance the amplifier sees.
class JarjestelmaWindow : public FormWindow
{
    Q_OBJECT

public:
    explicit JarjestelmaWindow(WindowLinks &windows);

    // Load behaviour, run once when the window is created.
    void load();

    // What the design gives: each way's last crossover section
    // (std::nullopt: the way is drawn unfiltered) and the compensation
    // networks computed for each way's driver. Recomputes. The window
    // follows the design by itself; this is for what it is told besides.
    struct Sections {
        std::optional<Response::Crossover> bass;
        std::optional<Response::Crossover> treble;
        // Each way's compensation networks, across its own driver.
        std::optional<Response::SeriesResonance> series[2];
        std::optional<Response::Equalisation> equalisation[2];
    };
    void setSections(const Sections &sections);

    // The box simulator's current box (std::nullopt: it has none), which
    // the bass way uses with `bassokotelo`. Recomputes when it is used.
    void setBox(const std::optional<BoxModel::Inputs> &box);

    // Chooses a file: `save` for the export dialogs, which start in
    // `folder` (the folder of the last measurement file, DialogFolder).
    // Tests put their own chooser in place of the file dialog. An empty name
    // cancels.
    using FileChooser = std::function<QString(bool save, const QString &title,
                                              const QString &folder, const QString &filter)>;
    void setFileChooser(FileChooser chooser);

    // The loaded measurement of a way (0 bass, 1 treble), or nullptr.
    const Measurement::Data *measurement(int way, Measurement::Kind kind) const;

    const SystemResponse::Result &result() const { return m_result; }

    // Writes a curve at the export frequencies: `curve` 0 bass, 1 treble,
    // 2 the sum (response) or the system (impedance). False when nothing
    // could be written.
    bool exportCurve(Measurement::Kind kind, int curve, const QString &path);

    // The inputs, and the points of every loaded file (so that a project
    // opens whole on another machine): "measurements" holds "bassofrd",
    // "bassozma", "diskanttifrd" and "diskanttizma", each {} or
    // {"path", "phaseRebuilt", "points": [[hertz, dB or ohms, degrees], ...]}.
    QJsonObject projectData() const override;
    void restoreProjectData(const QJsonObject &data) override;

signals:
    // `bassokotelo` was checked: the bass way wants the box simulator's box
    // (setBox), from a simulator created for it where there is none.
    void boxWanted();

private:
    struct Loaded {
        QString path; // the text of the box it was loaded from
        std::optional<Measurement::Data> data;
    };

    void compute();
    void loadFiles(int way, QStringList &messages);
    void chooseFile(QLineEdit *box, Measurement::Kind kind);
    void exportAsked(Measurement::Kind kind, int curve);
    SystemResponse::WayInput wayInput(int way) const;
    void draw();
    void showValues();
    void boxModelToggled(bool on);
    void designChanged(Design::Aspect aspect);
    // Tells the design each way's L-pad, polarity and offset as computed.
    void publishLevels();

    WindowLinks &m_windows;
    JarjestelmaForm m_form;
    Sections m_sections;
    std::optional<BoxModel::Inputs> m_box;
    bool m_askingForBox = false;
    FileChooser m_chooser;
    Loaded m_files[2][2]; // [way][0 response, 1 impedance]
    SystemResponse::PreparedWay m_prepared[2];
    SystemResponse::Result m_result;
    QVector<ResponsePlot::Line> m_levelReference;
    QVector<ResponsePlot::Line> m_impedanceReference;
};
