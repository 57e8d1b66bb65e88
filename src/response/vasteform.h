// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;
class ResponsePlot;

// The controls of the response window: the level chart and the impedance
// chart, one above the other, each in its frame with its readout line under
// it, and the -3 dB frequencies beside the level chart's legend.
struct VasteForm {
    QGroupBox *Frame1 = nullptr; // "Taajuusvaste"
    ResponsePlot *vastekuva = nullptr;
    QLabel *vastelukema = nullptr;
    QLabel *rajat = nullptr;
    QGroupBox *Frame2 = nullptr; // "Impedanssi"
    ResponsePlot *impedanssikuva = nullptr;
    QLabel *impedanssilukema = nullptr;
    // Under the charts: the curves with standard values and coil
    // resistances, and the band of the parts' tolerance.
    QCheckBox *vakioarvot = nullptr;    // "Vakioarvoilla"
    QLineEdit *toleranssi = nullptr;    // ± %
    QLabel *toleranssiselite = nullptr; // how the band is found

    static VasteForm build(QWidget *client);

    // The controls in the order the keyboard visits them.
    QList<QWidget *> keyboardOrder() const;
};
