// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/projectsession.h"
#include "app/windowset.h"
#include "boxsize/laatikkowindow.h"
#include "common/inputcheck.h"
#include "common/numbertext.h"
#include "crossover/kovra2window.h"
#include "design/designcodec.h"
#include "design/designmodel.h"
#include "driver/parametritwindow.h"
#include "enclosure/kaiutinboxwindow.h"
#include "parts/osaluettelowindow.h"
#include "project/projectfile.h"
#include "simulation/simulointiwindow.h"
#include "support/examplewindows.h"
#include "support/formtest.h"
#include "ui/appearance.h"
#include "ui/formwindow.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

using Windows = QMap<QString, QJsonObject>;

// Every project window's data, and the windows themselves.
Windows dataOf(WindowSet &windows)
{
    Windows data;
    for (const QString &name : WindowSet::projectWindowNames()) {
        if (const FormWindow *w = windows.projectWindow(name))
            data.insert(name, w->projectData());
    }
    return data;
}

QList<QPointer<QWidget>> windowsOf(WindowSet &windows)
{
    QList<QPointer<QWidget>> list;
    for (const QString &name : WindowSet::projectWindowNames())
        list << QPointer<QWidget>(windows.projectWindow(name));
    return list;
}

// Types a text into each text box and editable drop-down of every project
// window, as the user would, each its own so that a mix-up shows: texts as
// typed in either locale, with a comma, an exponent, spaces and letters.
void typeIntoEveryBox(WindowSet &windows)
{
    static const QStringList samples = {QStringLiteral("1,5"),    QStringLiteral("2.5e3"),
                                        QStringLiteral(" 47 "),   QStringLiteral("Ääni-%1"),
                                        QStringLiteral("0,0068"), QStringLiteral("-3")};
    int n = 0;
    for (const QString &name : WindowSet::projectWindowNames()) {
        FormWindow *w = windows.projectWindow(name);
        if (!w)
            continue;
        const QJsonObject controls = w->projectData().value(QStringLiteral("controls")).toObject();
        for (auto it = controls.begin(); it != controls.end(); ++it) {
            if (!it.value().isString())
                continue;
            auto *edit = w->findChild<QLineEdit *>(it.key());
            auto *combo = w->findChild<QComboBox *>(it.key());
            if ((edit && edit->isEnabled())
                || (combo && combo->isEditable() && combo->isEnabled())) {
                QString text = samples.at(n % samples.size());
                if (text.contains(QLatin1String("%1")))
                    text = text.arg(n);
                QVERIFY(FormTest::setText(w, it.key(), text));
                ++n;
            }
        }
    }
    QVERIFY(n >= 30);
}

// The project session answering its file dialogs with `path`.
void chooseFile(WindowSet &windows, const QString &path)
{
    windows.project().setFileChooser([path](bool, const QString &) { return path; });
}

// Where two windows' data differ, a line for each place: its path, then
// both values.
QStringList differences(const QJsonValue &a, const QJsonValue &b, const QString &at)
{
    if (a.isObject() && b.isObject()) {
        const QJsonObject x = a.toObject();
        const QJsonObject y = b.toObject();
        QStringList keys = x.keys() + y.keys();
        keys.removeDuplicates();
        QStringList found;
        for (const QString &key : keys)
            found += differences(x.value(key), y.value(key), at + QLatin1Char('/') + key);
        return found;
    }
    if (a == b)
        return {};
    const auto shown = [](const QJsonValue &v) {
        return QString::fromUtf8(QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact));
    };
    return {at + QStringLiteral(": ") + shown(a) + QStringLiteral(" != ") + shown(b)};
}

// A window's data as stored, as a window under `locale` gives it back: each
// text that was no number where it was typed but is one in `locale`'s
// notation ("1,5" typed under C, opened under Finnish) is that number.
QJsonValue readHere(const QJsonValue &value, const QLocale &locale)
{
    if (value.isString()) {
        const QString text = value.toString();
        return NumberText::isNumeric(text, QLocale::c()) ? text
                                                         : NumberText::toPortable(text, locale);
    }
    if (value.isObject()) {
        QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            it.value() = readHere(it.value(), locale);
        return object;
    }
    if (value.isArray()) {
        QJsonArray array = value.toArray();
        for (auto it = array.begin(); it != array.end(); ++it)
            *it = readHere(*it, locale);
        return array;
    }
    return value;
}

QString title(WindowSet &windows)
{
    return windows.kovra2()->windowTitle();
}

void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

const QLocale finnish(QLocale::Finnish, QLocale::Finland);

// A text shown under Finnish as it reads where `locale` is in use: each
// decimal comma between digits is the locale's separator.
QString asShownUnder(const QString &finnishText, const QLocale &locale)
{
    return NumberText::fromPortableInText(NumberText::toPortableInText(finnishText, finnish),
                                          locale);
}

// A design typed under Finnish, its numbers with decimal commas: the main
// window's high-pass way computed, a closed box, a driver whose name holds a
// number and its suitability reading, and a box to cut.
void fillUnderFinnish(WindowSet &windows)
{
    Kovra2Window *main = windows.kovra2();
    QVERIFY(FormTest::click(main, QStringLiteral("yli")));
    QVERIFY(FormTest::setText(main, QStringLiteral("jakotaajuus"), QStringLiteral("2500,5")));
    QVERIFY(FormTest::setText(main, QStringLiteral("kond"), QStringLiteral("8,0")));
    QVERIFY(FormTest::press(main, QStringLiteral("laske")));
    QWidget *box = windows.showKaiutinbox();
    QVERIFY(FormTest::setText(box, QStringLiteral("Svasarvo"), QStringLiteral("45,5")));
    QVERIFY(FormTest::setText(box, QStringLiteral("Sqtsarvo"), QStringLiteral("0,35")));
    QVERIFY(FormTest::setText(box, QStringLiteral("Sfsarvo"), QStringLiteral("28")));
    QVERIFY(FormTest::setText(box, QStringLiteral("Sqtcarvo"), QStringLiteral("0,70")));
    QVERIFY(FormTest::press(box, QStringLiteral("Suljettu")));
    QWidget *driver = windows.showParametrit();
    QVERIFY(FormTest::setText(driver, QStringLiteral("nimi"), QStringLiteral("Seas 8,5 tuumaa")));
    QVERIFY(FormTest::setText(driver, QStringLiteral("fsarvo"), QStringLiteral("28,5")));
    QVERIFY(FormTest::setText(driver, QStringLiteral("qesarvo"), QStringLiteral("0,42")));
    QVERIFY(FormTest::press(driver, QStringLiteral("Command1")));
    QWidget *cut = windows.showLaatikko();
    QVERIFY(FormTest::setText(cut, QStringLiteral("Tilavuus"), QStringLiteral("45,5")));
    QVERIFY(FormTest::setText(cut, QStringLiteral("Pituus"), QStringLiteral("50,0")));
    QVERIFY(FormTest::setText(cut, QStringLiteral("Leveys"), QStringLiteral("30")));
    QVERIFY(FormTest::press(cut, QStringLiteral("laske")));
}

// What a person sees of the design: the typed texts, the results and the
// readings, each as "name: text".
QStringList shownDesign(WindowSet &windows)
{
    QStringList shown;
    const auto add = [&shown](QWidget *window, const char *name) {
        shown << QLatin1String(name) + QStringLiteral(": ")
                     + FormTest::text(window, QLatin1String(name));
    };
    for (const char *name : {"jakotaajuus", "kond", "arvot"})
        add(windows.kovra2(), name);
    for (const char *name : {"Svasarvo", "Sqtcarvo", "tulos"})
        add(windows.kaiutinbox(), name);
    shown << QStringLiteral("fc kept: ") + windows.kaiutinbox()->keptResults().Sfctulos;
    for (const char *name : {"nimi", "fsarvo", "qesarvo"})
        add(windows.parametrit(), name);
    const auto *gauge = windows.parametrit()->findChild<QSlider *>(QStringLiteral("Slider1"));
    shown << QStringLiteral("gauge: %1%2")
                 .arg(gauge->value())
                 .arg(gauge->isHidden() ? QStringLiteral(" hidden") : QString());
    for (const char *name : {"Tilavuus", "Pituus", "Korkeus", "levyt"})
        add(windows.laatikko(), name);
    return shown;
}

} // namespace

class TestProject : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void roundTrip_data();
    void roundTrip();
    void damagedFileChangesNothing_data();
    void damagedFileChangesNothing();
    void questions_data();
    void questions();
    void titleFollowsChanges();
    void newProjectEmptiesEveryWindow();
    void closingHidesAndKeeps();
    void recentProjects();
    void recoveryCopyFollowsChanges();
    void recoveryAfterKill_data();
    void recoveryAfterKill();
    void sameDesignUnderAnyLocale_data();
    void sameDesignUnderAnyLocale();
    void earlierFileConverted();

private:
    QTemporaryDir m_dir;
};

void TestProject::initTestCase()
{
    applyAppearance(*qApp);
    QApplication::setQuitOnLastWindowClosed(false);
    QVERIFY(m_dir.isValid());
    qputenv("KOVRA_DATA_DIR", m_dir.filePath(QStringLiteral("data")).toLocal8Bit());
}

void TestProject::init()
{
    QLocale::setDefault(QLocale::c());
}

void TestProject::cleanup()
{
    QLocale::setDefault(QLocale::c());
    flushDeletes();
}

// A project holds every input of every window: saved, and opened in a
// fresh program, each window gives the same data again. Numbers are stored
// in the C notation, so "1,5" typed under Finnish is "1.5" under C; a text
// that was no number where it was typed ("1,5" under C) is stored and shown
// exactly, and where it is a number after all (under Finnish) it counts as
// one from then on.
void TestProject::roundTrip_data()
{
    QTest::addColumn<QString>("savedUnder");
    QTest::addColumn<QString>("openedUnder");

    QTest::newRow("C") << "C"
                       << "C";
    QTest::newRow("fi_FI") << "fi_FI"
                           << "fi_FI";
    QTest::newRow("fi_FI file opened under C") << "fi_FI"
                                               << "C";
    QTest::newRow("C file opened under fi_FI") << "C"
                                               << "fi_FI";
}

void TestProject::roundTrip()
{
    QFETCH(QString, savedUnder);
    QFETCH(QString, openedUnder);

    const QString path = m_dir.filePath(
        QStringLiteral("kierros-%1.kovra").arg(QString::fromLatin1(QTest::currentDataTag())));
    Windows saved;
    QVector<BoxModel::Response> references;
    {
        QLocale::setDefault(QLocale(savedUnder));
        WindowSet windows;
        ExampleWindows::openAndFill(windows);
        windows.showVaste();
        // The box simulator computes the example's driver in its box; that
        // curve is kept as a reference and the box type changed.
        SimulointiWindow *simulator = windows.showSimulointi();
        QVERIFY(FormTest::click(simulator, QStringLiteral("vertaa")));
        simulator->findChild<QComboBox *>(QStringLiteral("tyyppi"))->setCurrentIndex(1);
        references = simulator->references();
        QCOMPARE(references.size(), QLocale().decimalPoint() == QLatin1String(".") ? 1 : 0);
        // The parts list keeps each coil's resistance as typed, by its part,
        // also for a part the design does not have at the moment.
        windows.showOsaluettelo()->setCoilResistanceTexts(
            {{QStringLiteral("ali/L1"), QStringLiteral("0,4")},
             {QStringLiteral("yli/L2"), QStringLiteral(" 1.5e-1 ")}});
        // Options with their interlocks: Linkwitz-Riley, active, high-pass.
        QVERIFY(FormTest::click(windows.kovra2(), QStringLiteral("akt")));
        QVERIFY(FormTest::click(windows.kovra2(), QStringLiteral("Option3")));
        QVERIFY(FormTest::click(windows.kovra2(), QStringLiteral("yli")));
        typeIntoEveryBox(windows);
        windows.kaiutinbox()
            ->findChild<QComboBox *>(QStringLiteral("sarvo"))
            ->setEditText(QStringLiteral("0,45"));
        saved = dataOf(windows);
        QVERIFY(windows.project().isModified());
        chooseFile(windows, path);
        QVERIFY(windows.project().saveAs());
        QVERIFY(!windows.project().isModified());
        QCOMPARE(title(windows), QStringLiteral("Kovra 2.0 - kierros-%1")
                                     .arg(QString::fromLatin1(QTest::currentDataTag())));
    }
    flushDeletes();

    QLocale::setDefault(QLocale(openedUnder));
    WindowSet windows;
    windows.start();
    QVERIFY(windows.project().openProject(path));
    const Windows opened = dataOf(windows);
    QCOMPARE(opened.keys(), saved.keys());
    Windows expected;
    for (const QString &name : saved.keys())
        expected.insert(name, readHere(saved.value(name), QLocale(openedUnder)).toObject());
    for (const QString &name : saved.keys())
        QVERIFY2(opened.value(name) == expected.value(name),
                 qPrintable(differences(opened.value(name), expected.value(name), name)
                                .join(QLatin1Char('\n'))));
    QVERIFY(!windows.project().isModified());
    QCOMPARE(windows.project().path(), QFileInfo(path).absoluteFilePath());
    QCOMPARE(windows.osaluettelo()->coilResistanceTexts().value(QStringLiteral("yli/L2")),
             NumberText::fromPortable(QStringLiteral(" 1.5e-1 "), QLocale()));
    // The windows that were on the screen are again.
    for (const QString &name : saved.keys())
        QVERIFY2(windows.projectWindow(name)->isVisible(), qPrintable(name));
    QCOMPARE(windows.kovra2()->findChild<QRadioButton *>(QStringLiteral("Option7"))->isChecked(),
             true);
    QCOMPARE(windows.kovra2()->findChild<QComboBox *>(QStringLiteral("Combo1"))->isEnabled(), true);
    // The simulator's reference curve is drawn again as it was, though the
    // inputs in its boxes are now others.
    QCOMPARE(windows.simulointi()->references().size(), references.size());
    for (int i = 0; i < references.size(); ++i) {
        QCOMPARE(windows.simulointi()->references().at(i).spl, references.at(i).spl);
        QCOMPARE(windows.simulointi()->references().at(i).excursion.size(), 400);
    }
    // Saved again unchanged, the file is the same, but for the texts that
    // became numbers here.
    const QString again = m_dir.filePath(QStringLiteral("uudelleen.kovra"));
    chooseFile(windows, again);
    QVERIFY(windows.project().saveAs());
    QFile first(path);
    QFile second(again);
    QVERIFY(first.open(QIODevice::ReadOnly) && second.open(QIODevice::ReadOnly));
    if (expected == saved) {
        // The record of the design follows what the windows compute on
        // opening from the texts typed after their last computation; the
        // windows' own data is the project.
        QJsonObject roots[] = {QJsonDocument::fromJson(second.readAll()).object(),
                               QJsonDocument::fromJson(first.readAll()).object()};
        for (QJsonObject &root : roots) {
            QVERIFY(root.contains(QStringLiteral("design")));
            root.remove(QStringLiteral("design"));
        }
        QCOMPARE(QJsonDocument(roots[0]).toJson(), QJsonDocument(roots[1]).toJson());
    } else {
        const ProjectFile::ReadResult read = ProjectFile::parse(second.readAll());
        QVERIFY(read.project);
        for (const QString &name : saved.keys())
            QCOMPARE(read.project->windows().value(name), expected.value(name));
    }
}

// A file that is not a whole project of this version leaves every window
// as it was, the same windows with the same inputs, and says why.
void TestProject::damagedFileChangesNothing_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");

    QByteArray whole;
    {
        ProjectFile::Project p = ProjectFile::merged(
            ProjectFile::empty(),
            {{QStringLiteral("Kovra2"),
              QJsonObject{{QStringLiteral("controls"),
                           QJsonObject{{QStringLiteral("jakotaajuus"), QStringLiteral("9")}}}}}},
            {QStringLiteral("Kovra2")});
        whole = ProjectFile::serialize(p);
    }
    QTest::newRow("truncated") << whole.left(whole.size() / 2) << "loppuu kesken";
    QTest::newRow("not JSON") << QByteArray("35\r\n28.5\r\n0.38\r\n") << "ei ole JSON";
    QTest::newRow("wrong format") << QByteArray(R"({"format": "muu-ohjelma", "version": 1})")
                                  << "ei ole Kovran projektitiedosto";
    QTest::newRow("newer version")
        << QByteArray(R"({"format": "kovra-project", "version": 7, "windows": {}})")
        << "versio on 7, mutta tämä ohjelma osaa vain version 1";
    QTest::newRow("wrong types") << QByteArray(R"({"format": "kovra-project", "version": 1,
                         "windows": {"Kovra2": {"controls": {"jakotaajuus": [9]}}}})")
                                 << "windows/Kovra2/controls/jakotaajuus";
    QTest::newRow("huge numbers") << QByteArray(R"({"format": "kovra-project", "version": 1,
                         "windows": {"Kovra2": {"controls": {"jakotaajuus": 1e999}}}})")
                                  << "liian suuri";
    QByteArray garbage(10 * 1024 * 1024, '\0');
    for (qsizetype i = 0; i < garbage.size(); ++i)
        garbage[i] = char((i * 7919 + 13) % 251);
    QTest::newRow("10 MB of garbage") << garbage << "ei ole JSON";
}

void TestProject::damagedFileChangesNothing()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);

    const QString path = m_dir.filePath(QStringLiteral("rikki.kovra"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();

    WindowSet windows;
    ExampleWindows::openAndFill(windows);
    FormTest::setText(windows.kovra2(), QStringLiteral("jakotaajuus"), QStringLiteral("2500"));
    const Windows before = dataOf(windows);
    const QList<QPointer<QWidget>> same = windowsOf(windows);
    const QString titleBefore = title(windows);

    // The file is read and checked before the question of unsaved changes.
    bool opened = true;
    const FormTest::Message told = FormTest::answerMessage(
        [&] { opened = windows.project().openProject(path); });
    QVERIFY(!opened);
    QVERIFY(told.shown);
    QCOMPARE(told.icon, QMessageBox::Warning);
    QVERIFY2(told.text.startsWith(QStringLiteral("Projektia %1 ei voitu avata.")
                                      .arg(QDir::toNativeSeparators(path))),
             qPrintable(told.text));
    QVERIFY2(told.text.contains(message), qPrintable(told.text));
    QCOMPARE(told.over, windows.kovra2());
    QCOMPARE(windowsOf(windows), same);
    QCOMPARE(dataOf(windows), before);
    QCOMPARE(title(windows), titleBefore);
    QVERIFY(windows.project().isModified());
    QVERIFY(windows.project().path().isEmpty());
}

namespace {

// Answers the modal message boxes as they come, in turn, with the button of
// each objectName ("Esc": the key), and notes what each said.
class Answerer : public QObject
{
public:
    explicit Answerer(QStringList answers)
        : m_answers(std::move(answers))
    {
        connect(&m_timer, &QTimer::timeout, this, &Answerer::look);
        m_timer.start(5);
    }

    QStringList texts;
    QStringList defaults;

private:
    void look()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || box == m_last)
            return;
        m_last = box;
        texts << box->text();
        defaults << (box->defaultButton() ? box->defaultButton()->objectName() : QString());
        const QString answer = m_answers.isEmpty() ? QStringLiteral("Esc") : m_answers.takeFirst();
        QPointer<QMessageBox> target = box;
        QTimer::singleShot(0, this, [target, answer] {
            if (!target)
                return;
            if (answer == QLatin1String("Esc"))
                QTest::keyClick(target, Qt::Key_Escape);
            else if (auto *b = target->findChild<QAbstractButton *>(answer))
                b->click();
            else
                target->reject();
        });
    }

    QStringList m_answers;
    QTimer m_timer;
    QPointer<QMessageBox> m_last;
};

// Runs the command from the event loop; true when the program was told to
// end, false when it was not within a moment.
bool endsProgram(const std::function<void()> &command)
{
    QTimer::singleShot(0, command);
    QTimer failsafe;
    failsafe.setSingleShot(true);
    QObject::connect(&failsafe, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
    failsafe.start(1500);
    return QApplication::exec() == 0;
}

QString fileValue(const QString &path)
{
    const ProjectFile::ReadResult read = ProjectFile::read(path);
    if (!read.project)
        return QStringLiteral("(no file)");
    return read.project->windows()
        .value(QStringLiteral("Kovra2"))
        .value(QStringLiteral("controls"))
        .toObject()
        .value(QStringLiteral("jakotaajuus"))
        .toString();
}

} // namespace

// Quitting (the menu item, the main window's close box), a new project and
// opening another, with unsaved changes, ask first; each answer in turn.
void TestProject::questions_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("named");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<bool>("chooseName");
    QTest::addColumn<bool>("proceeds");
    QTest::addColumn<QString>("saved"); // "", "own" or "chosen"

    const QStringList peru{"peru"};
    const QStringList esc{"Esc"};
    const QStringList ala{"alatallenna"};
    const QStringList tallenna{"tallenna"};
    QTest::newRow("quit, unnamed: Peru") << "lopeta" << false << peru << false << false << "";
    QTest::newRow("quit, unnamed: Esc") << "lopeta" << false << esc << false << false << "";
    QTest::newRow("quit, unnamed: Älä tallenna") << "lopeta" << false << ala << false << true << "";
    QTest::newRow("quit, unnamed: Tallenna, name cancelled")
        << "lopeta" << false << tallenna << false << false << "";
    QTest::newRow("quit, unnamed: Tallenna, named")
        << "lopeta" << false << tallenna << true << true << "chosen";
    QTest::newRow("quit, named: Tallenna")
        << "lopeta" << true << tallenna << false << true << "own";
    QTest::newRow("close box, named: Peru") << "close" << true << peru << false << false << "";
    QTest::newRow("close box, named: Älä tallenna")
        << "close" << true << ala << false << true << "";
    QTest::newRow("close box, unnamed: Tallenna, named")
        << "close" << false << tallenna << true << true << "chosen";
    QTest::newRow("new, named: Tallenna") << "uusi" << true << tallenna << false << true << "own";
    QTest::newRow("new, unnamed: Peru") << "uusi" << false << peru << false << false << "";
    QTest::newRow("new, named: Älä tallenna") << "uusi" << true << ala << false << true << "";
    QTest::newRow("open another, named: Älä tallenna")
        << "avaa" << true << ala << false << true << "";
    QTest::newRow("open another, named: Peru") << "avaa" << true << peru << false << false << "";
    QTest::newRow("open another, unnamed: Tallenna, name cancelled")
        << "avaa" << false << tallenna << false << false << "";
}

void TestProject::questions()
{
    QFETCH(QString, action);
    QFETCH(bool, named);
    QFETCH(QStringList, answers);
    QFETCH(bool, chooseName);
    QFETCH(bool, proceeds);
    QFETCH(QString, saved);

    const QString own = m_dir.filePath(QStringLiteral("oma.kovra"));
    const QString chosen = m_dir.filePath(QStringLiteral("valittu.kovra"));
    const QString other = m_dir.filePath(QStringLiteral("toinen.kovra"));
    QFile::remove(own);
    QFile::remove(chosen);
    {
        WindowSet windows;
        windows.start();
        FormTest::setText(windows.kovra2(), QStringLiteral("jakotaajuus"), QStringLiteral("777"));
        chooseFile(windows, other);
        QVERIFY(windows.project().saveAs());
    }
    flushDeletes();

    WindowSet windows;
    Kovra2Window *main = windows.start();
    if (named) {
        chooseFile(windows, own);
        QVERIFY(windows.project().saveAs());
    }
    FormTest::setText(main, QStringLiteral("jakotaajuus"), QStringLiteral("1200"));
    QVERIFY(windows.project().isModified());
    const QString expectedTitle = named ? QStringLiteral("Kovra 2.0 - oma*")
                                        : QStringLiteral("Kovra 2.0 - nimetön*");
    QCOMPARE(title(windows), expectedTitle);
    windows.project().setFileChooser([&](bool save, const QString &) {
        return save ? (chooseName ? chosen : QString()) : other;
    });

    Answerer answerer(answers);
    bool went = false;
    if (action == QLatin1String("lopeta")) {
        went = endsProgram([main] { FormTest::trigger(main, QStringLiteral("lopeta")); });
    } else if (action == QLatin1String("close")) {
        went = main->close();
    } else if (action == QLatin1String("uusi")) {
        FormTest::trigger(main, QStringLiteral("uusiprojekti"));
        flushDeletes();
        went = windows.kovra2() != main;
    } else {
        FormTest::trigger(main, QStringLiteral("avaaprojekti"));
        flushDeletes();
        went = windows.kovra2() != main;
    }
    QCOMPARE(answerer.texts.value(0),
             QStringLiteral("Tallennetaanko muutokset projektiin %1?")
                 .arg(named ? QStringLiteral("oma") : QStringLiteral("nimetön")));
    QCOMPARE(answerer.defaults.value(0), QStringLiteral("peru"));
    QCOMPARE(went, proceeds);
    QCOMPARE(fileValue(own), named ? QString(saved == "own" ? "1200" : "") : "(no file)");
    QCOMPARE(fileValue(chosen), saved == "chosen" ? QStringLiteral("1200") : "(no file)");
    if (!proceeds) {
        // Peru keeps everything as it was.
        QCOMPARE(windows.kovra2(), main);
        QCOMPARE(FormTest::text(main, QStringLiteral("jakotaajuus")), QStringLiteral("1200"));
        QVERIFY(windows.project().isModified());
        QCOMPARE(title(windows), expectedTitle);
    } else if (action == QLatin1String("uusi")) {
        QCOMPARE(FormTest::text(windows.kovra2(), QStringLiteral("jakotaajuus")), QString());
        QCOMPARE(title(windows), QStringLiteral("Kovra 2.0"));
    } else if (action == QLatin1String("avaa")) {
        QCOMPARE(FormTest::text(windows.kovra2(), QStringLiteral("jakotaajuus")),
                 QStringLiteral("777"));
        QCOMPARE(title(windows), QStringLiteral("Kovra 2.0 - toinen"));
    }
}

// The title names the project and marks unsaved changes; a change undone
// by hand is no change.
void TestProject::titleFollowsChanges()
{
    WindowSet windows;
    Kovra2Window *main = windows.start();
    QCOMPARE(title(windows), QStringLiteral("Kovra 2.0"));
    QVERIFY(!windows.project().isModified());
    QVERIFY(FormTest::typeText(main, QStringLiteral("jakotaajuus"), QStringLiteral("3")));
    QCOMPARE(title(windows), QStringLiteral("Kovra 2.0 - nimetön*"));
    QTest::keyClick(main->findChild<QLineEdit *>(QStringLiteral("jakotaajuus")), Qt::Key_Backspace);
    QCOMPARE(title(windows), QStringLiteral("Kovra 2.0"));
    // A secondary window opened and closed as it was is no change.
    windows.showKaiutinbox();
    windows.showParametrit();
    windows.showVaste();
    QVERIFY(!windows.project().isModified());
    QVERIFY(
        FormTest::typeText(windows.parametrit(), QStringLiteral("fsarvo"), QStringLiteral("28")));
    QVERIFY(windows.project().isModified());
    chooseFile(windows, m_dir.filePath(QStringLiteral("Kaksitie & co.kovra")));
    QVERIFY(windows.project().saveAs());
    QCOMPARE(title(windows), QStringLiteral("Kovra 2.0 - Kaksitie & co"));
    // A curve drawn is a change too.
    QVERIFY(FormTest::press(windows.kaiutinbox(), QStringLiteral("Command1")));
    QVERIFY(
        FormTest::setText(windows.kaiutinbox(), QStringLiteral("Svasarvo"), QStringLiteral("50")));
    QCOMPARE(title(windows), QStringLiteral("Kovra 2.0 - Kaksitie & co*"));
    QVERIFY(FormTest::trigger(main, QStringLiteral("tallennaprojekti")));
    QCOMPARE(title(windows), QStringLiteral("Kovra 2.0 - Kaksitie & co"));
    // A refused compensation network takes the result area's place: what
    // is shown there is kept in the project, so that is a change as well.
    QVERIFY(FormTest::setText(main, QStringLiteral("jakotaajuus"), QStringLiteral("3000")));
    QVERIFY(FormTest::setText(main, QStringLiteral("kond"), QStringLiteral("8")));
    QVERIFY(FormTest::press(main, QStringLiteral("laske")));
    QVERIFY(FormTest::trigger(main, QStringLiteral("tallennaprojekti")));
    QCOMPARE(title(windows), QStringLiteral("Kovra 2.0 - Kaksitie & co"));
    QVERIFY(FormTest::setText(main, QStringLiteral("re"), QString()));
    QVERIFY(FormTest::press(main, QStringLiteral("lasketasaus")));
    QCOMPARE(title(windows), QStringLiteral("Kovra 2.0 - Kaksitie & co*"));
    // And so does a refused crossover in place of a result, the boxes
    // unchanged since the save.
    QVERIFY(FormTest::press(main, QStringLiteral("laske")));
    QVERIFY(FormTest::setText(main, QStringLiteral("jakotaajuus"), QStringLiteral(" ")));
    QVERIFY(FormTest::trigger(main, QStringLiteral("tallennaprojekti")));
    QCOMPARE(title(windows), QStringLiteral("Kovra 2.0 - Kaksitie & co"));
    QVERIFY(FormTest::press(main, QStringLiteral("laske")));
    QCOMPARE(title(windows), QStringLiteral("Kovra 2.0 - Kaksitie & co*"));

    // An option click changes the options first and what the result area
    // shows after them: the title follows the end of the click. Back on
    // the type the way was computed with, its result is back and the
    // project is as saved (12 dB: a slope every type has).
    QVERIFY(FormTest::setText(main, QStringLiteral("jakotaajuus"), QStringLiteral("3000")));
    QVERIFY(FormTest::click(main, QStringLiteral("Option1")));
    QVERIFY(FormTest::click(main, QStringLiteral("Option5")));
    QVERIFY(FormTest::press(main, QStringLiteral("laske")));
    QVERIFY(FormTest::trigger(main, QStringLiteral("tallennaprojekti")));
    QCOMPARE(title(windows), QStringLiteral("Kovra 2.0 - Kaksitie & co"));
    QVERIFY(FormTest::click(main, QStringLiteral("Option3")));
    QCOMPARE(title(windows), QStringLiteral("Kovra 2.0 - Kaksitie & co*"));
    QVERIFY(FormTest::click(main, QStringLiteral("Option1")));
    QCOMPARE(title(windows), QStringLiteral("Kovra 2.0 - Kaksitie & co"));
}

// "&Uusi projekti" gives every window as at the start: the windows that
// were on the screen stay there, empty.
void TestProject::newProjectEmptiesEveryWindow()
{
    WindowSet fresh;
    fresh.start();
    fresh.showKaiutinbox();
    fresh.showParametrit();
    fresh.showLaatikko();
    fresh.showVaste();
    fresh.showSimulointi();
    const Windows start = dataOf(fresh);

    WindowSet windows;
    ExampleWindows::openAndFill(windows);
    windows.showVaste();
    QVERIFY(FormTest::click(windows.showSimulointi(), QStringLiteral("vertaa")));
    typeIntoEveryBox(windows);
    const QRect place = windows.kovra2()->geometry();
    Answerer answerer({"alatallenna"});
    QVERIFY(FormTest::trigger(windows.kovra2(), QStringLiteral("uusiprojekti")));
    flushDeletes();
    QCOMPARE(answerer.texts.size(), 1);
    QCOMPARE(windows.kovra2()->geometry(), place);
    QVERIFY(windows.kovra2()->isVisible());
    QVERIFY(!windows.kaiutinbox());
    QVERIFY(!windows.parametrit());
    windows.showKaiutinbox();
    windows.showParametrit();
    windows.showLaatikko();
    windows.showVaste();
    windows.showSimulointi();
    QCOMPARE(dataOf(windows), start);
    QVERIFY(!windows.project().isModified());
    QCOMPARE(title(windows), QStringLiteral("Kovra 2.0"));
}

// Closing a secondary window hides it; shown again, it has what was typed.
void TestProject::closingHidesAndKeeps()
{
    WindowSet windows;
    windows.start();
    QPointer<KaiutinboxWindow> box = windows.showKaiutinbox();
    FormTest::setText(box, QStringLiteral("Svasarvo"), QStringLiteral("42"));
    QVERIFY(box->close());
    flushDeletes();
    QVERIFY(box);
    QVERIFY(!box->isVisible());
    QCOMPARE(windows.showKaiutinbox(), box.data());
    QCOMPARE(FormTest::text(box, QStringLiteral("Svasarvo")), QStringLiteral("42"));
}

// The last five projects, newest first, in "Viimeisimmät".
void TestProject::recentProjects()
{
    WindowSet windows;
    Kovra2Window *main = windows.start();
    QStringList paths;
    for (int i = 1; i <= 7; ++i) {
        const QString path = m_dir.filePath(QStringLiteral("viimeisin%1.kovra").arg(i));
        chooseFile(windows, path);
        QVERIFY(windows.project().saveAs());
        paths.prepend(path);
    }
    QCOMPARE(windows.recentProjects(), paths.mid(0, 5));
    auto *tiedosto = main->findChild<QMenu *>(QStringLiteral("tiedosto"));
    auto *recent = main->findChild<QMenu *>(QStringLiteral("viimeisimmat"));
    QVERIFY(tiedosto && recent);
    emit tiedosto->aboutToShow();
    QCOMPARE(recent->actions().size(), 5);
    QCOMPARE(recent->actions().first()->text(), QStringLiteral("&1 viimeisin7.kovra"));
    FormTest::setText(main, QStringLiteral("jakotaajuus"), QStringLiteral("5"));
    Answerer answerer({"alatallenna"});
    recent->actions().at(2)->trigger();
    flushDeletes();
    QCOMPARE(windows.project().path(), paths.at(2));
    QCOMPARE(windows.recentProjects().first(), paths.at(2));
}

// The recovery copy is written a moment after a change, not at once, and
// goes when nothing is unsaved and when the program ends normally.
void TestProject::recoveryCopyFollowsChanges()
{
    const QString folder = m_dir.filePath(QStringLiteral("seuraa"));
    qputenv("KOVRA_DATA_DIR", folder.toLocal8Bit());
    WindowSet windows;
    Kovra2Window *main = windows.start();
    const QString copy = windows.project().recoveryPath();
    QVERIFY(copy.startsWith(folder));
    QVERIFY(FormTest::typeText(main, QStringLiteral("jakotaajuus"), QStringLiteral("2500")));
    QVERIFY(!QFile::exists(copy));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(copy), 3 * ProjectSession::recoveryDelayMs);
    const ProjectFile::ReadResult read = ProjectFile::read(copy);
    QVERIFY(read.project);
    QCOMPARE(read.project->windows()
                 .value(QStringLiteral("Kovra2"))
                 .value(QStringLiteral("controls"))
                 .toObject()
                 .value(QStringLiteral("jakotaajuus"))
                 .toString(),
             QStringLiteral("2500"));
    // Undone by hand: nothing unsaved, no copy.
    FormTest::setText(main, QStringLiteral("jakotaajuus"), QString());
    QVERIFY(!QFile::exists(copy));
    FormTest::setText(main, QStringLiteral("jakotaajuus"), QStringLiteral("1"));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(copy), 3 * ProjectSession::recoveryDelayMs);
    chooseFile(windows, m_dir.filePath(QStringLiteral("seuraa.kovra")));
    QVERIFY(windows.project().saveAs());
    QVERIFY(!QFile::exists(copy));
    FormTest::setText(main, QStringLiteral("jakotaajuus"), QStringLiteral("2"));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(copy), 3 * ProjectSession::recoveryDelayMs);
    windows.project().finish();
    QVERIFY(!QFile::exists(copy));
}

namespace {

// The program of the recovery test: types into two windows (after saving a
// project first when asked to), says "valmis" once its recovery copy is
// written, and runs until it is killed.
int child()
{
    WindowSet windows;
    Kovra2Window *main = windows.start();
    if (const QString project = qEnvironmentVariable("KOVRA_TEST_PROJECT"); !project.isEmpty()) {
        windows.project().setFileChooser([project](bool, const QString &) { return project; });
        windows.project().saveAs();
    }
    FormTest::typeText(main, QStringLiteral("jakotaajuus"), QStringLiteral("2,5e3"));
    FormTest::typeText(windows.showKaiutinbox(), QStringLiteral("Svasarvo"), QStringLiteral("33"));
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QFile::exists(windows.project().recoveryPath())) {
            poll.stop();
            std::printf("valmis\n");
            std::fflush(stdout);
        }
    });
    poll.start(50);
    return QApplication::exec();
}

} // namespace

// A program killed after typing loses nothing: the next start offers its
// recovery copy. Restored, the windows have what was typed, unsaved, and
// the project keeps its file; refused, the copy goes; put off, it stays.
// The copy of a program still running is not offered.
void TestProject::recoveryAfterKill_data()
{
    QTest::addColumn<QString>("project"); // the file the child saved first, or none
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("kill");
    QTest::addColumn<bool>("restored");
    QTest::addColumn<bool>("copyStays");

    QTest::newRow("unnamed: Palauta") << ""
                                      << "palauta" << true << true << false;
    QTest::newRow("named: Palauta") << "nimetty.kovra"
                                    << "palauta" << true << true << false;
    QTest::newRow("Hylkää") << ""
                            << "hylkaa" << true << false << false;
    QTest::newRow("Esc: later") << ""
                                << "Esc" << true << false << true;
    QTest::newRow("still running: not offered") << ""
                                                << "" << false << false << true;
}

void TestProject::recoveryAfterKill()
{
    QFETCH(QString, project);
    QFETCH(QString, answer);
    QFETCH(bool, kill);
    QFETCH(bool, restored);
    QFETCH(bool, copyStays);

    const QString folder = m_dir.filePath(
        QStringLiteral("palautus-%1").arg(QString::fromLatin1(QTest::currentDataTag())));
    const QString projectPath = project.isEmpty() ? QString() : m_dir.filePath(project);
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("KOVRA_TEST_CHILD"), QStringLiteral("1"));
    environment.insert(QStringLiteral("KOVRA_DATA_DIR"), folder);
    environment.insert(QStringLiteral("KOVRA_TEST_PROJECT"), projectPath);
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(process.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT((process.waitForReadyRead(50), process.canReadLine()), 30000);
    QCOMPARE(process.readLine(), QByteArray("valmis\n"));
    if (kill) {
        process.kill();
        QVERIFY(process.waitForFinished());
    }
    const QStringList copies = QDir(folder).entryList({QStringLiteral("*.kovra")}, QDir::Files);
    QCOMPARE(copies.size(), 1);

    qputenv("KOVRA_DATA_DIR", folder.toLocal8Bit());
    {
        WindowSet windows;
        windows.start();
        Answerer answerer(answer.isEmpty() ? QStringList() : QStringList{answer});
        windows.project().offerRecovery();
        QCOMPARE(answerer.texts.size(), answer.isEmpty() ? 0 : 1);
        if (!answer.isEmpty()) {
            QVERIFY2(answerer.texts.first().startsWith(
                         QStringLiteral("Kovra päättyi viime kerralla odottamatta.")),
                     qPrintable(answerer.texts.first()));
            QCOMPARE(answerer.defaults.first(), QStringLiteral("palauta"));
        }
        flushDeletes();
        const QString typed = FormTest::text(windows.kovra2(), QStringLiteral("jakotaajuus"));
        QCOMPARE(typed, restored ? QStringLiteral("2,5e3") : QString());
        if (restored) {
            QVERIFY(windows.kaiutinbox() && windows.kaiutinbox()->isVisible());
            QCOMPARE(FormTest::text(windows.kaiutinbox(), QStringLiteral("Svasarvo")),
                     QStringLiteral("33"));
            QVERIFY(windows.project().isModified());
            QCOMPARE(windows.project().path(), projectPath);
            QCOMPARE(title(windows), QStringLiteral("Kovra 2.0 - %1*")
                                         .arg(project.isEmpty() ? QStringLiteral("nimetön")
                                                                : QStringLiteral("nimetty")));
            // Its own copy is there at once.
            QVERIFY(QFile::exists(windows.project().recoveryPath()));
        }
        QCOMPARE(QFile::exists(QDir(folder).filePath(copies.first())), copyStays);
    }
    if (!kill) {
        process.kill();
        process.waitForFinished();
    }
    qputenv("KOVRA_DATA_DIR", m_dir.filePath(QStringLiteral("data")).toLocal8Bit());
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("KOVRA_TEST_CHILD")) {
        applyAppearance(app);
        return child();
    }
    TestProject test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

// A design typed under Finnish opens under C, en_US and Finnish as the
// same design: the same data in every window, the same results, readings
// and cut list (the gauge at the same place), each number shown with the
// separator of the locale in use, the driver's name as typed, and nothing
// marked changed.
void TestProject::sameDesignUnderAnyLocale_data()
{
    QTest::addColumn<QString>("openedUnder");
    QTest::newRow("C") << "C";
    QTest::newRow("en_US") << "en_US";
    QTest::newRow("fi_FI") << "fi_FI";
}

void TestProject::sameDesignUnderAnyLocale()
{
    QFETCH(QString, openedUnder);
    const QString path = m_dir.filePath(QStringLiteral("suomeksi.kovra"));
    Windows saved;
    QStringList shown;
    QStringList cutReport;
    {
        QLocale::setDefault(finnish);
        WindowSet windows;
        windows.start();
        fillUnderFinnish(windows);
        saved = dataOf(windows);
        shown = shownDesign(windows);
        cutReport = windows.laatikko()->cutList().report;
        chooseFile(windows, path);
        QVERIFY(windows.project().saveAs());
    }
    flushDeletes();
    // Everything the checks below rely on was computed under Finnish.
    QVERIFY2(shown.contains(QStringLiteral("jakotaajuus: 2500,5")), qPrintable(shown.join('\n')));
    QVERIFY(!cutReport.isEmpty());
    QVERIFY(!shown.contains(QStringLiteral("fc kept: ")));
    QVERIFY(
        !shown.filter(QStringLiteral("gauge: ")).constFirst().endsWith(QLatin1String("hidden")));
    QCOMPARE(saved.value("Kovra2").value("controls").toObject().value("jakotaajuus").toString(),
             QStringLiteral("2500.5"));
    QCOMPARE(saved.value("parametrit").value("controls").toObject().value("nimi").toString(),
             QStringLiteral("Seas 8,5 tuumaa"));

    const QLocale here(openedUnder);
    QLocale::setDefault(here);
    WindowSet windows;
    windows.start();
    QVERIFY(windows.project().openProject(path));
    QCoreApplication::processEvents();
    const Windows opened = dataOf(windows);
    for (const QString &name : saved.keys())
        QVERIFY2(opened.value(name) == saved.value(name),
                 qPrintable(differences(opened.value(name), saved.value(name), name)
                                .join(QLatin1Char('\n'))));
    QStringList expected;
    for (const QString &line : shown)
        expected << (line.startsWith(QLatin1String("nimi: ")) ? line : asShownUnder(line, here));
    QCOMPARE(shownDesign(windows), expected);
    QVERIFY(!InputCheck::isRefusal(FormTest::text(windows.kovra2(), QStringLiteral("arvot"))));
    QVERIFY(!FormTest::text(windows.kovra2(), QStringLiteral("arvot")).isEmpty());
    QCOMPARE(windows.laatikko()->cutList().report.size(), cutReport.size());
    QVERIFY(!windows.project().isModified());
    QCOMPARE(title(windows), QStringLiteral("Kovra 2.0 - suomeksi"));

    // The design the windows give is the one the file records, field for
    // field, written in the same notation whatever the locale.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonObject recorded =
        QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("design")).toObject();
    QVERIFY(recorded.contains(QStringLiteral("ways")));
    QCOMPARE(recorded.value(QStringLiteral("ways"))
                 .toObject()
                 .value(QStringLiteral("highPass"))
                 .toObject()
                 .value(QStringLiteral("frequency"))
                 .toString(),
             QStringLiteral("2500.5"));
    const QJsonObject now = Design::toJson(windows.design().speaker(), here);
    for (const QString &key : recorded.keys())
        QVERIFY2(now.value(key) == recorded.value(key),
                 qPrintable(
                     key + QStringLiteral(": ")
                     + QJsonDocument(QJsonObject{{QStringLiteral("opened"), now.value(key)},
                                                 {QStringLiteral("saved"), recorded.value(key)}})
                           .toJson(QJsonDocument::Compact)));
    QCOMPARE(now.keys(), recorded.keys());
}

// A project of 2.0.5 has no "numbers" and holds the texts as typed under
// Finnish. Opened under en_US its numbers are shown with points and its
// results come back computed; the way that no longer computes says why in
// the result area instead of showing nothing.
void TestProject::earlierFileConverted()
{
    const QByteArray earlier = R"({
    "format": "kovra-project",
    "version": 1,
    "windows": {
        "Kovra2": {
            "controls": {"pas": true, "Option1": true, "Option5": true, "yli": true,
                         "jakotaajuus": "2500,5", "kond": "8,0"},
            "ways": {
                "highPass": {
                    "inputs": {"method": "passive", "type": "butterworth", "slope": 12,
                               "frequency": "2500,5", "impedance": "8,0", "capacitor": "",
                               "unit": ""},
                    "section": {"method": "passive", "type": "butterworth", "slope": 12,
                                "frequency": "2500,5", "second": "8,0", "unit": ""}
                },
                "lowPass": {
                    "inputs": {"method": "passive", "type": "butterworth", "slope": 12,
                               "frequency": "\u2212350,5", "impedance": "8,0", "capacitor": "",
                               "unit": ""},
                    "section": {"method": "passive", "type": "butterworth", "slope": 12,
                                "frequency": "\u2212350,5", "second": "8,0", "unit": ""}
                },
                "onView": "highPass", "last": "highPass", "unit": ""
            },
            "compensation": {"seriesResonance": false, "equalisation": false},
            "shown": "crossover"
        },
        "parametrit": {
            "controls": {"nimi": "Seas 8,5 tuumaa", "fsarvo": "28,5", "qesarvo": "0,42"},
            "gauge": 150
        },
        "laatikko": {
            "controls": {"Tilavuus": "45,5", "Pituus": "50", "Leveys": "30", "Korkeus": "38,86",
                         "Combo1": "15"}
        }
    },
    "open": ["Kovra2", "parametrit", "laatikko"]
})";
    const QString path = m_dir.filePath(QStringLiteral("vanha.kovra"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(earlier);
    }
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    QLocale::setDefault(english);
    WindowSet windows;
    windows.start();
    QVERIFY(windows.project().openProject(path));
    QCoreApplication::processEvents();

    Kovra2Window *main = windows.kovra2();
    QCOMPARE(FormTest::text(main, QStringLiteral("jakotaajuus")), QStringLiteral("2500.5"));
    QCOMPARE(FormTest::text(main, QStringLiteral("kond")), QStringLiteral("8.0"));
    const QString result = FormTest::text(main, QStringLiteral("arvot"));
    QVERIFY2(!result.isEmpty() && !InputCheck::isRefusal(result), qPrintable(result));
    QVERIFY2(!result.contains(QRegularExpression(QStringLiteral("\\d,\\d"))), qPrintable(result));
    ParametritWindow *driver = windows.parametrit();
    QCOMPARE(FormTest::text(driver, QStringLiteral("nimi")), QStringLiteral("Seas 8,5 tuumaa"));
    QCOMPARE(FormTest::text(driver, QStringLiteral("fsarvo")), QStringLiteral("28.5"));
    QVERIFY(!driver->findChild<QSlider *>(QStringLiteral("Slider1"))->isHidden());
    QCOMPARE(FormTest::text(windows.laatikko(), QStringLiteral("Korkeus")),
             QStringLiteral("38.86"));
    QVERIFY(!windows.laatikko()->cutList().report.isEmpty());
    QVERIFY(!windows.project().isModified());
    QCOMPARE(title(windows), QStringLiteral("Kovra 2.0 - vanha"));

    // The design it gives: the high-pass way computed from the converted
    // texts, the driver and the cut list; written in the C notation and read
    // back, the same speaker.
    const Design::Speaker &speaker = windows.design().speaker();
    QVERIFY(speaker.crossover.highPass);
    QCOMPARE(speaker.crossover.highPass->frequency, QStringLiteral("2500.5"));
    QCOMPARE(speaker.crossover.highPass->second, QStringLiteral("8.0"));
    QVERIFY(!speaker.crossover.highPass->values.isEmpty());
    QVERIFY(!speaker.crossover.lowPass);
    QCOMPARE(speaker.bassDriver.name, QStringLiteral("Seas 8,5 tuumaa"));
    QCOMPARE(speaker.bassDriver.values.fs, QStringLiteral("28.5"));
    QVERIFY(speaker.panels && speaker.panels->thickness == QStringLiteral("15"));
    const QLocale finnish(QLocale::Finnish, QLocale::Finland);
    QStringList problems;
    const Design::Speaker again = Design::fromJson(Design::toJson(speaker, english), finnish,
                                                   &problems);
    QVERIFY(problems.isEmpty());
    QCOMPARE(again.crossover.highPass->frequency, QStringLiteral("2500,5"));
    QCOMPARE(Design::toJson(again, finnish), Design::toJson(speaker, english));

    // The low-pass way's frequency is below zero: on view, it says so.
    QVERIFY(FormTest::click(main, QStringLiteral("ali")));
    QCOMPARE(FormTest::text(main, QStringLiteral("jakotaajuus")), QStringLiteral("-350.5"));
    QVERIFY2(InputCheck::isRefusal(FormTest::text(main, QStringLiteral("arvot"))),
             qPrintable(FormTest::text(main, QStringLiteral("arvot"))));
}

#include "test_project.moc"
