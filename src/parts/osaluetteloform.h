// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;

// The controls of the parts list window: the series and the amplifier's
// power above, the table of parts, the export button and the notes under it.
struct OsaluetteloForm {
    QComboBox *sarja = nullptr; // "E6", "E12", "E24"
    QLineEdit *teho = nullptr;  // W into the nominal impedance
    QTableWidget *osat = nullptr;
    QPushButton *viecsv = nullptr; // "Vie CSV…"
    QLabel *selite = nullptr;      // what the columns mean

    static OsaluetteloForm build(QWidget *client);

    QList<QWidget *> keyboardOrder() const;
};

// The columns of the table.
namespace OsaluetteloColumn {
enum { Osa, Laskettu, Vakioarvo, Poikkeama, Teho, Dcr, Count };
}
