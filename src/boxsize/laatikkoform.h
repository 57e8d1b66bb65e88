// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The controls of the box dimensions window, built in code from the design's
// positions in twips, with their keyboard order.
struct LaatikkoForm {
    QLineEdit *Tilavuus;
    QLineEdit *Pituus;
    QLineEdit *Leveys;
    QLineEdit *Korkeus;
    QComboBox *Combo1; // the panel thickness, editable
    QPushButton *laske;
    QPushButton *Command1; // "&Tyhjennä"
    // What is inside the box, and the saw.
    QLineEdit *nettotilavuus;    // litres, the enclosure designer's volume
    QLineEdit *putkenpituus;     // cm
    QLineEdit *putkenhalkaisija; // inner, cm
    QLineEdit *seinama;          // the port's wall, mm
    QLineEdit *ajuritilavuus;    // litres
    QLineEdit *tuenta;           // litres
    QLineEdit *sahaus;           // kerf, mm
    QLabel *levyt;               // the net volume, the panels and the board

    // Builds every control on the window's client area, the outline of the
    // box beside them, and sets the tab order.
    static LaatikkoForm build(QWidget *client);
};
