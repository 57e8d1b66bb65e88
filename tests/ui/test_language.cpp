// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/language.h"

#include <QApplication>
#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QLocale>
#include <QTest>
#include <QTranslator>

// Qt's own texts in Finnish, whatever the locale; numbers still in the
// locale's notation.
class TestLanguage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void qtTexts_data();
    void qtTexts();
    void localeKept();
};

// Both calls must succeed and leave exactly two translators directly under the application, so a
// repeated install neither fails nor adds duplicates.
void TestLanguage::initTestCase()
{
    QVERIFY(installQtFinnish());
    QVERIFY(installQtFinnish()); // a second call adds nothing
    QCOMPARE(qApp->findChildren<QTranslator *>(QString(), Qt::FindDirectChildrenOnly).size(), 2);
}

void TestLanguage::qtTexts_data()
{
    QTest::addColumn<QByteArray>("context");
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QString>("finnish");

    QTest::newRow("save button") << QByteArray("QFileDialog") << QByteArray("&Save") << "&Tallenna";
    QTest::newRow("cancel button")
        << QByteArray("QPlatformTheme") << QByteArray("Cancel") << "Peru";
    QTest::newRow("overwrite question")
        << QByteArray("QFileDialog") << QByteArray("%1 already exists.\nDo you want to replace it?")
        << "%1 on jo olemassa.\nKorvataanko se?";
    QTest::newRow("context menu") << QByteArray("QLineEdit") << QByteArray("Select All")
                                  << "Valitse kaikki";
    QTest::newRow("print dialog") << QByteArray("QPrintDialog") << QByteArray("Print") << "Tulosta";
    // Missing from Debian's translation, supplied by the program.
    QTest::newRow("folder type") << QByteArray("QAbstractFileIconProvider") << QByteArray("Folder")
                                 << "Kansio";
}

// Each source text is looked up in its context through the installed translators; the folder row
// passes only through the text the program supplies itself.
void TestLanguage::qtTexts()
{
    QFETCH(QByteArray, context);
    QFETCH(QByteArray, source);
    QFETCH(QString, finnish);
    QCOMPARE(QCoreApplication::translate(context.constData(), source.constData()), finnish);
}

// Installing the translations leaves the locale as it was: the decimal point and the written
// number stay in its notation, while the icon provider's name for a folder is the program's
// Finnish text.
void TestLanguage::localeKept()
{
    QCOMPARE(QLocale().decimalPoint(), QStringLiteral("."));
    QCOMPARE(QLocale().toString(1.5), QStringLiteral("1.5"));
    QFileIconProvider icons;
    QCOMPARE(icons.type(QFileInfo(QDir::tempPath())), QStringLiteral("Kansio"));
}

QTEST_MAIN(TestLanguage)
#include "test_language.moc"
