// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The one way the window tests reach their window's controls and check them
// against the design.

#include "support/formtest.h"

#include <QLatin1String>
#include <QRect>
#include <QString>
#include <QWidget>
#include <optional>

class QLineEdit;

// Mixed into a window test: the control of that name and type in the window
// under test, ending the run naming it where there is none.
class ControlFixture
{
protected:
    ~ControlFixture() = default;

    // The window whose controls control() finds.
    virtual const QWidget *form() const = 0;

    template <class T = QLineEdit>
    T *control(const char *name) const
    {
        return FormTest::require<T>(form(), QLatin1String(name));
    }
};

namespace ControlTable {

// The columns of a table of a window's controls, one row a control.
void columns();

// One control: its name, its class, what it shows (a button's or a
// label's text, a frame's title, a box's or a drop-down's text), the frame it
// lies in ("" for the client area; std::nullopt: not checked), its place and
// size in twips (an empty rectangle: not checked) and its tooltip
// (std::nullopt: not checked).
void row(const char *name, const char *kind, const QString &shows,
         std::optional<QString> container = std::nullopt, QRect twips = QRect(),
         std::optional<QString> toolTip = std::nullopt);

// Checks the control of the current row in `window`, whose client area is
// `client`; fails the test function where it differs.
void check(const QWidget *window, const QWidget *client);

} // namespace ControlTable
