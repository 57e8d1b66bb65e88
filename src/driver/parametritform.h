// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QWidget;

// The controls of the driver parameters window, built in code from the
// design's positions in twips, with their keyboard order.
struct ParametritForm {
    QLineEdit *nimi; // the driver's name
    // vasarvo, fsarvo, qtsarvo, qesarvo, qmsarvo, rearvo, learvo, sd, xmax,
    // pe: the order of a speaker file's lines.
    QList<QLineEdit *> values;
    QPushButton *Command2; // "&Kopioi suunnitteluun"
    QSlider *Slider1;      // the suitability gauge
    QLabel *arvio;         // in place of the gauge while it has no verdict: why
    QPushButton *Command1; // "&Tarkasta sopivuus"
    QComboBox *ajuri;      // the way whose driver the window edits: "Basso", "Diskantti"

    // Builds every control on the window's client area and sets the tab
    // order: the name, the seven parameters down the left column and then the
    // right one, Sd, Xmax and Pe, copy, check, the way.
    static ParametritForm build(QWidget *client);
};
