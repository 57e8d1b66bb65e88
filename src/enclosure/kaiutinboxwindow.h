#pragma once

#include "app/formwindow.h"

class WindowSet;

class KaiutinboxWindow : public FormWindow
{
    Q_OBJECT

public:
    explicit KaiutinboxWindow(WindowSet &windows);

    // Load behaviour, run once when the window is created.
    void load();

private:
    WindowSet &m_windows;
};
