// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/projectfile.h"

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
};

namespace {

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
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");

    const QByteArray good = valid();
    QTest::newRow("empty") << QByteArray() << "tyhjä";
    QTest::newRow("only spaces and line ends") << QByteArray(" \r\n\t\n") << "tyhjä";
    QTest::newRow("truncated in a string") << good.left(good.indexOf("2500") + 2) << "kesken";
    QTest::newRow("truncated after a comma") << good.left(good.indexOf("\"windows\"")) << "kesken";
    QTest::newRow("truncated after a number")
        << QByteArray("{\"format\": \"kovra-project\", \"version\": 1") << "kesken";
    QTest::newRow("not JSON: a speaker file") << QByteArray("35\r\n28.5\r\n0.38\r\n") << "JSON";
    QTest::newRow("not JSON: text") << QByteArray("Tämä ei ole projekti.") << "JSON";
    QTest::newRow("binary garbage") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11) << "JSON";
    QTest::newRow("10 MB of garbage") << QByteArray(10 * 1024 * 1024, '\xa7') << "JSON";
    QTest::newRow("10 MB of an array")
        << (QByteArray("[") + QByteArray(10 * 1024 * 1024, '[')) << "";
    QTest::newRow("not UTF-8") << QByteArray("{\"format\": \"kovra-project\", \"x\": \"\xe4\"}")
                               << "UTF-8";
    QTest::newRow("foreign JSON: an array") << QByteArray("[1, 2, 3]") << "ei ole Kovran";
    QTest::newRow("foreign JSON: another program's")
        << QByteArray(R"({"name": "x", "version": 1})") << "ei ole Kovran";
    QTest::newRow("wrong format name")
        << QByteArray(R"({"format": "kovra-speaker", "version": 1})") << "ei ole Kovran";
    QTest::newRow("newer version") << QByteArray(R"({"format": "kovra-project", "version": 2})")
                                   << "versio on 2, mutta tämä ohjelma osaa vain version 1";
    QTest::newRow("version missing") << QByteArray(R"({"format": "kovra-project"})") << "version";
    QTest::newRow("version as text")
        << QByteArray(R"({"format": "kovra-project", "version": "1"})") << "version";
    QTest::newRow("version 0") << QByteArray(R"({"format": "kovra-project", "version": 0})")
                               << "versio 0";
    QTest::newRow("version 1.5") << QByteArray(R"({"format": "kovra-project", "version": 1.5})")
                                 << "versio 1.5";
    QTest::newRow("huge version") << QByteArray(R"({"format": "kovra-project", "version": 1e300})")
                                  << "ei ole kelvollinen";
    QTest::newRow("number beyond a double")
        << QByteArray(R"({"format": "kovra-project", "version": 1e400})") << "liian suuri";
    QTest::newRow("huge number in a control")
        << QByteArray(R"({"format": "kovra-project", "version": 1,
                         "windows": {"Kovra2": {"controls": {"x": 1e200}}}})")
        << "windows/Kovra2/controls/x";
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
    QTest::newRow("a control as null") << QByteArray(R"({"format": "kovra-project", "version": 1,
                         "windows": {"Kovra2": {"controls": {"pas": null}}}})")
                                       << "windows/Kovra2/controls/pas";
    QTest::newRow("open as text") << QByteArray(
        R"({"format": "kovra-project", "version": 1, "open": "Kovra2"})")
                                  << "open";
    QTest::newRow("open with a number")
        << QByteArray(R"({"format": "kovra-project", "version": 1, "open": [1]})") << "open";
}

void TestProjectFile::refused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);

    const ProjectFile::ReadResult result = ProjectFile::parse(bytes);
    QVERIFY(!result.project);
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
    QTest::newRow("version as 1.0") << QByteArray(R"({"format":"kovra-project","version":1.0})")
                                    << QStringList() << QStringList();
    QTest::newRow("a byte order mark and line ends of Windows")
        << QByteArray("\xef\xbb\xbf{\r\n\"format\": \"kovra-project\",\r\n\"version\": 1\r\n}\r\n")
        << QStringList() << QStringList();
    QTest::newRow("a window of a later program, own keys of its kind")
        << QByteArray(R"({"format": "kovra-project", "version": 1,
                         "windows": {"simulointi": {"curves": [[1, 2]], "x": null}}})")
        << QStringList{"simulointi"} << QStringList();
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
    windows.sort();
    QCOMPARE(QStringList(result.project->windows().keys()), windows);
    QCOMPARE(result.project->openWindows(), open);
}

// Keys this program does not know survive a save, at the top, in a window's
// object and in its controls; what the windows give now replaces the rest.
void TestProjectFile::unknownKeysKept()
{
    const ProjectFile::ReadResult read = ProjectFile::parse(R"({
        "format": "kovra-project", "version": 1, "author": "Matti",
        "windows": {
            "Kovra2": {"controls": {"jakotaajuus": "2500", "uusi": "x"}, "ways": {"a": 1}},
            "simulointi": {"controls": {"v": "1"}}
        },
        "open": ["simulointi"]
    })");
    QVERIFY(read.project);
    const QJsonObject now =
        QJsonDocument::fromJson(R"({"controls": {"jakotaajuus": "3000", "kond": "8"}})").object();
    const ProjectFile::Project saved = ProjectFile::merged(*read.project, {{"Kovra2", now}},
                                                           {"Kovra2"});
    const QJsonObject root = QJsonDocument::fromJson(ProjectFile::serialize(saved)).object();
    QCOMPARE(root.value("author").toString(), QStringLiteral("Matti"));
    const QJsonObject main = root.value("windows").toObject().value("Kovra2").toObject();
    const QJsonObject controls = main.value("controls").toObject();
    QCOMPARE(controls.value("jakotaajuus").toString(), QStringLiteral("3000"));
    QCOMPARE(controls.value("kond").toString(), QStringLiteral("8"));
    QCOMPARE(controls.value("uusi").toString(), QStringLiteral("x"));
    QCOMPARE(main.value("ways").toObject().value("a").toInt(), 1);
    QCOMPARE(root.value("windows").toObject().value("simulointi").toObject(),
             read.project->windows().value("simulointi"));
    QCOMPARE(root.value("open").toArray(), QJsonArray({"Kovra2"}));
}

// What is written reads back the same, as an indented text a person can
// read, texts as typed in any script.
void TestProjectFile::roundTrip()
{
    const QJsonObject window = QJsonDocument::fromJson(
                                   R"({"controls": {"nimi": "Ääni & \"bassari\" ½ 日本",
                                   "arvo": " 1,5e3 ", "on": true, "n": 0.1}})")
                                   .object();
    const ProjectFile::Project project = ProjectFile::merged(ProjectFile::empty(),
                                                             {{"parametrit", window}},
                                                             {"Kovra2", "parametrit"});
    const QByteArray bytes = ProjectFile::serialize(project);
    QVERIFY(bytes.contains("\n    \"format\": \"kovra-project\""));
    QVERIFY(bytes.contains("Ääni"));
    const ProjectFile::ReadResult again = ProjectFile::parse(bytes);
    QVERIFY2(again.project, qPrintable(again.error));
    QCOMPARE(again.project->windows().value("parametrit"), window);
    QCOMPARE(again.project->openWindows(), QStringList({"Kovra2", "parametrit"}));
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
    QVERIFY(!ProjectFile::write(dir.filePath("puuttuva/kansio/x.kovra"), project).isEmpty());
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    const QString refused = ProjectFile::write(path, project);
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (!refused.isEmpty()) { // not as root, who may write anywhere
        QVERIFY(refused.startsWith("Tiedostoa ei voitu kirjoittaa"));
        QVERIFY(ProjectFile::read(path).project->windows().contains("Kovra2"));
    }
    QCOMPARE(ProjectFile::write(path, project), QString());
    QVERIFY(ProjectFile::read(path).project->windows().isEmpty());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({"kaiutin.kovra"}));
}

void TestProjectFile::readsFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");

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
    QDir(dir.path()).mkdir("kansio.kovra");
    QFile good(dir.filePath("hyva.kovra"));
    QVERIFY(good.open(QIODevice::WriteOnly));
    good.write(valid());
    good.close();
    QFile large(dir.filePath("suuri.kovra"));
    QVERIFY(large.open(QIODevice::WriteOnly));
    QVERIFY(large.resize(ProjectFile::maximumBytes + 1));
    large.close();

    const ProjectFile::ReadResult result = ProjectFile::read(dir.filePath(name));
    QCOMPARE(bool(result.project), message.isEmpty());
    QVERIFY2(result.error.contains(message), qPrintable(result.error));
}

void TestProjectFile::displayName_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");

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

QTEST_GUILESS_MAIN(TestProjectFile)
#include "test_projectfile.moc"
