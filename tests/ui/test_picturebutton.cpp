// SPDX-License-Identifier: GPL-3.0-or-later
// A picture button from the keyboard and from assistive technology: Tab
// reaches it and a focus frame shows it, Space and Enter act as a click, and
// a screen reader sees a button named by its tooltip that it can press.
#include "images/pictures.h"
#include "ui/appearance.h"
#include "ui/picturebutton.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

class TestPictureButton : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void keys_data();
    void keys();
    void focusFromTabNotFromMouse();
    void focusFrameShows();
    void screenReaderPresses();

private:
    QWidget *m_window = nullptr;
    QLineEdit *m_before = nullptr;
    PictureButton *m_button = nullptr;
};

void TestPictureButton::initTestCase()
{
    applyAppearance(*qApp);
}

// A box and a picture button, in this keyboard order.
void TestPictureButton::init()
{
    m_window = new QWidget;
    m_window->resize(200, 80);
    m_before = new QLineEdit(m_window);
    m_before->setGeometry(0, 0, 100, 20);
    m_button = new PictureButton(QStringLiteral("Image1"), &Pictures::buttonKotelo,
                                 QRect(10, 30, 81, 33), QStringLiteral("Laske kotelo kaiuttimelle"),
                                 m_window);
    m_window->show();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
}

void TestPictureButton::cleanup()
{
    delete m_window;
}

void TestPictureButton::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("clicks");
    QTest::newRow("Space") << int(Qt::Key_Space) << Qt::KeyboardModifiers() << 1;
    QTest::newRow("Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers() << 1;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier)
                                  << 1;
    QTest::newRow("Ctrl+Return") << int(Qt::Key_Return)
                                 << Qt::KeyboardModifiers(Qt::ControlModifier) << 0;
    QTest::newRow("letter") << int(Qt::Key_K) << Qt::KeyboardModifiers() << 0;
}

// A key that clicks is a whole click: the press and the click, once each.
void TestPictureButton::keys()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, clicks);
    QSignalSpy pressed(m_button, &PictureButton::pressed);
    QSignalSpy clicked(m_button, &PictureButton::clicked);
    m_button->setFocus(Qt::TabFocusReason);
    QTest::keyClick(m_button, Qt::Key(key), modifiers);
    QCOMPARE(pressed.count(), clicks);
    QCOMPARE(clicked.count(), clicks);
}

// Tab brings the focus to the button; a mouse click acts without taking it.
void TestPictureButton::focusFromTabNotFromMouse()
{
    m_before->setFocus(Qt::TabFocusReason);
    QTest::keyClick(m_before, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), m_button);
    m_before->setFocus(Qt::TabFocusReason);
    QSignalSpy clicked(m_button, &PictureButton::clicked);
    QTest::mouseClick(m_button, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(QApplication::focusWidget(), m_before);
}

// With the focus the button shows a frame just inside its edge; the picture
// itself is untouched.
void TestPictureButton::focusFrameShows()
{
    m_before->setFocus(Qt::TabFocusReason);
    const QImage without = m_button->grab().toImage();
    m_button->setFocus(Qt::TabFocusReason);
    const QImage with = m_button->grab().toImage();
    QCOMPARE(with.size(), without.size());
    const QRect frame = m_button->rect().adjusted(2, 2, -2, -2);
    const QRect inside = frame.adjusted(2, 2, -2, -2); // two pixels wide
    int changed = 0;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            if (with.pixel(x, y) == without.pixel(x, y))
                continue;
            ++changed;
            QVERIFY2(frame.contains(x, y) && !inside.contains(x, y),
                     qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        }
    }
    // The whole frame's run is visible.
    QVERIFY2(changed >= 2 * (frame.width() + frame.height()), qPrintable(QString::number(changed)));
}

void TestPictureButton::screenReaderPresses()
{
    QAccessibleInterface *button = QAccessible::queryAccessibleInterface(m_button);
    QVERIFY(button);
    QCOMPARE(button->role(), QAccessible::Button);
    QCOMPARE(button->text(QAccessible::Name), QStringLiteral("Laske kotelo kaiuttimelle"));
    QVERIFY(button->state().focusable);
    QAccessibleActionInterface *actions = button->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    QSignalSpy pressed(m_button, &PictureButton::pressed);
    QSignalSpy clicked(m_button, &PictureButton::clicked);
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(pressed.count(), 1);
    QCOMPARE(clicked.count(), 1);
}

QTEST_MAIN(TestPictureButton)
#include "test_picturebutton.moc"
