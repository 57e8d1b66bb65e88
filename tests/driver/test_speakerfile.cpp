#include "driver/speakerfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QLocale point(QLocale::English, QLocale::UnitedStates);
const QLocale comma(QLocale::Finnish, QLocale::Finland);

QByteArray contents(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return file.readAll();
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

const QStringList sample = {"35", "28,5", "0,38", "0,42", "4,1", "5,6", "0,9"};
} // namespace

class TestSpeakerFile : public QObject
{
    Q_OBJECT

private slots:
    void filter();
    void encoding_data();
    void encoding();
    void roundTrip_data();
    void roundTrip();
    void decode_data();
    void decode();
    void notation_data();
    void notation();
    void readLimits();
    void failedSaveKeepsOldFile_data();
    void failedSaveKeepsOldFile();
};

void TestSpeakerFile::filter()
{
    QCOMPARE(SpeakerFile::dialogFilter(), QStringLiteral("Speaker file (*.spf)|*.spf"));
    QCOMPARE(SpeakerFile::qtNameFilter(SpeakerFile::dialogFilter()),
             QStringLiteral("Speaker file (*.spf)"));
    QCOMPARE(SpeakerFile::qtNameFilter(QStringLiteral("Text|*.txt|All|*.txt;*.spf")),
             QStringLiteral("Text (*.txt);;All (*.txt *.spf)"));
}

void TestSpeakerFile::encoding_data()
{
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("empty window: seven empty lines")
        << QStringList{"", "", "", "", "", "", ""} << QByteArray("\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
    QTest::newRow("no values at all") << QStringList{} << QByteArray("\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
    QTest::newRow("texts as typed")
        << QStringList{"35", "28,5", "0.38", " x ", "", "5,6", "abc"}
        << QByteArray("35\r\n28,5\r\n0.38\r\n x \r\n\r\n5,6\r\nabc\r\n");
    QTest::newRow("Latin-1 kept in one byte, others as ?")
        << QStringList{QString::fromUtf8("ä"), QString::fromUtf8("µ"), QString::fromUtf8("€"),
                       QString::fromUtf8("Ω1"), QString::fromUtf8("\U0001F50A"), "", ""}
        << QByteArray("\xe4\r\n\xb5\r\n?\r\n?1\r\n?\r\n\r\n\r\n");
}

void TestSpeakerFile::encoding()
{
    QFETCH(QStringList, values);
    QFETCH(QByteArray, bytes);
    QCOMPARE(SpeakerFile::encode(values), bytes);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("kaiutin"));
    QVERIFY(SpeakerFile::save(path, values));
    QCOMPARE(contents(path), bytes);
    QVERIFY(!QFile::exists(path + QStringLiteral(".spf")));
}

void TestSpeakerFile::roundTrip_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QStringList>("values");

    QTest::newRow("comma locale") << comma << sample;
    QTest::newRow("point locale") << point
                                  << QStringList{"35", "28.5", "0.38", "0.42", "4.1", "5.6", "0.9"};
    QTest::newRow("free text and Latin-1")
        << point << QStringList{QString::fromUtf8("Kärki"), "n/a", "", "-1e3", "  7", "", "x y"};
}

void TestSpeakerFile::roundTrip()
{
    QFETCH(QLocale, locale);
    QFETCH(QStringList, values);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Bassoelementti.spf"));
    QVERIFY(SpeakerFile::save(path, values));
    const std::optional<QStringList> read = SpeakerFile::read(path, locale);
    QVERIFY(read);
    QCOMPARE(*read, values);

    // Saving again replaces the file entirely.
    QVERIFY(SpeakerFile::save(path, {"1", "2", "3", "4", "5", "6", "7"}));
    QCOMPARE(contents(path), QByteArray("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n"));
}

void TestSpeakerFile::decode_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("values");

    const QStringList seven = {"a", "b", "c", "d", "e", "f", "g"};
    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng\r\n") << seven;
    QTest::newRow("LF only") << QByteArray("a\nb\nc\nd\ne\nf\ng\n") << seven;
    QTest::newRow("CR only") << QByteArray("a\rb\rc\rd\re\rf\rg\r") << seven;
    QTest::newRow("mixed ends") << QByteArray("a\rb\nc\r\nd\n\re\rf\ng") << QStringList{
        "a", "b", "c", "d", "", "e", "f"};
    QTest::newRow("last line without end") << QByteArray("a\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng") << seven;
    QTest::newRow("three lines") << QByteArray("35\r\n28.5\r\n0.38\r\n")
                                 << QStringList{"35", "28.5", "0.38", "", "", "", ""};
    QTest::newRow("nine lines")
        << QByteArray("a\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng\r\nh\r\ni\r\n") << seven;
    QTest::newRow("empty file") << QByteArray() << QStringList{"", "", "", "", "", "", ""};
    QTest::newRow("one empty line") << QByteArray("\r\n") << QStringList{"", "", "", "", "", "", ""};
    QTest::newRow("empty lines kept in place")
        << QByteArray("\r\n\r\n7\r\n") << QStringList{"", "", "7", "", "", "", ""};
    QTest::newRow("Latin-1 bytes") << QByteArray("K\xe4rki\r\n\xb5\r\n")
                                   << QStringList{QString::fromUtf8("Kärki"), QString::fromUtf8("µ"),
                                                  "", "", "", "", ""};
    QTest::newRow("blanks kept") << QByteArray(" 5 \r\n\t\r\n")
                                 << QStringList{" 5 ", "\t", "", "", "", "", ""};
}

void TestSpeakerFile::decode()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, values);
    QCOMPARE(SpeakerFile::decode(bytes, point), values);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("f.spf"));
    QVERIFY(writeBytes(path, bytes));
    const std::optional<QStringList> read = SpeakerFile::read(path, point);
    QVERIFY(read);
    QCOMPARE(*read, values);
}

void TestSpeakerFile::notation_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("shown");

    QTest::newRow("comma file, point user") << point << "28,5" << "28.5";
    QTest::newRow("point file, comma user") << comma << "0.38" << "0,38";
    QTest::newRow("signed with exponent") << comma << "-1.5e-3" << "-1,5e-3";
    QTest::newRow("leading separator") << point << ",5" << ".5";
    QTest::newRow("own notation kept") << comma << "0,38" << "0,38";
    QTest::newRow("whole number kept") << comma << "35" << "35";
    QTest::newRow("grouping read as decimals") << point << "1,000" << "1.000";
    QTest::newRow("two separators kept") << point << "1,2,3" << "1,2,3";
    QTest::newRow("mixed separators kept") << comma << "1.000,5" << "1.000,5";
    QTest::newRow("text kept") << point << "n,a" << "n,a";
    QTest::newRow("blank around number kept") << point << " 28,5" << " 28,5";
    QTest::newRow("empty kept") << point << "" << "";
}

void TestSpeakerFile::notation()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, line);
    QFETCH(QString, shown);
    QCOMPARE(SpeakerFile::toLocaleNotation(line, locale), shown);
    QCOMPARE(SpeakerFile::decode(line.toLatin1() + "\r\n", locale).first(), shown);
}

void TestSpeakerFile::readLimits()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());

    // The largest file still read, and one byte more.
    QByteArray big("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n");
    big += QByteArray(SpeakerFile::maxSize - big.size(), 'x');
    const QString fits = dir.filePath(QStringLiteral("fits.spf"));
    QVERIFY(writeBytes(fits, big));
    const std::optional<QStringList> read = SpeakerFile::read(fits, point);
    QVERIFY(read);
    QCOMPARE(read->at(6), QStringLiteral("7"));

    const QString oversized = dir.filePath(QStringLiteral("oversized.spf"));
    QVERIFY(writeBytes(oversized, big + 'x'));
    QVERIFY(!SpeakerFile::read(oversized, point));

    QVERIFY(!SpeakerFile::read(dir.filePath(QStringLiteral("missing.spf")), point));
    QVERIFY(!SpeakerFile::read(dir.path(), point));
    QVERIFY(!SpeakerFile::read(QStringLiteral("/dev/zero"), point));
    const QString fifo = dir.filePath(QStringLiteral("pipe.spf"));
    QCOMPARE(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    QVERIFY(!SpeakerFile::read(fifo, point)); // would wait for a writer if opened
    QVERIFY(!SpeakerFile::save(dir.path(), sample));
    QVERIFY(!SpeakerFile::save(dir.filePath(QStringLiteral("no/such/folder.spf")), sample));
}

void TestSpeakerFile::failedSaveKeepsOldFile_data()
{
    QTest::addColumn<bool>("lockFolder");
    QTest::addColumn<QString>("name");

    QTest::newRow("unwritable folder") << true << "kaiutin.spf";
    // No room for a temporary name beside a name of the longest length: the
    // write fails after the old file has been found, on any account.
    QTest::newRow("no room for the new file") << false << QString(255, QLatin1Char('k'));
}

void TestSpeakerFile::failedSaveKeepsOldFile()
{
    QFETCH(bool, lockFolder);
    QFETCH(QString, name);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("kansio"));
    QVERIFY(QDir().mkdir(folder));
    const QString path = folder + QLatin1Char('/') + name;
    QVERIFY(SpeakerFile::save(path, sample));
    const QByteArray old = contents(path);

    if (lockFolder) {
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        if (::access(folder.toLocal8Bit().constData(), W_OK) == 0) {
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QSKIP("This account may write into any folder.");
        }
    }
    const bool saved = SpeakerFile::save(path, {"1", "2", "3", "4", "5", "6", "7"});
    if (lockFolder)
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(!saved);
    QCOMPARE(contents(path), old);
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{name});
}

QTEST_APPLESS_MAIN(TestSpeakerFile)
#include "test_speakerfile.moc"
