// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/controltable.h"

#include "common/twips.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVariant>

namespace ControlTable {

namespace {

// An unset optional becomes an invalid QVariant, which check() reads as not checked; an empty
// string stays valid, and for a container it means the client area.
QVariant optional(const std::optional<QString> &value)
{
    return value ? QVariant(*value) : QVariant();
}

// The first matching cast decides which text is read; any other widget gives an empty string, so a
// row for it must expect "".
QString shown(const QWidget *w)
{
    if (auto *b = qobject_cast<const QAbstractButton *>(w))
        return b->text();
    if (auto *g = qobject_cast<const QGroupBox *>(w))
        return g->title();
    if (auto *l = qobject_cast<const QLabel *>(w))
        return l->text();
    if (auto *e = qobject_cast<const QLineEdit *>(w))
        return e->text();
    if (auto *c = qobject_cast<const QComboBox *>(w))
        return c->currentText();
    return QString();
}

} // namespace

// Called from a test's data function before any row(); the order must match the six values row()
// streams.
void columns()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("shows");
    QTest::addColumn<QVariant>("container");
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<QVariant>("toolTip");
}

// The name is both the row's tag and its first column, which check() uses to find the control.
void row(const char *name, const char *kind, const QString &shows, std::optional<QString> container,
         QRect twips, std::optional<QString> toolTip)
{
    QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(kind) << shows
                        << optional(container) << twips << optional(toolTip);
}

void check(const QWidget *window, const QWidget *client)
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QString, shows);
    QFETCH(QVariant, container);
    QFETCH(QRect, twips);
    QFETCH(QVariant, toolTip);

    const QWidget *w = window->findChild<QWidget *>(name);
    QVERIFY2(w, qPrintable(name));
    // Compared by the exact meta-object class name, so a subclass of the expected kind fails the
    // row.
    QCOMPARE(QString::fromLatin1(w->metaObject()->className()), kind);
    QCOMPARE(shown(w), shows);
    if (container.isValid()) {
        const QString frame = container.toString();
        // An empty container name means the parent must be the client widget itself; otherwise it
        // must be the frame found by that name.
        QCOMPARE(w->parentWidget(), frame.isEmpty() ? client : window->findChild<QWidget *>(frame));
    }
    // A null rectangle skips the geometry check; the design's twips go through Twips::rect before
    // being compared with the widget's geometry.
    if (!twips.isNull())
        QCOMPARE(w->geometry(), Twips::rect(twips.x(), twips.y(), twips.width(), twips.height()));
    if (toolTip.isValid())
        QCOMPARE(w->toolTip(), toolTip.toString());
}

} // namespace ControlTable
