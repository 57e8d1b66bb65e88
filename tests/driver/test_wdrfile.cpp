// SPDX-License-Identifier: GPL-3.0-or-later
#include "driver/wdrfile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
// A point and a comma locale, fixed by country; the values are written in the chosen locale's
// notation.
const QLocale point(QLocale::English, QLocale::UnitedStates);
const QLocale comma(QLocale::Finnish, QLocale::Finland);

// A driver file as a driver program writes one: SI units, decimal points.
const QByteArray good("[Driver]\r\n"
                      "Name=Esimerkki 8\r\n"
                      "Comment=\r\n"
                      "fs=30\r\n"
                      "Qms=4\r\n"
                      "Qes=0.4\r\n"
                      "Qts=0.3636\r\n"
                      "Vas=0.0601\r\n"
                      "Re=6\r\n"
                      "Le=0.0005\r\n"
                      "Sd=0.022\r\n"
                      "Xmax=0.0055\r\n"
                      "Pe=100\r\n"
                      "[Other]\r\n"
                      "fs=99\r\n");
} // namespace

// Each files_data row goes through parse() on bytes; readFromDisk covers read() on real paths and
// its two path errors.
class TestWdrFile : public QObject
{
    Q_OBJECT

private slots:
    void files_data();
    void files();
    void readFromDisk();
};

// Values in the window's units (litres, Hz, mH, cm², mm, W) and the
// locale's notation, in the speaker file's order: Vas, fs, Qts, Qes, Qms,
// Re, Le, Sd, Xmax, Pe.
void TestWdrFile::files_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("values");
    // Names of the parameters not read as numbers, in the same order as `values`.
    QTest::addColumn<QStringList>("missing");
    QTest::addColumn<QString>("reason"); // empty when the file is read

    // The SI values of `good` converted to the window's units: Vas 0.0601 m³ gives 60.1 litres, Le
    // 0.0005 H gives 0.5 mH, Sd 0.022 m² gives 220 cm², and Xmax 0.0055 m gives 5.5 mm. The fs
    // under [Other] is ignored.
    const QStringList all{"60.1", "30", "0.3636", "0.4", "4", "6", "0.5", "220", "5.5", "100"};
    QTest::newRow("good") << good << point << "Esimerkki 8" << all << QStringList() << "";
    QTest::newRow("good, comma user")
        << good << comma << "Esimerkki 8"
        << QStringList{"60,1", "30", "0,3636", "0,4", "4", "6", "0,5", "220", "5,5", "100"}
        << QStringList() << "";
    // Vas 0.035 m³ becomes "35" litres. Parameters absent from the file become empty texts and are
    // named in `missing`; an absent name gives an empty name.
    QTest::newRow("missing keys: no Qts, Le, Sd, Xmax, Pe or name")
        << QByteArray("[Driver]\nfs=28\nQes=0.42\nQms=3.9\nVas=0.035\nRe=5.6\n") << point << ""
        << QStringList{"35", "28", "", "0.42", "3.9", "5.6", "", "", "", ""}
        << QStringList{"Qts", "Le", "Sd", "Xmax", "Pe"} << "";
    // Comma decimals in the file are read too and given back in the user's notation.
    QTest::newRow("comma decimals")
        << QByteArray("[Driver]\r\nVas=0,035\r\nfs=28,5\r\nQes=0,42\r\n") << point << ""
        << QStringList{"35", "28.5", "", "0.42", "", "", "", "", "", ""}
        << QStringList{"Qts", "Qms", "Re", "Le", "Sd", "Xmax", "Pe"} << "";
    // Section names and keys match in any case, blanks around them are dropped, lines starting
    // with ';' or '#' are skipped, and the leading mark is ignored. FS 4.2E1 gives "42", xMax 4e-3
    // m gives "4" mm, and the name bytes are read as Latin-1.
    QTest::newRow("any case, blanks, comments, exponent, BOM, Latin-1 name")
        << QByteArray("\xef\xbb\xbf; driver\n  [ driver ]  \n# note\n FS = 4.2E1 \nNAME=K\xe4rki\n"
                      "xMax=4e-3\n")
        << point << QString::fromLatin1("K\xe4rki")
        << QStringList{"", "42", "", "", "", "", "", "", "4", ""}
        << QStringList{"Vas", "Qts", "Qes", "Qms", "Re", "Le", "Sd", "Pe"} << "";
    // "abc" and "6 ohm" are not numbers, so fs and Re count as missing. The file is still read,
    // because Qes is one number.
    QTest::newRow("a value that is no number is missing")
        << QByteArray("[Driver]\nfs=abc\nRe=6 ohm\nQes=0.4\n") << point << ""
        << QStringList{"", "", "", "0.4", "", "", "", "", "", ""}
        << QStringList{"Vas", "fs", "Qts", "Qms", "Re", "Le", "Sd", "Xmax", "Pe"} << "";
    // Keys before any section header are read as driver values.
    QTest::newRow("keys before any section")
        << QByteArray("fs=30\nRe=6\n") << point << ""
        << QStringList{"", "30", "", "", "", "6", "", "", "", ""}
        << QStringList{"Vas", "Qts", "Qes", "Qms", "Le", "Sd", "Xmax", "Pe"} << "";

    // The same reason serves the garbage file, the empty file and a file whose parameters lie only
    // in another section.
    const QString noDriver = "Tiedostossa ei ole [Driver]-osaa eikä yhtään ajurin parametria, "
                             "joten se ei ole ajuritiedosto.";
    QTest::newRow("error: garbage") << QByteArray("\x89PNG\r\n\x1a\nIHDR") << point << ""
                                    << QStringList() << QStringList() << noDriver;
    // The length 16 keeps the zero byte and the byte after it in the array; a zero byte marks the
    // file as not text, even after a good [Driver] start.
    QTest::newRow("error: binary")
        << QByteArray("[Driver]\nfs=30\n\0\x01", 16) << point << "" << QStringList()
        << QStringList() << "Tiedosto ei ole tekstiä, joten se ei ole ajuritiedosto.";
    QTest::newRow("error: empty file")
        << QByteArray() << point << "" << QStringList() << QStringList() << noDriver;
    // A [Driver] section with no parameter as a number gets its own reason, and a value in another
    // section does not count.
    QTest::newRow("error: driver section without numbers")
        << QByteArray("[Driver]\nName=X\nfs=\nVas=n/a\n[Box]\nVb=0.05\n") << point << ""
        << QStringList() << QStringList()
        << "Tiedoston [Driver]-osassa ei ole yhtään parametria lukuna.";
    QTest::newRow("error: parameters only in another section")
        << QByteArray("[Box]\nfs=30\n") << point << "" << QStringList() << QStringList()
        << noDriver;
    // maxFileSize bytes of blanks after the header pass the size limit, so the file is refused as
    // too large even though it starts like a driver file.
    QTest::newRow("error: too large")
        << QByteArray("[Driver]\nfs=30\n") + QByteArray(WdrFile::maxFileSize, ' ') << point << ""
        << QStringList() << QStringList() << "Tiedosto on liian suuri ollakseen ajuritiedosto.";
}

void TestWdrFile::files()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QLocale, locale);
    QFETCH(QString, name);
    QFETCH(QStringList, values);
    QFETCH(QStringList, missing);
    QFETCH(QString, reason);
    // `told` starts at a marker text, so the compare proves parse() writes the reason on every
    // row, an empty one on success.
    QString told = "<not set>";
    const std::optional<WdrFile::Driver> driver = WdrFile::parse(bytes, locale, &told);
    QCOMPARE(told, reason);
    // A driver comes back exactly when the reason is empty.
    QCOMPARE(bool(driver), reason.isEmpty());
    if (!driver)
        return;
    QCOMPARE(driver->name, name);
    QCOMPARE(driver->values, values);
    QCOMPARE(driver->missing, missing);
}

void TestWdrFile::readFromDisk()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("kaiutin.wdr");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(good);
    file.close();
    QString reason;
    const std::optional<WdrFile::Driver> driver = WdrFile::read(path, point, &reason);
    QVERIFY(driver);
    // The first value is Vas, converted from 0.0601 m³ to litres in point notation.
    QCOMPARE(driver->values.first(), "60.1");

    // A path that does not exist gives no driver and the reason for a missing file.
    QVERIFY(!WdrFile::read(dir.filePath("ei.wdr"), point, &reason));
    QCOMPARE(reason, "Tiedostoa ei ole.");
    // A folder gives no driver and the reason for something that is not a regular file.
    QVERIFY(!WdrFile::read(dir.path(), point, &reason));
    QCOMPARE(reason, "Se ei ole tavallinen tiedosto.");
}

// No application object is created; parsing and reading files need none.
QTEST_APPLESS_MAIN(TestWdrFile)
#include "test_wdrfile.moc"
