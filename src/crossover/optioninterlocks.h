// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "formulas/selectiontable.h"

#include <QObject>
#include <optional>

struct CrossoverForm;
class CircuitPicture;
class QRadioButton;

// The click behaviour of every option of the crossover design: the method
// switches the second input's caption and unit box, the type limits the
// slopes, and a slope, side or method sets the circuit picture. A selection
// from code runs the same steps as a click.
class OptionInterlocks : public QObject
{
    Q_OBJECT

public:
    OptionInterlocks(const CrossoverForm &form, CircuitPicture &picture, QObject *parent = nullptr);

    // Selects the option and runs its click behaviour.
    void select(QRadioButton *option);

    // The current selection, or std::nullopt while a group has none.
    std::optional<SelectionTable::Selection> selection() const;

signals:
    // An option was clicked or selected from outside, and its click
    // behaviour is about to change the other controls.
    void optionAboutToRun(QRadioButton *option);
    // An option was clicked or selected from outside and its click
    // behaviour, with the selections it makes itself, has run.
    void optionSelected(QRadioButton *option);

private:
    void clicked(QRadioButton *option);
    void passiveClicked();
    void activeClicked();
    void besselClicked();
    void linkwitzRileyClicked();
    void enableSlopes(bool six, bool twelve, bool eighteen, bool twentyFour);
    void showCircuit();
    std::optional<SelectionTable::Selection> selection(bool needType) const;

    const CrossoverForm &m_form;
    CircuitPicture &m_picture;
    int m_depth = 0; // of clicked(): the interlocks select options themselves
};
