// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The controls of the crossover design on the main window, placed at their
// designed positions.

#include <QList>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;
class ResultLabel;

struct CrossoverForm {
    // Method
    QGroupBox *frame5;
    QRadioButton *pas;
    QRadioButton *akt;
    // Filter type
    QGroupBox *frame1;
    QRadioButton *option1; // Butterworth
    QRadioButton *option2; // Bessel
    QRadioButton *option3; // Linkwitz-Riley
    // Slope
    QGroupBox *frame2;
    QRadioButton *option4; // 6 dB
    QRadioButton *option5; // 12 dB
    QRadioButton *option6; // 18 dB
    QRadioButton *option7; // 24 dB
    // Results
    QGroupBox *frame3;
    ResultLabel *arvot;
    // Inputs, side and commands
    QGroupBox *frame4;
    QLabel *label8;
    QLineEdit *jakotaajuus;
    QLabel *label9;
    QLineEdit *kond;
    QComboBox *combo1;
    QRadioButton *yli;
    QRadioButton *ali;
    QPushButton *tyhjenna;
    QPushButton *laske;
    // Circuit picture
    QLabel *label14;
    QLabel *suodin;
    // One exclusive group per frame
    QButtonGroup *methodGroup;
    QButtonGroup *typeGroup;
    QButtonGroup *slopeGroup;
    QButtonGroup *sideGroup;

    static CrossoverForm build(QWidget *client);

    // The caption of the second input for the method, "Elementin
    // impedanssi:" or "Kondensaattorin arvo:", and the input's name and
    // unit for assistive technology.
    void captionSecondInput(bool passive) const;

    // The controls in the order the keyboard visits them: the option groups
    // down the left, then the inputs, the side, the commands and the result.
    QList<QWidget *> keyboardOrder() const;
};
