#pragma once

#include "app/formwindow.h"

class WindowSet;

class ParametritWindow : public FormWindow
{
    Q_OBJECT

public:
    explicit ParametritWindow(WindowSet &windows);

    // Load behaviour, run once when the window is created.
    void load();

private:
    WindowSet &m_windows;
};
