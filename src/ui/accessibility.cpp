// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/accessibility.h"

#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QRegularExpression>

namespace Accessibility {

namespace {

// Gives widgets tagged by setRole accessible interfaces in place of the ones their classes bring.
// setRole stores the role as a dynamic property under this key and installs the factory on its
// first call. The factory reads the property back and builds a press-able picture button, a result
// label readable as text, or a plain widget interface with that role. The naming helpers turn
// label captions into names, and textReplaced sends its events to the listener before passing them
// to Qt.
const char roleProperty[] = "kovraAccessibleRole";

// A picture acting as a button: pressed from assistive technology as from
// the keyboard.
class PictureButtonInterface : public QAccessibleWidget
{
public:
    explicit PictureButtonInterface(QWidget *widget)
        : QAccessibleWidget(widget, QAccessible::Button)
    {}

    QString text(QAccessible::Text t) const override
    {
        // A picture has no text of its own, so its tooltip stands in for an empty name.
        QString s = QAccessibleWidget::text(t);
        if (s.isEmpty() && t == QAccessible::Name)
            s = widget()->toolTip();
        return s;
    }

    QStringList actionNames() const override
    {
        // Press comes first so that it is the default action; the base class's actions follow it.
        return QStringList(pressAction()) + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &action) override
    {
        // activate is invoked by name, so the widget must declare it invokable; otherwise nothing
        // is called.
        if (action == pressAction())
            QMetaObject::invokeMethod(widget(), "activate");
        else
            QAccessibleWidget::doAction(action);
    }

    QStringList keyBindingsForAction(const QString &) const override { return {}; }
};

// A label that shows a result: named after its frame, its text readable
// piece by piece and as its description.
class ResultTextInterface : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit ResultTextInterface(QLabel *label)
        : QAccessibleWidget(label, QAccessible::StaticText)
    {}

    QLabel *label() const { return static_cast<QLabel *>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        // An explicitly set description wins; only without one does the label's text serve as the
        // description.
        if (t == QAccessible::Description && widget()->accessibleDescription().isEmpty())
            return label()->text();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.selectableText = true;
        s.multiLine = true;
        return s;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        // Only selection 0 exists. With selectionStart 4 and "abc" selected, the offsets are 4 and
        // 7; without a selection both stay 0.
        if (selectionIndex != 0 || !label()->hasSelectedText())
            return;
        *startOffset = label()->selectionStart();
        *endOffset = *startOffset + int(label()->selectedText().size());
    }
    int selectionCount() const override { return label()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override
    {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            label()->setSelection(0, 0);
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        // QLabel takes a start and a length, so the range 2 to 5 becomes setSelection(2, 3).
        if (selectionIndex == 0)
            label()->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override
    {
        return label()->hasSelectedText() ? label()->selectionStart() : 0;
    }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override
    {
        // A reversed range yields empty text.
        if (startOffset > endOffset)
            return QString();
        return label()->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(label()->text().size()); }
    // No character geometry is given, so point lookups report -1 and scrolling does nothing.
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = offset;
        return QString();
    }
};

Listener &listener()
{
    // A function-local static exists before its first use; setListener assigns into this same
    // object.
    static Listener l;
    return l;
}

void send(QAccessibleEvent *event)
{
    // An empty std::function tests false, so nothing is called while no test listens.
    if (const Listener &l = listener())
        l(event);
    QAccessible::updateAccessibility(event);
}

QAccessibleInterface *factory(const QString &, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    const QVariant role = widget->property(roleProperty);
    // Untagged widgets get nullptr, leaving them to Qt's own interfaces.
    if (!role.isValid())
        return nullptr;
    switch (QAccessible::Role(role.toInt())) {
    case QAccessible::Button: return new PictureButtonInterface(widget);
    case QAccessible::StaticText:
        // StaticText on something other than a label falls through to the generic interface.
        if (auto *label = qobject_cast<QLabel *>(widget))
            return new ResultTextInterface(label);
        break;
    default: break;
    }
    // Any other role, such as Chart, gets the stock widget interface carrying that role.
    return new QAccessibleWidget(widget, QAccessible::Role(role.toInt()));
}

} // namespace

void setRole(QWidget *widget, QAccessible::Role role)
{
    // The lambda runs on the first call only, so the factory is installed once.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
    widget->setProperty(roleProperty, int(role));
}

QString nameOfCaption(const QString &caption)
{
    QString name = caption;
    // Removes each & not followed by another &. In "A && B" only the second goes, giving "A & B";
    // "Ja&kotaajuus:" becomes "Jakotaajuus:".
    name.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    name = name.trimmed();
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    // Trimming again drops a space left before the colon, so "Taso :" names "Taso".
    return name.trimmed();
}

void name(QWidget *control, const QString &name, const QString &description)
{
    control->setAccessibleName(name);
    control->setAccessibleDescription(description);
    // An editable drop-down's own line edit is what the screen reader focuses, so it takes the
    // same name.
    if (auto *combo = qobject_cast<QComboBox *>(control); combo && combo->lineEdit()) {
        combo->lineEdit()->setAccessibleName(name);
        combo->lineEdit()->setAccessibleDescription(description);
    }
}

void nameAfter(QWidget *control, QLabel *label, const QString &description)
{
    label->setBuddy(control);
    name(control, nameOfCaption(label->text()), description);
}

void textReplaced(QWidget *widget, const QString &before, const QString &after)
{
    if (before == after)
        return;
    // Offset 0 with the whole before and after texts reports the entire text as replaced.
    QAccessibleTextUpdateEvent update(widget, 0, before, after);
    send(&update);
    QAccessibleEvent description(widget, QAccessible::DescriptionChanged);
    send(&description);
}

void setListener(Listener l)
{
    listener() = std::move(l);
}

} // namespace Accessibility
