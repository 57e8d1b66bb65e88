// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/kovratieto.h"
#include "app/windowset.h"
#include "common/version.h"
#include "crossover/kovra2window.h"
#include "ui/appearance.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

// Checks the About dialog as opened through WindowSet: its texts, size, logo and placement centred
// over the main window as a non-modal transient child. Each of Esc, Return and the OK button
// destroys it, so WindowSet forgets it and the next show builds a new one. While it is open, the
// main window stays enabled, and a second show returns the dialog already open.
class TestKovratieto : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void loadedTexts();
    void closesWith_data();
    void closesWith();
    void mainWindowStaysUsable();
};

void TestKovratieto::initTestCase()
{
    // Done once before any test builds a WindowSet; with quit-on-last-close off, closing the
    // dialog cannot end the test run.
    applyAppearance(*qApp);
    QApplication::setQuitOnLastWindowClosed(false);
}

void TestKovratieto::loadedTexts()
{
    WindowSet windows;
    Kovra2Window *main = windows.start();
    KovratietoDialog *about = windows.showKovratieto();
    QCOMPARE(about->objectName(), QStringLiteral("kovratieto"));
    QCOMPARE(about->windowTitle(), QStringLiteral("About Kovra 2.0"));
    QCOMPARE(about->size(), QSize(458, 159));
    QVERIFY(!about->isModal());
    QCOMPARE(about->parentWidget(), main); // a transient: no task bar entry
    QVERIFY(!(about->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(about->windowFlags() & Qt::WindowMaximizeButtonHint));

    // An absent label yields "<missing>", so the comparison fails with a readable value instead of
    // dereferencing null.
    auto text = [about](const char *name) {
        auto *label = about->findChild<QLabel *>(QLatin1String(name));
        return label ? label->text() : QStringLiteral("<missing>");
    };
    QCOMPARE(text("lblTitle"), QStringLiteral("Kovra 2.0"));
    // Built from the three numbers; the project's version text says the same.
    QCOMPARE(text("lblVersion"), QStringLiteral("Version ") + QLatin1String(KovraVersion::text));
    QCOMPARE(text("Label1"), QStringLiteral("Yhteystiedot:"));
    QCOMPARE(text("Label3"), QStringLiteral("Sähköposti: kovra@example.com"));
    QCOMPARE(text("Label4"), QStringLiteral("Kotisivu: www.example.com/kovra"));

    auto *logo = about->findChild<QLabel *>(QStringLiteral("picIcon"));
    QVERIFY(logo);
    // The geometry and the pixmap agree at 198x88, so the logo is shown unscaled.
    QCOMPARE(logo->geometry(), QRect(8, 8, 198, 88));
    QCOMPARE(logo->pixmap().size(), QSize(198, 88));

    // Centred over the main window.
    const QRect m = main->frameGeometry();
    const QRect a = about->frameGeometry();
    // One pixel of slack absorbs integer rounding: QRect centres are computed with integer
    // division, so odd sizes can land half a pixel off.
    QVERIFY(qAbs(a.center().x() - m.center().x()) <= 1);
    QVERIFY(qAbs(a.center().y() - m.center().y()) <= 1);
}

void TestKovratieto::closesWith_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Esc") << int(Qt::Key_Escape);
    QTest::newRow("Enter") << int(Qt::Key_Return);
    // Zero takes the mouse-click branch on cmdOK instead of a key press.
    QTest::newRow("OK button") << 0;
}

void TestKovratieto::closesWith()
{
    QFETCH(int, key);
    WindowSet windows;
    windows.start();
    QPointer<KovratietoDialog> about = windows.showKovratieto();
    QVERIFY(about->isVisible());
    if (key)
        QTest::keyClick(about.data(), Qt::Key(key));
    else
        QTest::mouseClick(about->findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
    // The close only posts the deletion, so posted deferred deletes are run here before the
    // QPointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(about.isNull()); // destroyed: the next use creates it again
    QVERIFY(!windows.kovratieto());
    QVERIFY(windows.showKovratieto());
}

void TestKovratieto::mainWindowStaysUsable()
{
    WindowSet windows;
    Kovra2Window *main = windows.start();
    windows.showKovratieto();
    // No modal widget is active, so the main window still takes input while the dialog is shown.
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(main->isEnabled());
    QCOMPARE(windows.showKovratieto(), windows.kovratieto()); // only once
}

QTEST_MAIN(TestKovratieto)
#include "test_kovratieto.moc"
