#pragma once

#include "ui/formwindow.h"

class QComboBox;
class QLineEdit;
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
    QLineEdit *m_tilavuus;
    QLineEdit *m_pituus;
    QLineEdit *m_leveys;
    QLineEdit *m_korkeus;
    QComboBox *m_combo1;
};
