// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The controls of the enclosure designer, placed at their designed positions.

class PictureButton;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class ResponseChart;
class ResultLabel;

struct KaiutinboxForm {
    PictureButton *Image1; // box dimensions window
    PictureButton *Image2; // driver parameters window
    QGroupBox *Frame1;     // "Suljettu kotelo"
    QGroupBox *Frame2;     // "Tulokset"
    QGroupBox *Frame3;     // "Refleksikotelo"
    QGroupBox *Frame4;     // "4-asteen Bandpass"
    QGroupBox *Frame5;     // "Taajuusvaste"

    QLineEdit *Svasarvo;
    QLineEdit *Sqtsarvo;
    QLineEdit *Sfsarvo;
    QLineEdit *Sqtcarvo;
    QPushButton *Styhjenna;
    QPushButton *Suljettu;

    QLineEdit *Rvasarvo;
    QLineEdit *Rqtsarvo;
    QLineEdit *Rfsarvo;
    QLineEdit *Rdvarvo;
    QPushButton *Rtyhjenna;
    QPushButton *Refleksi;

    QLineEdit *bvasarvo;
    QLineEdit *bqtsarvo;
    QLineEdit *bfsarvo;
    QLineEdit *fl;
    QLineEdit *bdvarvo;
    QComboBox *sarvo;
    QPushButton *btyhjenna;
    QPushButton *bandpas;

    ResultLabel *tulos;
    ResponseChart *Picture1;
    QPushButton *Command1; // "&Tyhjennä kuva"
    QLabel *Label1;        // "10Hz" once the grid is drawn
    QLabel *Label2;        // "100Hz"

    // Builds every control on the window's client area and sets the tab
    // order.
    static KaiutinboxForm build(QWidget *client);
};
