// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The kinds of control the forms are built from, each placed at a designed
// rectangle (pixels, see Twips::rect) and named for its form.

#include <QList>
#include <QRect>
#include <QString>

#include <initializer_list>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace Controls {

QLabel *label(QWidget *parent, const QString &name, const QString &caption, const QRect &rect,
              Qt::Alignment alignment = Qt::AlignLeft, const QString &toolTip = QString());
QLineEdit *textBox(QWidget *parent, const QString &name, const QRect &rect,
                   Qt::Alignment alignment = Qt::AlignLeft);
QPushButton *button(QWidget *parent, const QString &name, const QString &caption,
                    const QRect &rect);
QGroupBox *frame(QWidget *parent, const QString &name, const QString &caption, const QRect &rect);
QRadioButton *option(QWidget *parent, const QString &name, const QString &caption,
                     const QRect &rect);
QComboBox *comboBox(QWidget *parent, const QString &name, const QRect &rect, bool editable);

// The keyboard visits the widgets in this order, each after the one before.
void setKeyboardOrder(const QList<QWidget *> &order);

// Enter (or Return) in any of the boxes, text boxes or editable drop-downs,
// clicks `button`: the boxes of a frame compute with the frame's button.
void enterClicks(QPushButton *button, std::initializer_list<QWidget *> boxes);

} // namespace Controls
