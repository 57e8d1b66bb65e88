// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/resultlabel.h"

#include "ui/accessibility.h"
#include "ui/appearance.h"

#include <QGroupBox>

ResultLabel::ResultLabel(const QString &name, const QRect &rect, QGroupBox *frame)
    : QLabel(frame)
{
    setObjectName(name);
    setGeometry(rect);
    setTextFormat(Qt::PlainText);
    setFont(resultFont(font()));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    setForegroundRole(QPalette::Text);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Selectable, and a Tab stop, so that the keyboard can select and copy
    // a result and a screen reader reads it on arrival.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setFocusPolicy(Qt::StrongFocus);
    Accessibility::setRole(this, QAccessible::StaticText);
    setAccessibleName(Accessibility::nameOfCaption(frame->title()));
}

void ResultLabel::setText(const QString &text)
{
    showIn(this, text);
}

void ResultLabel::showIn(QLabel *label, const QString &text)
{
    const QString before = label->text();
    label->setText(text);
    Accessibility::textReplaced(label, before, text);
}
