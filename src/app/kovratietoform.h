// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QLabel;
class QPushButton;
class QWidget;

// The controls of the About window, built in code from the design's
// positions in twips. OK is the one control the keyboard reaches.
struct KovratietoForm {
    QLabel *picIcon;
    QLabel *lblTitle;   // "Application Title" until the window loads
    QLabel *lblVersion; // "Version" until the window loads
    QPushButton *cmdOK; // the default button, Enter; Esc closes as it does

    // Builds every control on the window's client area.
    static KovratietoForm build(QWidget *client);
};
