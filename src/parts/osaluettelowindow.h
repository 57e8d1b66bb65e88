// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "parts/osaluetteloform.h"
#include "parts/partslist.h"
#include "response/responsedesign.h"
#include "ui/formwindow.h"

#include <QMap>
#include <functional>

class QTableWidgetItem;
class WindowLinks;

// The parts list: every part of the design with its computed and standard
// value, the deviation, the power the resistors take and the coils' own
// resistance, typed by the builder; exported as CSV for the shop.
class OsaluetteloWindow : public FormWindow
{
    Q_OBJECT

public:
    explicit OsaluetteloWindow(WindowLinks &windows);

    // Load behaviour, run once when the window is created.
    void load();

    // Lists the parts of a design; the typed coil resistances stay with
    // their parts.
    void setDesign(const Design::Ways &design);

    // The series chosen and the coil resistances typed.
    Parts::Choice choice() const;
    // The typed text of each coil's resistance by part id.
    const QMap<QString, QString> &coilResistanceTexts() const { return m_dcrTexts; }
    void setCoilResistanceTexts(const QMap<QString, QString> &texts);

    // The amplifier's power typed, in watts; 100 while it is not a number
    // above zero.
    double watts() const;

    // The project keeps the typed coil resistances with the named controls.
    QJsonObject projectData() const override;
    void restoreProjectData(const QJsonObject &data) override;

    // The lines as shown.
    const QVector<Parts::Row> &rows() const { return m_rows; }

    // Writes the list into a CSV file; false when it cannot be written.
    bool exportCsv(const QString &path) const;

    // Where "Vie CSV…" writes: by default the user chooses in a save dialog;
    // tests put their own chooser here. An empty name cancels.
    using FileChooser = std::function<QString(const QString &proposal)>;
    void setFileChooser(FileChooser chooser);

signals:
    // The series or a coil resistance changed.
    void choiceChanged();

private:
    void refresh();
    void exportChosen();
    void cellEdited(QTableWidgetItem *item);

    WindowLinks &m_windows;
    OsaluetteloForm m_form;
    Design::Ways m_design;
    QVector<Parts::Row> m_rows;
    QMap<QString, QString> m_dcrTexts;
    FileChooser m_chooser;
    bool m_filling = false;
};
