#pragma once

#include "app/formwindow.h"

class WindowSet;

class LaatikkoWindow : public FormWindow
{
    Q_OBJECT

public:
    explicit LaatikkoWindow(WindowSet &windows);

    // Load behaviour, run once when the window is created.
    void load();

private:
    WindowSet &m_windows;
};
