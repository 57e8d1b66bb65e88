// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace Controls {

QLabel *label(QWidget *parent, const QString &name, const QString &caption, const QRect &rect,
              Qt::Alignment alignment, const QString &toolTip)
{
    // Plain text keeps a caption containing "<" from being read as rich text.
    auto *l = new QLabel(caption, parent);
    l->setObjectName(name);
    l->setGeometry(rect);
    // Top alignment is always added, so a caller passes only the horizontal part.
    l->setAlignment(alignment | Qt::AlignTop);
    l->setTextFormat(Qt::PlainText);
    if (!toolTip.isEmpty())
        l->setToolTip(toolTip);
    return l;
}

QLineEdit *textBox(QWidget *parent, const QString &name, const QRect &rect, Qt::Alignment alignment)
{
    auto *t = new QLineEdit(parent);
    t->setObjectName(name);
    t->setGeometry(rect);
    // The text is always centred vertically, and the margins are zeroed so the text uses the box's
    // full designed width.
    t->setAlignment(alignment | Qt::AlignVCenter);
    t->setTextMargins(0, 0, 0, 0);
    return t;
}

QPushButton *button(QWidget *parent, const QString &name, const QString &caption, const QRect &rect)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(rect);
    // Without auto-default, a focused button does not become the default for Enter; Enter reaches
    // buttons only through enterClicks.
    b->setAutoDefault(false);
    return b;
}

QGroupBox *frame(QWidget *parent, const QString &name, const QString &caption, const QRect &rect)
{
    auto *f = new QGroupBox(caption, parent);
    f->setObjectName(name);
    f->setGeometry(rect);
    return f;
}

QRadioButton *option(QWidget *parent, const QString &name, const QString &caption,
                     const QRect &rect)
{
    auto *o = new QRadioButton(caption, parent);
    o->setObjectName(name);
    o->setGeometry(rect);
    return o;
}

QComboBox *comboBox(QWidget *parent, const QString &name, const QRect &rect, bool editable)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(editable);
    // Typed text is never added to the list as a new item.
    c->setInsertPolicy(QComboBox::NoInsert);
    // The default completer ignores case and would turn a typed "UF" into
    // the item "uF": a typed text stays exactly as typed.
    if (editable)
        c->setCompleter(nullptr);
    c->setGeometry(rect);
    return c;
}

void enterClicks(QPushButton *button, std::initializer_list<QWidget *> boxes)
{
    for (QWidget *box : boxes) {
        // A combo box that is not editable has no line edit, so it is skipped.
        auto *edit = qobject_cast<QLineEdit *>(box);
        if (auto *combo = qobject_cast<QComboBox *>(box))
            edit = combo->lineEdit();
        if (edit)
            QObject::connect(edit, &QLineEdit::returnPressed, button, &QPushButton::click);
    }
}

void setKeyboardOrder(const QList<QWidget *> &order)
{
    // Each widget is linked to the one before it; a list of fewer than two widgets changes
    // nothing.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

} // namespace Controls
