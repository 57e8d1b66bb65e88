// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QWidget;
class ResponsePlot;

// One column of the system response window: a way's driver (files or
// model), its level, polarity, offset and compensation.
struct JarjestelmaWayControls {
    QGroupBox *frame = nullptr;
    QLineEdit *frd = nullptr;
    QPushButton *frdChoose = nullptr;
    QLineEdit *zma = nullptr;
    QPushButton *zmaChoose = nullptr;
    QCheckBox *kotelo = nullptr; // the bass way's box model (`bassokotelo`); none for the treble
    QLineEdit *re = nullptr;
    QLineEdit *fs = nullptr;
    QLineEdit *qes = nullptr;
    QLineEdit *qms = nullptr;
    QLineEdit *le = nullptr;
    QLineEdit *sensitivity = nullptr;
    QLineEdit *taso = nullptr;
    QLabel *pad = nullptr;
    QLineEdit *viive = nullptr;
    QCheckBox *napa = nullptr;
    QCheckBox *korjaus = nullptr;
    QLabel *status = nullptr;          // `bassotila`, `diskanttitila`
    QScrollArea *statusArea = nullptr; // the status's room, scrolling a long status

    QList<QWidget *> keyboardOrder() const;
    QList<QLineEdit *> boxes() const;
};

// The controls of the system response window: the two ways' columns, the
// common controls under them, and the three charts at the right.
struct JarjestelmaForm {
    JarjestelmaWayControls basso;
    JarjestelmaWayControls diskantti;
    QCheckBox *jatka = nullptr;
    QCheckBox *vertaa = nullptr;
    QLineEdit *taajuus = nullptr;
    QPushButton *laske = nullptr;
    QLabel *arvot = nullptr;
    QLabel *rajat = nullptr;
    QGroupBox *Frame3 = nullptr; // "Taajuusvaste"
    ResponsePlot *vastekuva = nullptr;
    QLabel *vastelukema = nullptr;
    QGroupBox *Frame4 = nullptr; // "Vaihe"
    ResponsePlot *vaihekuva = nullptr;
    QLabel *vaihelukema = nullptr;
    QGroupBox *Frame5 = nullptr; // "Impedanssi"
    ResponsePlot *impedanssikuva = nullptr;
    QLabel *impedanssilukema = nullptr;

    static JarjestelmaForm build(QWidget *client);

    // The controls in the order the keyboard visits them.
    QList<QWidget *> keyboardOrder() const;
};
