// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/projectfile.h"

#include "common/numbertext.h"
#include "enclosure/closedbox.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

// The project file on its own: what a file must be to be read, the message
// for each kind of damage, keys of others kept through a save, and the
// atomic write.
class TestProjectFile : public QObject
{
    Q_OBJECT

private slots:
    // Each _data slot pairs with the slot after it. QTest runs the plain slot once for every row
    // the _data slot adds, and QFETCH reads that row's columns.
    void refused_data();
    void refused();
    void accepted_data();
    void accepted();
    void unknownKeysKept();
    void roundTrip();
    void writesAtomically();
    void readsFiles_data();
    void readsFiles();
    void displayName_data();
    void displayName();
    void numbersOfEarlierFiles_data();
    void numbersOfEarlierFiles();
    void designSameUnderAnyLocale_data();
    void designSameUnderAnyLocale();
};

namespace {

// Returns a small well-formed project that the tests below reuse. It is the base that refused_data
// cuts up, the old file in writesAtomically and the readable file in readsFiles. Its controls hold
// both a text and a boolean, and its open list names both windows.
QByteArray valid()
{
    return R"({
    "format": "kovra-project",
    "version": 1,
    "windows": {
        "Kovra2": {"controls": {"jakotaajuus": "2500", "pas": true, "Combo1": ""}},
        "kaiutinbox": {"controls": {"Svasarvo": "1,5"}, "chart": []}
    },
    "open": ["Kovra2", "kaiutinbox"]
})";
}

} // namespace

// Each kind of damage is refused, with a message saying which.
void TestProjectFile::refused_data()
{
    // Each row has the raw bytes given to parse and a piece of text the error message must
    // contain.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");

    // The good text is kept whole so that the truncation rows can cut it at known places.
    const QByteArray good = valid();
    QTest::newRow("empty") << QByteArray() << "tyhjä";
    QTest::newRow("only spaces and line ends") << QByteArray(" \r\n\t\n") << "tyhjä";
    // Cuts two bytes into "2500", so the input ends inside a string value. This must give the
    // truncation message, not the one for text that is not JSON.
    QTest::newRow("truncated in a string") << good.left(good.indexOf("2500") + 2) << "kesken";
    // Cuts just before "windows", so the input ends right after the comma that follows the
    // version.
    QTest::newRow("truncated after a comma") << good.left(good.indexOf("\"windows\"")) << "kesken";
    QTest::newRow("truncated after a number")
        << QByteArray("{\"format\": \"kovra-project\", \"version\": 1") << "kesken";
    // A plain file of numbers on separate lines is not JSON at all, so it gets the JSON message
    // rather than the truncation one.
    QTest::newRow("not JSON: a speaker file") << QByteArray("35\r\n28.5\r\n0.38\r\n") << "JSON";
    QTest::newRow("not JSON: text") << QByteArray("Tämä ei ole projekti.") << "JSON";
    // The length 11 is given because the literal contains NUL bytes. Without it, the QByteArray
    // constructor would stop at the first NUL.
    QTest::newRow("binary garbage") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11) << "JSON";
    QTest::newRow("10 MB of garbage") << QByteArray(10 * 1024 * 1024, '\xa7') << "JSON";
    // This is one bracket followed by ten mebibytes of opening brackets, nested as deep as they
    // go. The empty expected fragment is contained in any string, so this row only needs some
    // error that ends with a period.
    QTest::newRow("10 MB of an array")
        << (QByteArray("[") + QByteArray(10 * 1024 * 1024, '[')) << "";
    // The byte \xe4 followed by a quote is not valid UTF-8, so the refusal has to say UTF-8 rather
    // than JSON.
    QTest::newRow("not UTF-8") << QByteArray("{\"format\": \"kovra-project\", \"x\": \"\xe4\"}")
                               << "UTF-8";
    // These rows are valid JSON but not this program's project: a top-level array, an object with
    // no format key, and a different format name.
    QTest::newRow("foreign JSON: an array") << QByteArray("[1, 2, 3]") << "ei ole Kovran";
    QTest::newRow("foreign JSON: another program's")
        << QByteArray(R"({"name": "x", "version": 1})") << "ei ole Kovran";
    QTest::newRow("wrong format name")
        << QByteArray(R"({"format": "kovra-speaker", "version": 1})") << "ei ole Kovran";
    // The message quotes both the version the file has and the only version this program reads.
    QTest::newRow("newer version") << QByteArray(R"({"format": "kovra-project", "version": 2})")
                                   << "versio on 2, mutta tämä ohjelma osaa vain version 1";
    // A missing version and a version given as the string "1" are both refused, with a message
    // that mentions the version.
    QTest::newRow("version missing") << QByteArray(R"({"format": "kovra-project"})") << "version";
    QTest::newRow("version as text")
        << QByteArray(R"({"format": "kovra-project", "version": "1"})") << "version";
    // Numbers that are not a supported whole-number version are echoed back in the message, as 0
    // and 1.5 are here.
    QTest::newRow("version 0") << QByteArray(R"({"format": "kovra-project", "version": 0})")
                               << "versio 0";
    QTest::newRow("version 1.5") << QByteArray(R"({"format": "kovra-project", "version": 1.5})")
                                 << "versio 1.5";
    // 1e300 still fits in a double, so it is reported as an invalid version. 1e400 is beyond the
    // largest double (about 1.8e308) and gets its own message.
    QTest::newRow("huge version") << QByteArray(R"({"format": "kovra-project", "version": 1e300})")
                                  << "ei ole kelvollinen";
    QTest::newRow("number beyond a double")
        << QByteArray(R"({"format": "kovra-project", "version": 1e400})") << "liian suuri";
    // A control value of 1e200 is refused, while -1e15 is accepted in accepted_data. The message
    // gives the slash-joined key path down to the value that failed.
    QTest::newRow("huge number in a control")
        << QByteArray(R"({"format": "kovra-project", "version": 1,
                         "windows": {"Kovra2": {"controls": {"x": 1e200}}}})")
        << "windows/Kovra2/controls/x";
    // Each wrong type in the structure is reported with the path of the value that has that type.
    QTest::newRow("windows as a list")
        << QByteArray(R"({"format": "kovra-project", "version": 1, "windows": []})") << "windows";
    QTest::newRow("a window as text")
        << QByteArray(R"({"format": "kovra-project", "version": 1, "windows": {"Kovra2": "x"}})")
        << "windows/Kovra2";
    QTest::newRow("controls as a list") << QByteArray(R"({"format": "kovra-project", "version": 1,
                         "windows": {"Kovra2": {"controls": ["x"]}}})")
                                        << "windows/Kovra2/controls";
    QTest::newRow("a control as an object")
        << QByteArray(R"({"format": "kovra-project", "version": 1,
                         "windows": {"Kovra2": {"controls": {"pas": {"checked": true}}}}})")
        << "windows/Kovra2/controls/pas";
    // A null control is refused, while a null key elsewhere in a window's object is accepted in
    // accepted_data. So this check applies only inside "controls".
    QTest::newRow("a control as null") << QByteArray(R"({"format": "kovra-project", "version": 1,
                         "windows": {"Kovra2": {"controls": {"pas": null}}}})")
                                       << "windows/Kovra2/controls/pas";
    QTest::newRow("open as text") << QByteArray(
        R"({"format": "kovra-project", "version": 1, "open": "Kovra2"})")
                                  << "open";
    QTest::newRow("open with a number")
        << QByteArray(R"({"format": "kovra-project", "version": 1, "open": [1]})") << "open";
}

// Every damaged input must give no project and an error that contains the expected fragment and
// ends with a full stop.
void TestProjectFile::refused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);

    const ProjectFile::ReadResult result = ProjectFile::parse(bytes);
    QVERIFY(!result.project);
    // This is checked on its own because the empty fragment in one row would pass the contains
    // check even on an empty error.
    QVERIFY(!result.error.isEmpty());
    QVERIFY2(result.error.contains(message), qPrintable(result.error));
    QVERIFY2(result.error.endsWith(QLatin1Char('.')), qPrintable(result.error));
}

void TestProjectFile::accepted_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("windows");
    QTest::addColumn<QStringList>("open");

    QTest::newRow("full") << valid() << QStringList{"Kovra2", "kaiutinbox"}
                          << QStringList{"Kovra2", "kaiutinbox"};
    QTest::newRow("no windows, nothing open")
        << QByteArray(R"({"format": "kovra-project", "version": 1})") << QStringList()
        << QStringList();
    // 1.0 is accepted as version 1 while 1.5 is refused. So the version is judged by its numeric
    // value, not by how it is written.
    QTest::newRow("version as 1.0") << QByteArray(R"({"format":"kovra-project","version":1.0})")
                                    << QStringList() << QStringList();
    // Parsing accepts a UTF-8 byte order mark and CR LF line ends.
    QTest::newRow("a byte order mark and line ends of Windows")
        << QByteArray("\xef\xbb\xbf{\r\n\"format\": \"kovra-project\",\r\n\"version\": 1\r\n}\r\n")
        << QStringList() << QStringList();
    // A window this program does not know, holding keys other than controls, is kept without
    // complaint.
    QTest::newRow("a window of a later program, own keys of its kind")
        << QByteArray(R"({"format": "kovra-project", "version": 1,
                         "windows": {"simulointi": {"curves": [[1, 2]], "x": null}}})")
        << QStringList{"simulointi"} << QStringList();
    // A control may be a string (even an empty one), a boolean or a number.
    QTest::newRow("controls of each kind")
        << QByteArray(R"({"format": "kovra-project", "version": 1,
                         "windows": {"w": {"controls": {"a": "", "b": false, "c": -1e15}}}})")
        << QStringList{"w"} << QStringList();
}

void TestProjectFile::accepted()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, windows);
    QFETCH(QStringList, open);

    const ProjectFile::ReadResult result = ProjectFile::parse(bytes);
    QVERIFY2(result.project, qPrintable(result.error));
    QVERIFY(result.error.isEmpty());
    // The expected list is sorted because the test relies on keys() coming back in sorted order.
    // For example, "Kovra2" sorts before "kaiutinbox" because capital letters come first.
    windows.sort();
    QCOMPARE(QStringList(result.project->windows().keys()), windows);
    // The open list is compared unsorted, so parse keeps it in the order the file gives.
    QCOMPARE(result.project->openWindows(), open);
}

// Keys this program does not know survive a save, at the top, in a window's
// object and in its controls; what the windows give now replaces the rest.
void TestProjectFile::unknownKeysKept()
{
    // This file holds an unknown top-level key, an unknown control, an unknown key in a window's
    // object, and a second window that merged is not given.
    const ProjectFile::ReadResult read = ProjectFile::parse(R"({
        "format": "kovra-project", "version": 1, "author": "Matti",
        "windows": {
            "Kovra2": {"controls": {"jakotaajuus": "2500", "uusi": "x"}, "ways": {"a": 1}},
            "simulointi": {"controls": {"v": "1"}}
        },
        "open": ["simulointi"]
    })");
    QVERIFY(read.project);
    // This is what the window holds now: one changed control and one new control.
    const QJsonObject now =
        QJsonDocument::fromJson(R"({"controls": {"jakotaajuus": "3000", "kond": "8"}})").object();
    // merged takes the project that was read, a map from window name to its current object, and
    // the new open list.
    const ProjectFile::Project saved = ProjectFile::merged(*read.project, {{"Kovra2", now}},
                                                           {"Kovra2"});
    const QJsonObject root = QJsonDocument::fromJson(ProjectFile::serialize(saved)).object();
    QCOMPARE(root.value("author").toString(), QStringLiteral("Matti"));
    const QJsonObject main = root.value("windows").toObject().value("Kovra2").toObject();
    const QJsonObject controls = main.value("controls").toObject();
    // Controls are merged key by key. The value given now wins, new keys are added, and old keys
    // that were not given are kept.
    QCOMPARE(controls.value("jakotaajuus").toString(), QStringLiteral("3000"));
    QCOMPARE(controls.value("kond").toString(), QStringLiteral("8"));
    QCOMPARE(controls.value("uusi").toString(), QStringLiteral("x"));
    QCOMPARE(main.value("ways").toObject().value("a").toInt(), 1);
    // A window missing from the map passed to merged is written back exactly as it was read.
    QCOMPARE(root.value("windows").toObject().value("simulointi").toObject(),
             read.project->windows().value("simulointi"));
    // The open list is replaced as a whole. The other window is dropped from it even though it
    // stays under "windows".
    QCOMPARE(root.value("open").toArray(), QJsonArray({"Kovra2"}));
}

// What is written reads back the same, as an indented text a person can
// read, texts as typed in any script.
void TestProjectFile::roundTrip()
{
    // The texts hold non-ASCII letters, quotes, an ampersand and CJK characters. A number-like
    // text with spaces, a comma and an exponent must stay text, and 0.1 stays a double.
    const QJsonObject window = QJsonDocument::fromJson(
                                   R"({"controls": {"nimi": "Ääni & \"bassari\" ½ 日本",
                                   "arvo": " 1,5e3 ", "on": true, "n": 0.1}})")
                                   .object();
    // The open list may name a window that has no entry under windows; it is written as given.
    const ProjectFile::Project project = ProjectFile::merged(ProjectFile::empty(),
                                                             {{"parametrit", window}},
                                                             {"Kovra2", "parametrit"});
    const QByteArray bytes = ProjectFile::serialize(project);
    // The output is indented JSON with four spaces per level.
    QVERIFY(bytes.contains("\n    \"format\": \"kovra-project\""));
    QVERIFY(bytes.contains("Ääni"));
    const ProjectFile::ReadResult again = ProjectFile::parse(bytes);
    QVERIFY2(again.project, qPrintable(again.error));
    // The object comes back equal, including " 1,5e3 ". The file that merged produced carries the
    // C notation mark, which designSameUnderAnyLocale removes to imitate an earlier file, so parse
    // leaves the text unconverted.
    QCOMPARE(again.project->windows().value("parametrit"), window);
    QCOMPARE(again.project->openWindows(), QStringList({"Kovra2", "parametrit"}));
    // Serialising what was parsed gives the same bytes again.
    QCOMPARE(ProjectFile::serialize(*again.project), bytes);
}

// A save that cannot finish leaves the old file whole; one that can
// replaces it.
void TestProjectFile::writesAtomically()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("kaiutin.kovra");
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write(valid());
    old.close();

    const ProjectFile::Project project = ProjectFile::empty();
    // A folder that does not exist makes write return a non-empty message. An empty string means
    // success.
    QVERIFY(!ProjectFile::write(dir.filePath("puuttuva/kansio/x.kovra"), project).isEmpty());
    // With the folder made read-only, no file can be created in it, though the old file could
    // still be rewritten in place. The refusal and the untouched old contents checked below depend
    // on that difference.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    const QString refused = ProjectFile::write(path, project);
    // Write permission is restored before any QVERIFY can return early, so that QTemporaryDir can
    // still remove the folder.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (!refused.isEmpty()) { // not as root, who may write anywhere
        QVERIFY(refused.startsWith("Tiedostoa ei voitu kirjoittaa"));
        QVERIFY(ProjectFile::read(path).project->windows().contains("Kovra2"));
    }
    QCOMPARE(ProjectFile::write(path, project), QString());
    // Reading back the empty project finds no windows, so the old contents were replaced.
    QVERIFY(ProjectFile::read(path).project->windows().isEmpty());
    // Only the target file is left in the folder, with no leftover temporary file beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({"kaiutin.kovra"}));
}

void TestProjectFile::readsFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");

    // An empty message column means the read must succeed.
    QTest::newRow("a project") << "hyva.kovra"
                               << "";
    QTest::newRow("missing") << "puuttuu.kovra"
                             << "Tiedostoa ei voitu lukea";
    QTest::newRow("a folder") << "kansio.kovra"
                              << "on kansio";
    QTest::newRow("too large") << "suuri.kovra"
                               << "liian suuri";
}

void TestProjectFile::readsFiles()
{
    QFETCH(QString, name);
    QFETCH(QString, message);

    QTemporaryDir dir;
    // A folder is named like a project file, so read has to tell a folder from a file.
    QDir(dir.path()).mkdir("kansio.kovra");
    QFile good(dir.filePath("hyva.kovra"));
    QVERIFY(good.open(QIODevice::WriteOnly));
    good.write(valid());
    good.close();
    QFile large(dir.filePath("suuri.kovra"));
    QVERIFY(large.open(QIODevice::WriteOnly));
    // resize makes the file one byte over maximumBytes, filled with zero bytes. Read must then
    // refuse it for its size without writing any content.
    QVERIFY(large.resize(ProjectFile::maximumBytes + 1));
    large.close();

    const ProjectFile::ReadResult result = ProjectFile::read(dir.filePath(name));
    // A project comes back exactly when no message is expected. For a successful read,
    // contains("") on the empty error still passes.
    QCOMPARE(bool(result.project), message.isEmpty());
    QVERIFY2(result.error.contains(message), qPrintable(result.error));
}

void TestProjectFile::displayName_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");

    // displayName drops the extension whatever its case and only at the last dot. A different
    // extension is kept as part of the name.
    QTest::newRow("extension goes") << "/home/m/Kaiuttimet/Kaksitie.kovra"
                                    << "Kaksitie";
    QTest::newRow("capitals") << "C:/a/Iso.KOVRA"
                              << "Iso";
    QTest::newRow("dots in the name") << "/a/v1.2.kovra"
                                      << "v1.2";
    QTest::newRow("another extension stays") << "/a/vanha.json"
                                             << "vanha.json";
}

void TestProjectFile::displayName()
{
    QFETCH(QString, path);
    QFETCH(QString, name);
    QCOMPARE(ProjectFile::displayName(path), name);
}

// A file of 2.0.5 has no "numbers": its numbers are read in the notation
// its own texts show and stored in the C notation; names, empty texts and
// texts that were no number where typed stay, and a file that says its
// numbers are in the C notation is left as it is.
void TestProjectFile::numbersOfEarlierFiles_data()
{
    // Each row has the windows JSON, whether the file carries "numbers": "C", and the windows
    // expected after parse.
    QTest::addColumn<QByteArray>("windows");
    QTest::addColumn<bool>("marked");
    QTest::addColumn<QByteArray>("expected");

    // In the comma notation, number texts in controls, in "kept" and in the coilResistance map are
    // converted, and the spaces around " 0,4 " are kept. U+2212 minus signs become ASCII hyphens.
    // Free text, "result", chart captions, booleans and JSON numbers are left as they are.
    QTest::newRow("comma locale, every place a window keeps texts")
        << QByteArray(R"({"kaiutinbox": {"controls": {"Svasarvo": "45,5", "Sqtcarvo": "0,70",
                          "Sfsarvo": "28", "sarvo": "\u22120,5e\u22121", "nimi": "Seas 8,5 tuumaa",
                          "tyhja": "", "on": true},
                          "kept": {"Sfctulos": "61,8"}, "result": "Vb = 45,3 l",
                          "chart": [{"caption": "Suljettu, -3 dB 50,5 Hz", "lines": [1.5]}]},
                          "osaluettelo": {"coilResistance": {"ali/L1": " 0,4 "}}})")
        << false
        << QByteArray(R"({"kaiutinbox": {"controls": {"Svasarvo": "45.5", "Sqtcarvo": "0.70",
                          "Sfsarvo": "28", "sarvo": "-0.5e-1", "nimi": "Seas 8,5 tuumaa",
                          "tyhja": "", "on": true},
                          "kept": {"Sfctulos": "61.8"}, "result": "Vb = 45,3 l",
                          "chart": [{"caption": "Suljettu, -3 dB 50,5 Hz", "lines": [1.5]}]},
                          "osaluettelo": {"coilResistance": {"ali/L1": " 0.4 "}}})");
    // All the numbers here use points, so "1,5" is not read as a number and keeps its comma.
    QTest::newRow("point locale: a comma typed there was no number")
        << QByteArray(R"({"Kovra2": {"controls": {"jakotaajuus": "2500.5", "kond": "8.0",
                          "muu": "1,5"}}})")
        << false << QByteArray(R"({"Kovra2": {"controls": {"jakotaajuus": "2500.5", "kond": "8.0",
                          "muu": "1,5"}}})");
    // Two comma texts against one point text: the comma notation is chosen, and "3.5" is already
    // in the C notation.
    QTest::newRow("more commas than points: the points were no numbers")
        << QByteArray(R"({"Kovra2": {"controls": {"a": "1,5", "b": "2,5", "c": "3.5"}}})") << false
        << QByteArray(R"({"Kovra2": {"controls": {"a": "1.5", "b": "2.5", "c": "3.5"}}})");
    // No text has a decimal separator, so nothing decides the notation and nothing changes.
    QTest::newRow("no telling, nothing to tell")
        << QByteArray(R"({"Kovra2": {"controls": {"a": "2500", "b": "Seas 8,5 tuumaa"}}})") << false
        << QByteArray(R"({"Kovra2": {"controls": {"a": "2500", "b": "Seas 8,5 tuumaa"}}})");
    // With the C notation mark present, comma texts stay exactly as they were.
    QTest::newRow("C notation said: kept")
        << QByteArray(R"({"Kovra2": {"controls": {"a": "1,5", "b": "2,5"}}})") << true
        << QByteArray(R"({"Kovra2": {"controls": {"a": "1,5", "b": "2,5"}}})");
}

void TestProjectFile::numbersOfEarlierFiles()
{
    QFETCH(QByteArray, windows);
    QFETCH(bool, marked);
    QFETCH(QByteArray, expected);
    // The mark is put before "windows" only for the rows that ask for it.
    const QByteArray file = R"({"format": "kovra-project", "version": 1, )"
                            + QByteArray(marked ? R"("numbers": "C", )" : "") + R"("windows": )"
                            + windows + "}";
    const ProjectFile::ReadResult read = ProjectFile::parse(file);
    QVERIFY2(read.project, qPrintable(read.error));
    const QJsonObject want = QJsonDocument::fromJson(expected).object();
    // This guards against expected JSON that failed to parse. fromJson would give an empty object,
    // which could still match an empty result.
    QVERIFY(!want.isEmpty());
    QCOMPARE(read.project->root.value("windows").toObject(), want);
    // After parse the root carries the C notation mark whether or not the file had it.
    QCOMPARE(read.project->root.value("numbers").toString(), QStringLiteral("C"));
    // Saved again, the file says so and reads back unchanged.
    const QByteArray again = ProjectFile::serialize(*read.project);
    QVERIFY(again.contains("\"numbers\": \"C\""));
    // The marked file is parsed without conversion, so the windows stay as they are.
    QCOMPARE(ProjectFile::parse(again).project->root.value("windows").toObject(), want);
}

// A closed box typed under Finnish, saved and opened under another locale
// (or written by 2.0.5, whose texts are the Finnish ones), computes the
// same box: the same numbers, shown with the separator of where it is open.
void TestProjectFile::designSameUnderAnyLocale_data()
{
    QTest::addColumn<QString>("openedUnder");
    QTest::addColumn<bool>("earlier");

    // Three locales, each with a file saved now and an earlier unmarked file, give six rows.
    for (const char *locale : {"C", "en_US", "fi_FI"}) {
        QTest::addRow("saved under fi_FI, opened under %s", locale) << locale << false;
        QTest::addRow("2.0.5 file of fi_FI, opened under %s", locale) << locale << true;
    }
}

void TestProjectFile::designSameUnderAnyLocale()
{
    QFETCH(QString, openedUnder);
    QFETCH(bool, earlier);
    const QLocale finnish(QLocale::Finnish, QLocale::Finland);
    const QLocale opened(openedUnder);
    // The fields are in the order vas, qts, fs, qtc, as the names read back below show.
    const ClosedBox::Input typed{QStringLiteral("45,5"), QStringLiteral("0,35"),
                                 QStringLiteral("28"), QStringLiteral("0,70")};
    // The reference result is computed under the Finnish locale, which uses a decimal comma.
    const ClosedBox::Result there = ClosedBox::calculate(typed, finnish);
    QCOMPARE(there.outcome, BoxCalculation::Outcome::Computed);

    // An earlier file keeps the texts exactly as typed. A current save stores them in the portable
    // C notation.
    const auto store = [earlier, &finnish](const QString &text) {
        return earlier ? text : NumberText::toPortable(text, finnish);
    };
    QJsonObject controls{{"Svasarvo", store(typed.vas)},
                         {"Sqtsarvo", store(typed.qts)},
                         {"Sfsarvo", store(typed.fs)},
                         {"Sqtcarvo", store(typed.qtc)}};
    QJsonObject root = ProjectFile::merged(ProjectFile::empty(),
                                           {{"kaiutinbox", QJsonObject{{"controls", controls}}}},
                                           {"kaiutinbox"})
                           .root;
    if (earlier)
        root.remove("numbers");
    const ProjectFile::ReadResult read = ProjectFile::parse(
        QJsonDocument(root).toJson(QJsonDocument::Indented));
    QVERIFY2(read.project, qPrintable(read.error));

    const QJsonObject back =
        read.project->windows().value("kaiutinbox").value("controls").toObject();
    // The stored C notation texts are shown with the separator of the locale the file is opened
    // under.
    const auto shown = [&back, &opened](const char *name) {
        return NumberText::fromPortable(back.value(name).toString(), opened);
    };
    const ClosedBox::Input again{shown("Svasarvo"), shown("Sqtsarvo"), shown("Sfsarvo"),
                                 shown("Sqtcarvo")};
    // The C and en_US locales use a decimal point, and fi_FI uses a comma.
    const bool comma = opened.decimalPoint() == QStringLiteral(",");
    QCOMPARE(again.vas, comma ? QStringLiteral("45,5") : QStringLiteral("45.5"));
    QCOMPARE(again.qtc, comma ? QStringLiteral("0,70") : QStringLiteral("0.70"));
    // "28" has no separator, so it reads the same under every locale.
    QCOMPARE(again.fs, QStringLiteral("28"));

    const ClosedBox::Result here = ClosedBox::calculate(again, opened);
    QCOMPARE(here.outcome, BoxCalculation::Outcome::Computed);
    // The parsed numbers are compared rather than the texts, because the texts differ in their
    // separator.
    QCOMPARE(NumberText::parse(here.vb, opened), NumberText::parse(there.vb, finnish));
    QCOMPARE(NumberText::parse(here.Sfctulos, opened), NumberText::parse(there.Sfctulos, finnish));
    QCOMPARE(NumberText::parse(here.Sf3tulos, opened), NumberText::parse(there.Sf3tulos, finnish));
    // The whole result text computed here must equal the Finnish result text after it is turned
    // into the C notation and then into the opening locale.
    QCOMPARE(here.text,
             NumberText::fromPortableInText(NumberText::toPortableInText(there.text, finnish),
                                            opened));
}

// The tests create no widgets, so a GUI-less main is enough.
QTEST_GUILESS_MAIN(TestProjectFile)
#include "test_projectfile.moc"
