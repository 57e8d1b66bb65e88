// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>

class QLineEdit;
class QPushButton;
class QWidget;

// The controls of the main window's two compensation panels, the series
// resonance circuit (Frame6) and the impedance equalisation (Frame7), built
// in code from the design's positions in twips on the window's client area.
struct CompensationForm {
    // resarja lies in Frame6; fsarja, qessarja, qmssarja, re and le lie on
    // the window itself, over their frame.
    QLineEdit *resarja;
    QLineEdit *fsarja;
    QLineEdit *qessarja;
    QLineEdit *qmssarja;
    QLineEdit *re;
    QLineEdit *le;
    QPushButton *kuva1;
    QPushButton *laskesarja;
    QPushButton *kuva2;
    QPushButton *lasketasaus;

    static CompensationForm build(QWidget *client);

    // The controls in the order the keyboard visits them: the series
    // resonance boxes top down and its buttons, then the same in the
    // impedance equalisation.
    QList<QWidget *> keyboardOrder() const;
};
