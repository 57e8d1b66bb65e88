// SPDX-License-Identifier: GPL-3.0-or-later
#include "driver/speakerfile.h"

#include "common/numbertext.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {
// Both locales are fixed by country, not taken from the system, so every row gives the same result
// on any machine. `point` writes decimals with a point and `comma` with a comma; rows pick one to
// show how numbers are turned into the reader's notation.
const QLocale point(QLocale::English, QLocale::UnitedStates);
const QLocale comma(QLocale::Finnish, QLocale::Finland);

// Reads a whole file for comparing with expected bytes. A file that cannot be opened gives a
// marker text instead of an empty array, so a failed open can never pass as an expected empty
// file.
QByteArray contents(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return file.readAll();
}

// True only when the file opened and every byte was written. A short write therefore fails the
// caller's QVERIFY instead of leaving a shorter file to be tested.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Seven values in comma notation, used as the usual content of a save. After a read it is compared
// as padded(sample), because the reader gives ten values.
const QStringList sample = {"35", "28,5", "0,38", "0,42", "4,1", "5,6", "0,9"};

using Problem = SpeakerFile::Problem;

// What a path of a test table is: a file of the given bytes, a named pipe,
// a folder, nothing, or a fixed path outside the test's folder.
enum class Kind { Bytes, Pipe, Folder, Nothing, Fixed };
} // namespace
// Registering both enums as metatypes lets QTest keep them in data columns and QFETCH them back in
// the test slots.
Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(SpeakerFile::Problem)
namespace {

// Makes what `kind` names at `path` in a test folder, or returns the fixed
// path; an empty text when it could not be made.
QString place(Kind kind, const QString &path, const QByteArray &bytes)
{
    // Each case gives back the path only when the thing was really made, so the caller's check for
    // an empty path stops a row whose setup failed instead of testing the wrong thing. For
    // Kind::Fixed the `bytes` argument carries the path itself, for example "/dev/zero", and
    // `path` is ignored.
    switch (kind) {
    case Kind::Bytes: return writeBytes(path, bytes) ? path : QString();
    case Kind::Pipe:
#ifdef Q_OS_UNIX
        // mkfifo returns 0 on success; mode 0600 lets only the owner read and write the pipe.
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0 ? path : QString();
#else
        return QString(); // Windows keeps no pipes in folders
#endif
    // mkdir fails when anything already stands at the path, and the empty result then stops the
    // row.
    case Kind::Folder: return QDir().mkdir(path) ? path : QString();
    // Nothing is made here, so the test meets a path that does not exist yet.
    case Kind::Nothing: return path;
    case Kind::Fixed: return QString::fromLatin1(bytes);
    }
    // Reached only for a value outside the enum, since every enumerator returns above; the empty
    // text makes the caller's check fail.
    return QString();
}

// Lines "1" to "7", each ended with CR LF as encode() writes them. Rows append tails to it to test
// what lies past the seventh line.
const QByteArray sevenLines("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n");

// The values a file gives when Sd, Xmax and Pe are missing: `values` and
// empty texts up to the tenth.
QStringList padded(QStringList values)
{
    // Appends empty texts until there are SpeakerFile::valueCount entries, because read() and
    // decode() give that many values. Seven values in give those seven and three empty texts; a
    // list already that long comes back unchanged.
    while (values.size() < SpeakerFile::valueCount)
        values << QString();
    return values;
}
// The UTF-8 byte-order mark an editor may begin a file with.
const QByteArray mark("\xef\xbb\xbf");
} // namespace

// QTest runs each slot with a _data partner once per row added in that partner, calling the _data
// slot first.
class TestSpeakerFile : public QObject
{
    Q_OBJECT

private slots:
    void filter();
    void looksLikeSpeakerFile_data();
    void looksLikeSpeakerFile();
    void encoding_data();
    void encoding();
    void roundTrip_data();
    void roundTrip();
    void decode_data();
    void decode();
    void notation_data();
    void notation();
    void readLimits_data();
    void readLimits();
    void saveProblems_data();
    void saveProblems();
    void failedSaveKeepsOldFile_data();
    void failedSaveKeepsOldFile();
};

// A filter is written as pairs of description and pattern separated by '|'. qtNameFilter turns
// each pair into "description (patterns)" and joins the pairs with ";;".
void TestSpeakerFile::filter()
{
    QCOMPARE(SpeakerFile::dialogFilter(), QStringLiteral("Speaker file (*.spf)|*.spf"));
    QCOMPARE(SpeakerFile::qtNameFilter(SpeakerFile::dialogFilter()),
             QStringLiteral("Speaker file (*.spf)"));
    // Worked example: "Text|*.txt|All|*.txt;*.spf" gives two filters, and the ';' inside
    // "*.txt;*.spf" becomes a blank, "(*.txt *.spf)".
    QCOMPARE(SpeakerFile::qtNameFilter(QStringLiteral("Text|*.txt|All|*.txt;*.spf")),
             QStringLiteral("Text (*.txt);;All (*.txt *.spf)"));
    // The open dialog lists every file as its second choice.
    QCOMPARE(SpeakerFile::qtNameFilter(SpeakerFile::openDialogFilter()),
             QStringLiteral("Speaker file (*.spf);;Kaikki tiedostot (*)"));
}

// Files the program wrote pass, whatever the notation of their numbers; a
// file of any other kind does not (the user is asked before it is opened).
// Each row is checked as bytes and as a file read from disk.
void TestSpeakerFile::looksLikeSpeakerFile_data()
{
    // `looks` is the expected answer both from the bytes and from reading the same bytes as a
    // file.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("looks");

    QTest::newRow("own save, decimal comma") << SpeakerFile::encode(sample) << true;
    QTest::newRow("own save, decimal point")
        << SpeakerFile::encode({"35", "28.5", "0.38", "0.42", "4.1", "5.6", "0.9"}) << true;
    QTest::newRow("own save, both notations, signs and exponents")
        << SpeakerFile::encode({"-1e3", "+4", ",5", "5.", "1,5E-2", "", "7"}) << true;
    // encode() of an empty list still writes seven empty lines (see encoding_data), and the save
    // of an empty window must be accepted like any other.
    QTest::newRow("own save of an empty window") << SpeakerFile::encode({}) << true;
    QTest::newRow("own save, some boxes empty")
        << SpeakerFile::encode({"35", "", "0,38", "", "", "5,6", ""}) << true;
    // A file with no bytes at all is accepted too, as are lines cut short or ended with LF or CR
    // alone.
    QTest::newRow("empty file") << QByteArray() << true;
    QTest::newRow("three lines, the last without a line end")
        << QByteArray("35\r\n28.5\r\n0.38") << true;
    QTest::newRow("LF and CR line ends") << QByteArray("35\n28,5\r0.38\n\n4\r5\n6\n") << true;
    QTest::newRow("notes after the seventh line")
        << sevenLines + QByteArray("Bassari 8\"\r\nostettu 2024, \xc3\xa4\xc3\xa4ni\r\n") << true;
    // An unfinished character at the very end is accepted, since what is checked may be only the
    // start of the file and a character can be cut at that end.
    QTest::newRow("a character cut off at the end of what was read")
        << sevenLines + QByteArray("\xc3") << true;
    QTest::newRow("UTF-8 byte-order mark, then an own save")
        << mark + SpeakerFile::encode(sample) << true;
    QTest::newRow("UTF-8 byte-order mark alone") << mark << true;

    // Asked about, never refused: a save from boxes holding other text.
    QTest::newRow("own save with a word in a box")
        << SpeakerFile::encode({"35", QString::fromUtf8("Kärki"), "0,38", "", "", "", ""}) << false;
    // Blanks around a number are no part of it, in a box or in a file.
    QTest::newRow("own save with blanks round a number")
        << SpeakerFile::encode({" 35", "28,5 ", "", "", "", "", ""}) << true;
    QTest::newRow("own save with a blank inside a number")
        << SpeakerFile::encode({"3 5", "28,5", "", "", "", "", ""}) << false;
    // Text such as "key=value" lines is refused even though numbers appear inside those lines.
    QTest::newRow("other tool's text file")
        << QByteArray("Vas=28 l\r\nfs=30 Hz\r\nQts=0.38\r\n") << false;
    // A number with both separators is not one number in either notation, so the file is refused.
    QTest::newRow("grouped thousands") << QByteArray("1,000.5\r\n") << false;
    QTest::newRow("inf and nan") << QByteArray("inf\r\nnan\r\n") << false;
    // Lines one to six are empty and the seventh holds a word; the number on line eight does not
    // make up for it.
    QTest::newRow("number past the seventh line only")
        << QByteArray("\r\n\r\n\r\n\r\n\r\n\r\nx\r\n8\r\n") << false;
    QTest::newRow("PDF") << QByteArray(
        "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n1 0 obj\n<< /Type /Catalog >>\nendobj\n")
                         << false;
    QTest::newRow("program") << QByteArray("\x7f"
                                           "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0>\0",
                                           20)
                             << false;
    // Seven lines that would pass, in a file that is not text.
    QTest::newRow("NUL byte after seven numbers")
        << sevenLines + QByteArray("\0\x01\x02", 3) << false;
    // A zero byte marks the file as not text even where the lines around it look empty.
    QTest::newRow("NUL byte in an empty-looking line") << QByteArray("\r\n\0\r\n", 5) << false;
    QTest::newRow("Latin-1 text after seven numbers")
        << sevenLines + QByteArray("K\xe4rki\r\n") << false;
    QTest::newRow("UTF-8 byte-order mark, then a word")
        << mark + QByteArray("K\xc3\xa4rki\r\n") << false;
    // Only one mark, at the very start, is skipped; a second mark counts as text in the first line
    // and the file is refused.
    QTest::newRow("UTF-8 byte-order mark twice") << mark + mark + sevenLines << false;
    QTest::newRow("UTF-8 byte-order mark inside a line")
        << QByteArray("35\r\n") + mark + QByteArray("28,5\r\n") << false;
    // UTF-16 text is refused, even though its characters would spell numbers.
    QTest::newRow("UTF-16 text") << QByteArray("\xff\xfe"
                                               "3\0"
                                               "5\0\r\0\n\0",
                                               10)
                                 << false;
}

void TestSpeakerFile::looksLikeSpeakerFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, looks);
    // The check on bytes and the check made while reading from disk must agree on every row.
    QCOMPARE(SpeakerFile::looksLikeSpeakerFile(bytes), looks);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("tiedosto"));
    QVERIFY(writeBytes(path, bytes));
    // `read` starts as the opposite of the expected answer, so the compare below fails if read()
    // never sets it.
    bool read = !looks;
    // read() succeeds on every row, refused files included; the verdict comes back only through
    // the last pointer. The null third argument asks for no report of a problem.
    QVERIFY(SpeakerFile::read(path, comma, nullptr, &read));
    QCOMPARE(read, looks);
}

void TestSpeakerFile::encoding_data()
{
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QByteArray>("bytes");

    // Every value becomes one line ended with CR LF, written as typed with no change of notation
    // or blanks.
    QTest::newRow("empty window: seven empty lines")
        << QStringList{"", "", "", "", "", "", ""} << QByteArray("\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
    // Fewer than seven values are padded, so no values at all still give seven line ends.
    QTest::newRow("no values at all")
        << QStringList{} << QByteArray("\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
    QTest::newRow("texts as typed")
        << QStringList{"35", "28,5", "0.38", " x ", "", "5,6", "abc"}
        << QByteArray("35\r\n28,5\r\n0.38\r\n x \r\n\r\n5,6\r\nabc\r\n");
    // Characters that fit Latin-1 keep their single byte, and every other character becomes one
    // '?'. The character outside the 16-bit range gives a single '?', not two.
    QTest::newRow("Latin-1 kept in one byte, others as ?")
        << QStringList{QString::fromUtf8("ä"),
                       QString::fromUtf8("µ"),
                       QString::fromUtf8("€"),
                       QString::fromUtf8("Ω1"),
                       QString::fromUtf8("\U0001F50A"),
                       "",
                       ""}
        << QByteArray("\xe4\r\n\xb5\r\n?\r\n?1\r\n?\r\n\r\n\r\n");
    QTest::newRow("Sd, Xmax and Pe as lines 8 to 10")
        << QStringList{"60", "30", "0.35", "0.4", "4", "6", "0.5", "220", "5", "100"}
        << QByteArray("60\r\n30\r\n0.35\r\n0.4\r\n4\r\n6\r\n0.5\r\n220\r\n5\r\n100\r\n");
    QTest::newRow("Pe alone gives all three lines")
        << QStringList{"", "", "", "", "", "", "", "", "", "100"}
        << QByteArray("\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n100\r\n");
    QTest::newRow("Sd, Xmax and Pe empty: seven lines as before")
        << QStringList{"1", "2", "3", "4", "5", "6", "7", "", "", ""} << sevenLines;
    QTest::newRow("pasted line breaks keep each value on its line")
        << QStringList{"7949\n40", "1\r\n2", "\r", "\n", "5\n", "", "\u2028"}
        << QByteArray("7949 40\r\n1  2\r\n \r\n \r\n5 \r\n\r\n?\r\n");
}

void TestSpeakerFile::encoding()
{
    QFETCH(QStringList, values);
    QFETCH(QByteArray, bytes);
    // save() must write exactly what encode() gives for the same values.
    QCOMPARE(SpeakerFile::encode(values), bytes);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("kaiutin"));
    QVERIFY(SpeakerFile::save(path, values));
    QCOMPARE(contents(path), bytes);
    // save() keeps the name as given; it adds no ".spf" to a name that lacks one.
    QVERIFY(!QFile::exists(path + QStringLiteral(".spf")));
}

void TestSpeakerFile::roundTrip_data()
{
    // Reading back with the row's locale must give the saved texts unchanged, padded to ten. Each
    // number there is already in the locale's notation, so no line is converted.
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QStringList>("values");

    QTest::newRow("comma locale") << comma << sample;
    QTest::newRow("point locale") << point
                                  << QStringList{"35", "28.5", "0.38", "0.42", "4.1", "5.6", "0.9"};
    // Free text, Latin-1 letters, leading blanks and "-1e3" all survive a save and read unchanged.
    QTest::newRow("free text and Latin-1")
        << point << QStringList{QString::fromUtf8("Kärki"), "n/a", "", "-1e3", "  7", "", "x y"};
    QTest::newRow("ten values, comma locale")
        << comma
        << QStringList{"35", "28,5", "0,38", "0,42", "4,1", "5,6", "0,9", "220", "5,5", "100"};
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
    QCOMPARE(*read, padded(values));

    // Saving again replaces the file entirely.
    QVERIFY(SpeakerFile::save(path, {"1", "2", "3", "4", "5", "6", "7"}));
    QCOMPARE(contents(path), QByteArray("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n"));
}

void TestSpeakerFile::decode_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("values");

    const QStringList seven = {"a", "b", "c", "d", "e", "f", "g"};
    // Lines may end with CR LF, LF or CR, and each kind gives the same seven values.
    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng\r\n") << seven;
    QTest::newRow("LF only") << QByteArray("a\nb\nc\nd\ne\nf\ng\n") << seven;
    QTest::newRow("CR only") << QByteArray("a\rb\rc\rd\re\rf\rg\r") << seven;
    // Trace: "a", "b", "c" and "d" end with CR, LF, CR LF and LF. The CR after that LF ends an
    // empty fifth line, since LF CR counts as two line ends while CR LF counts as one. "e" and "f"
    // follow, and "g" falls on line eight; being a word, it is dropped.
    QTest::newRow("mixed ends") << QByteArray("a\rb\nc\r\nd\n\re\rf\ng")
                                << QStringList{"a", "b", "c", "d", "", "e", "f"};
    QTest::newRow("last line without end")
        << QByteArray("a\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng") << seven;
    QTest::newRow("three lines") << QByteArray("35\r\n28.5\r\n0.38\r\n")
                                 << QStringList{"35", "28.5", "0.38", "", "", "", ""};
    // Lines 8 to 10 are Sd, Xmax and Pe when they are numbers (or empty);
    // words there are an older file's notes.
    QTest::newRow("notes after the seventh line dropped")
        << QByteArray("a\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng\r\nh\r\ni\r\n") << seven;
    QTest::newRow("a note among numbers drops all three")
        << QByteArray("a\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng\r\n220\r\nostettu 2024\r\n100\r\n") << seven;
    QTest::newRow("ten lines: Sd, Xmax and Pe")
        << QByteArray("a\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng\r\n220\r\n5.5\r\n100\r\n")
        << seven + QStringList{"220", "5.5", "100"};
    // An empty eighth line and "6" on the ninth give Sd empty, Xmax "6" and Pe empty after
    // padding, though the file has no tenth line.
    QTest::newRow("Xmax alone, without a line end")
        << QByteArray("a\nb\nc\nd\ne\nf\ng\n\n6") << seven + QStringList{"", "6"};
    // Only ten lines are taken; the eleventh is ignored and does not cancel the three before it.
    QTest::newRow("eleventh line dropped")
        << QByteArray("a\nb\nc\nd\ne\nf\ng\n1\n2\n3\n4\n") << seven + QStringList{"1", "2", "3"};
    QTest::newRow("empty file") << QByteArray() << QStringList{"", "", "", "", "", "", ""};
    QTest::newRow("one empty line")
        << QByteArray("\r\n") << QStringList{"", "", "", "", "", "", ""};
    QTest::newRow("empty lines kept in place")
        << QByteArray("\r\n\r\n7\r\n") << QStringList{"", "", "7", "", "", "", ""};
    // Without a byte-order mark each byte is one Latin-1 character.
    QTest::newRow("Latin-1 bytes")
        << QByteArray("K\xe4rki\r\n\xb5\r\n")
        << QStringList{QString::fromUtf8("Kärki"), QString::fromUtf8("µ"), "", "", "", "", ""};
    QTest::newRow("blanks kept") << QByteArray(" 5 \r\n\t\r\n")
                                 << QStringList{" 5 ", "\t", "", "", "", "", ""};
    // After a UTF-8 byte-order mark the text is UTF-8, the mark no part of it.
    QTest::newRow("UTF-8 byte-order mark")
        << mark + QByteArray("35\r\n28.5\r\nK\xc3\xa4rki \xce\xbc\r\n")
        << QStringList{"35", "28.5", QString::fromUtf8("Kärki μ"), "", "", "", ""};
    // After the mark, a byte that is not valid UTF-8 becomes the replacement character U+FFFD, and
    // the rest of the line is kept.
    QTest::newRow("UTF-8 byte-order mark, a byte not of UTF-8")
        << mark + QByteArray("K\xe4rki\r\n")
        << QStringList{QString::fromUtf8("K\uFFFDrki"), "", "", "", "", "", ""};
    QTest::newRow("UTF-8 byte-order mark, ten lines")
        << mark + QByteArray("a\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng\r\n220\r\n5,5\r\n100\r\n")
        << seven + QStringList{"220", "5.5", "100"};
    QTest::newRow("UTF-8 byte-order mark, decimal comma for a point user")
        << mark + QByteArray("28,5\r\n") << QStringList{"28.5", "", "", "", "", "", ""};
    // Without the mark, UTF-8 bytes are read one character per byte, so "ä" shows as two Latin-1
    // characters.
    QTest::newRow("UTF-8 without the mark: Latin-1")
        << QByteArray("K\xc3\xa4rki\r\n")
        << QStringList{QString::fromUtf8("K\u00c3\u00a4rki"), "", "", "", "", "", ""};
}

void TestSpeakerFile::decode()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, values);
    // The expected values are padded because decode() gives ten values.
    values = padded(values);
    // All rows decode with the point locale; reading the same bytes from disk must give the same
    // list.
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

    // A line that is one number in the other notation gets its separator swapped, for example
    // "28,5" to "28.5" for a point user, exponent and sign kept.
    QTest::newRow("comma file, point user") << point << "28,5"
                                            << "28.5";
    QTest::newRow("point file, comma user") << comma << "0.38"
                                            << "0,38";
    QTest::newRow("signed with exponent") << comma << "-1.5e-3"
                                          << "-1,5e-3";
    QTest::newRow("leading separator") << point << ",5"
                                       << ".5";
    QTest::newRow("own notation kept") << comma << "0,38"
                                       << "0,38";
    QTest::newRow("whole number kept") << comma << "35"
                                       << "35";
    // With one separator and three digits after it, the number is read as decimals, not grouped
    // thousands, so "1,000" becomes "1.000".
    QTest::newRow("grouping read as decimals") << point << "1,000"
                                               << "1.000";
    // A line that is not one plain number stays as it is: two separators, both kinds together,
    // letters, or a blank inside the number.
    QTest::newRow("two separators kept") << point << "1,2,3"
                                         << "1,2,3";
    QTest::newRow("mixed separators kept") << comma << "1.000,5"
                                           << "1.000,5";
    QTest::newRow("text kept") << point << "n,a"
                               << "n,a";
    // Blanks around a number stay in place while the number itself is converted: " 28,5" becomes "
    // 28.5".
    QTest::newRow("blank around number kept") << point << " 28,5"
                                              << " 28.5";
    QTest::newRow("blank inside number kept") << point << "2 8,5"
                                              << "2 8,5";
    QTest::newRow("empty kept") << point << ""
                                << "";
}

void TestSpeakerFile::notation()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, line);
    QFETCH(QString, shown);
    // The conversion is checked on its own and through decode(); both must give the same text.
    QCOMPARE(NumberText::toLocaleNotation(line, locale), shown);
    // The line plus CR LF forms a one-line file, and first() is its first value. toLatin1 is exact
    // here, since every line in these rows is plain ASCII.
    QCOMPARE(SpeakerFile::decode(line.toLatin1() + "\r\n", locale).first(), shown);
}

void TestSpeakerFile::readLimits_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Problem>("problem");
    QTest::addColumn<QStringList>("values");

    const QStringList seven{"1", "2", "3", "4", "5", "6", "7"};
    // maxLineLength is the longest line accepted; rows test it exactly, one byte past it, and far
    // past it.
    const qsizetype longest = SpeakerFile::maxLineLength;
    // Only what comes up to the seventh line end is read.
    QTest::newRow("seven lines and a 144 KB tail")
        << Kind::Bytes << sevenLines + QByteArray(144 * 1024, 'x') << Problem::None << seven;
    // Lines past the seventh may be any length, because they are not read.
    QTest::newRow("a tail of overlong lines")
        << Kind::Bytes << sevenLines + QByteArray(3 * longest, 'x') + "\r\n"
        << Problem::None << seven;
    // A line of exactly maxLineLength bytes is read whole; one byte more is an error (see the
    // error rows).
    QTest::newRow("line of the longest length")
        << Kind::Bytes << QByteArray(longest, 'a') + "\r\n2" << Problem::None
        << QStringList{QString(longest, QLatin1Char('a')), "2", "", "", "", "", ""};
    // Line ends falling across the reader's 16 KiB chunks.
    QTest::newRow("CR LF split between chunks")
        << Kind::Bytes << QByteArray(16 * 1024 - 1, 'b') + "\r\n2\r\n3" << Problem::None
        << QStringList{QString(16 * 1024 - 1, QLatin1Char('b')), "2", "3", "", "", "", ""};
    // Twelve bytes for six short lines plus 16371 sevens put the CR at byte 16384, the end of the
    // first chunk. The LF that starts the next chunk must not end an empty eighth line, or "8"
    // would move to the ninth.
    QTest::newRow("seventh line ends with a CR at a chunk's end")
        << Kind::Bytes << "1\n2\n3\n4\n5\n6\n" + QByteArray(16 * 1024 - 13, '7') + "\r\n8"
        << Problem::None
        << QStringList{"1", "2", "3", "4", "5", "6", QString(16 * 1024 - 13, QLatin1Char('7')),
                       "8"};
    // An overlong line after the seventh is a note, not a broken file.
    QTest::newRow("overlong eighth line after Sd-less seven")
        << Kind::Bytes << sevenLines + QByteArray(longest + 1, '8') + "\r\n9\r\n"
        << Problem::None << seven;
    // Once ten lines are read, the tail after them is left unread.
    QTest::newRow("ten lines and a 144 KB tail")
        << Kind::Bytes << sevenLines + "220\r\n5,5\r\n100\r\n" + QByteArray(144 * 1024, 'x')
        << Problem::None << QStringList{"1", "2", "3", "4", "5", "6", "7", "220", "5.5", "100"};

    QTest::newRow("error: line one byte too long")
        << Kind::Bytes << QByteArray(longest + 1, 'a') << Problem::LineTooLong << QStringList();
    // A line over the limit among the first seven fails the read, even when it is the seventh line
    // and ends properly.
    QTest::newRow("error: seventh line too long")
        << Kind::Bytes << "1\n2\n3\n4\n5\n6\n" + QByteArray(longest + 1, '7') + "\n"
        << Problem::LineTooLong << QStringList();
    QTest::newRow("error: missing")
        << Kind::Nothing << QByteArray() << Problem::NotFound << QStringList();
    QTest::newRow("error: folder")
        << Kind::Folder << QByteArray() << Problem::IsFolder << QStringList();
#ifdef Q_OS_UNIX
    // Opening a pipe for reading would wait for a writer.
    QTest::newRow("error: named pipe")
        << Kind::Pipe << QByteArray() << Problem::NotPlainFile << QStringList();
    // /dev/zero never ends, so it is refused for not being a plain file before anything is read
    // from it.
    QTest::newRow("error: device")
        << Kind::Fixed << QByteArray("/dev/zero") << Problem::NotPlainFile << QStringList();
    // A path whose parent is a plain file counts as not found.
    QTest::newRow("error: under a file") << Kind::Fixed << QByteArray("/etc/passwd/kaiutin.spf")
                                         << Problem::NotFound << QStringList();
#endif
}

void TestSpeakerFile::readLimits()
{
    QFETCH(Kind, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(Problem, problem);
    QFETCH(QStringList, values);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = place(kind, dir.filePath(QStringLiteral("kaiutin.spf")), bytes);
    QVERIFY(!path.isEmpty());

    // `seen` starts at WriteFailed, which no row expects, so the compare proves read() sets the
    // problem on success too, to None.
    Problem seen = Problem::WriteFailed;
    const std::optional<QStringList> read = SpeakerFile::read(path, point, &seen);
    QCOMPARE(seen, problem);
    // A list comes back exactly when the problem is None.
    QCOMPARE(bool(read), problem == Problem::None);
    if (read)
        QCOMPARE(*read, padded(values));
    // reason() gives a text for every problem and an empty text for None alone.
    QCOMPARE(SpeakerFile::reason(problem).isEmpty(), problem == Problem::None);
}

void TestSpeakerFile::saveProblems_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QByteArray>("fixed");
    QTest::addColumn<Problem>("problem");

    QTest::newRow("new file") << Kind::Nothing << QByteArray() << Problem::None;
    QTest::newRow("error: a folder's name") << Kind::Folder << QByteArray() << Problem::IsFolder;
    // A path in a folder that does not exist gives NotFound rather than CannotCreate.
    QTest::newRow("error: missing folder")
        << Kind::Fixed << QByteArray("/no/such/folder/kaiutin.spf") << Problem::NotFound;
#ifdef Q_OS_UNIX
    // Writing into a pipe would wait for a reader; a device is no file.
    QTest::newRow("error: named pipe") << Kind::Pipe << QByteArray() << Problem::NotPlainFile;
    QTest::newRow("error: device")
        << Kind::Fixed << QByteArray("/dev/null") << Problem::NotPlainFile;
    // /proc refuses new files, which gives CannotCreate.
    QTest::newRow("error: folder that takes no file")
        << Kind::Fixed << QByteArray("/proc/kaiutin.spf") << Problem::CannotCreate;
    // A 300-byte file name passes the usual 255-byte limit on a name, which gives NameTooLong.
    QTest::newRow("error: name too long")
        << Kind::Fixed << QByteArray("/tmp/") + QByteArray(300, 'k') << Problem::NameTooLong;
#endif
}

void TestSpeakerFile::saveProblems()
{
    QFETCH(Kind, kind);
    QFETCH(QByteArray, fixed);
    QFETCH(Problem, problem);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = place(kind, dir.filePath(QStringLiteral("kaiutin.spf")), fixed);
    QVERIFY(!path.isEmpty());

    // `seen` starts at ReadFailed, which save() is never expected to report here, so the compare
    // proves save() sets it.
    Problem seen = Problem::ReadFailed;
    QCOMPARE(SpeakerFile::save(path, sample, &seen), problem == Problem::None);
    QCOMPARE(seen, problem);
#ifdef Q_OS_UNIX
    // After the refusal the pipe must still be a pipe: save() has neither replaced it with a file
    // nor removed it.
    if (kind == Kind::Pipe) {
        struct stat status;
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &status), 0);
        QVERIFY(S_ISFIFO(status.st_mode));
    }
#endif
    // A successful save must read back as the sample, padded to ten.
    if (problem == Problem::None)
        QCOMPARE(SpeakerFile::read(path, comma), padded(sample));
}

void TestSpeakerFile::failedSaveKeepsOldFile_data()
{
    QTest::addColumn<bool>("lockFolder");
    QTest::addColumn<bool>("lockFile");
    QTest::addColumn<QString>("name");
    QTest::addColumn<Problem>("problem");

    // A folder that takes no new file: the file is written in place where
    // it may be written, and left alone where not.
    QTest::newRow("unwritable folder, writable file")
        << true << false << "kaiutin.spf" << Problem::None;
    QTest::newRow("unwritable folder and file")
        << true << true << "kaiutin.spf" << Problem::NoPermission;
    // A read-only file in a folder that takes new files is not replaced by
    // a new one either.
    QTest::newRow("read-only file") << false << true << "kaiutin.spf" << Problem::NoPermission;
#ifdef Q_OS_UNIX
    // No room for a temporary name beside a name of the longest length: the
    // write fails after the old file has been found, on any account. (On
    // Windows such a name already passes the path length limit by itself.)
    QTest::newRow("no room for the new file")
        << false << false << QString(255, QLatin1Char('k')) << Problem::NameTooLong;
#endif
}

void TestSpeakerFile::failedSaveKeepsOldFile()
{
    QFETCH(bool, lockFolder);
    QFETCH(bool, lockFile);
    QFETCH(QString, name);
    QFETCH(Problem, problem);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("kansio"));
    // The old file sits in its own subfolder, so the listing at the end holds only what save()
    // left there.
    QVERIFY(QDir().mkdir(folder));
    const QString path = folder + QLatin1Char('/') + name;
    // The first save runs before any lock, so it always creates the old file whose bytes must
    // survive a failed save.
    QVERIFY(SpeakerFile::save(path, sample));
    const QByteArray old = contents(path);

    // Gives the owner back all rights, so that contents() can read the file and QTemporaryDir can
    // remove the folder. It runs before each QSKIP and before the compares, because a failed
    // compare leaves the function at once.
    const auto unlock = [&] {
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    };
    if (lockFile && !lockFolder) {
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));
        // The file still counts as writable after losing its write right, so this account ignores
        // permissions and the row cannot be tested.
        if (QFileInfo(path).isWritable()) { // root on Linux
            unlock();
            QSKIP("This account may write into any file.");
        }
    }
    if (lockFolder) {
        // Read and search rights without write let files in the folder be opened but no new one be
        // created.
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        if (lockFile)
            QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));
        // Root on Linux, and Windows, where a folder's read-only mark does
        // not stop new files, write into the folder all the same.
        QFile probe(folder + QStringLiteral("/probe"));
        // Creating a probe file is the direct test of whether the lock works for this account; the
        // probe is removed again before skipping.
        if (probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            unlock();
            QSKIP("This account may write into any folder.");
        }
    }
    // ReadFailed is again a start value that no row expects.
    Problem seen = Problem::ReadFailed;
    const QStringList values{"1", "2", "3", "4", "5", "6", "7"};
    const bool saved = SpeakerFile::save(path, values, &seen);
    // Unlocking comes before the compares, so a failed compare cannot leave a locked folder that
    // the temporary folder cannot remove.
    unlock();
    QCOMPARE(saved, problem == Problem::None);
    QCOMPARE(seen, problem);
    // A failed save must leave the old bytes; a successful one must write exactly the new
    // encoding.
    QCOMPARE(contents(path), saved ? SpeakerFile::encode(values) : old);
    // Hidden files are listed too, so a temporary file left beside the saved one under a dot-name
    // would also fail the row.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{name});
}

// QTEST_APPLESS_MAIN creates no application object; these tests touch only files and texts.
QTEST_APPLESS_MAIN(TestSpeakerFile)
#include "test_speakerfile.moc"
