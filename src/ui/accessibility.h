// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What assistive technology (a screen reader through AT-SPI or UI
// Automation) learns of the controls beyond what Qt tells by itself: roles
// for the widgets whose class would hide what they are, names taken from
// the labels beside the boxes, and word of a changed result.

#include <QAccessible>
#include <QString>

#include <functional>

class QLabel;
class QWidget;

namespace Accessibility {

// Gives `widget` this role in place of the one its class has: Button for a
// picture that acts as a button (its press action calls the widget's
// invokable activate()), StaticText for a label whose text is a result
// (read through the text interface and as its description), Chart for a
// drawn chart. To be called before anything asks for the widget's
// accessible interface, in practice when the widget is made.
void setRole(QWidget *widget, QAccessible::Role role);

// The caption of a label as a name: without the access key marker and the
// closing colon ("Jakotaajuus:" names "Jakotaajuus").
QString nameOfCaption(const QString &caption);

// Names `control` (a text box or a drop-down) after the label beside it and
// gives it `description` (what is typed and in which unit); the label
// becomes its buddy, so that it is reported as labelling the control. An
// editable drop-down's own text box takes the same name. Called again when
// the label's caption changes.
void nameAfter(QWidget *control, QLabel *label, const QString &description);

// Names a control that has no label of its own.
void name(QWidget *control, const QString &name, const QString &description = QString());

// Tells assistive technology that the text of `widget` went from `before`
// to `after`: the text is reported replaced and the description changed.
// Nothing when the text stayed the same.
void textReplaced(QWidget *widget, const QString &before, const QString &after);

// Sees each event textReplaced() sends, before Qt passes it on; Qt drops
// events while no assistive technology listens, so a test listens here.
// An empty function stops listening.
using Listener = std::function<void(QAccessibleEvent *event)>;
void setListener(Listener listener);

} // namespace Accessibility
