// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>

class QGroupBox;

// A multi-line result label: background and text in the system window
// colours, lines wrapped at the label's width, the result font, and a text
// the user can select and copy. Assistive technology knows it by its
// frame's caption and hears of every new result.
class ResultLabel : public QLabel
{
    Q_OBJECT

public:
    ResultLabel(const QString &name, const QRect &rect, QGroupBox *frame);

    // Shows a result (or a refusal) in place of the one shown; takes the
    // place of QLabel::setText, which tells assistive technology nothing
    // of a label that has a name of its own.
    void setText(const QString &text);

    // The same for any label that shows results: `text` in place of the
    // label's text, and assistive technology told of the change.
    static void showIn(QLabel *label, const QString &text);
};
