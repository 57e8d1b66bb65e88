// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "boxsize/laatikkoform.h"
#include "ui/formwindow.h"

class WindowLinks;

// The box dimensions window: the missing outer dimension or inner volume of
// a rectangular box.
class LaatikkoWindow : public FormWindow
{
    Q_OBJECT

public:
    explicit LaatikkoWindow(WindowLinks &windows);

    // Load behaviour, run once when the window is created.
    void load();

private:
    void compute();
    void clear();

    WindowLinks &m_windows;
    LaatikkoForm m_form;
};
