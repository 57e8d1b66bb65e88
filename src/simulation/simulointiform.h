// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class ResponsePlot;

// The controls of the box simulator: the driver, the box and the drive at
// the left, five charts and the results in a grid of two columns at the
// right.
struct SimulointiForm {
    // The driver.
    QLineEdit *vas, *fs, *qes, *qms, *re, *le, *sd, *xmax, *pe;
    // The box: Suljettu, Refleksi, Kaistanpäästö.
    QComboBox *tyyppi;
    QLineEdit *vb, *vf, *fb, *ql, *dv, *putket, *kpl;
    // The drive and the readout frequency, the buttons.
    QLineEdit *teho, *taajuus;
    // The subsonic filter in front of the amplifier: its frequency (empty
    // for none) and its slope, "12 dB/okt" or "24 dB/okt".
    QLineEdit *ylipaasto;
    QComboBox *ylipaastokertaluku;
    QPushButton *laske;    // "&Laske"
    QPushButton *vertaa;   // "Lisää &vertailuun"
    QPushButton *tyhjenna; // "&Tyhjennä vertailu"

    // The charts, each with its readout line.
    ResponsePlot *splkuva, *liikekuva, *nopeuskuva, *impedanssikuva, *viivekuva;
    QLabel *spllukema, *liikelukema, *nopeuslukema, *impedanssilukema, *viivelukema;
    // The values at the readout frequency and the design's verdict.
    QLabel *arvot, *rajat;

    static SimulointiForm build(QWidget *client);

    // The boxes that only some box types use, with the types that use them
    // (enabled for those).
    QList<QLineEdit *> ventedOnly() const;   // fb, QL, Dv, ports: vented and bandpass
    QList<QLineEdit *> bandpassOnly() const; // Vf

    // The charts, in the order of the grid.
    QList<ResponsePlot *> charts() const;

    // The filter's order (2 or 4) of each item of `ylipaastokertaluku`.
    static int highPassOrder(int index);
    static int highPassIndex(int order);
};
