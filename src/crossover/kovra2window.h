#pragma once

#include "app/formwindow.h"

class PictureButton;
class WindowSet;

// The main window: crossover designer and driver impedance compensation.
class Kovra2Window : public FormWindow
{
    Q_OBJECT

public:
    explicit Kovra2Window(WindowSet &windows);

    // Load behaviour, run once when the program starts.
    void load();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    WindowSet &m_windows;
    PictureButton *m_image1;
};
