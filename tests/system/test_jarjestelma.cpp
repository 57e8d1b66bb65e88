// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/windowset.h"
#include "common/dialogfolder.h"
#include "crossover/kovra2window.h"
#include "response/responsedesign.h"
#include "simulation/simulointiwindow.h"
#include "support/chartlines.h"
#include "support/examplewindows.h"
#include "support/formtest.h"
#include "system/jarjestelmawindow.h"
#include "system/measurement.h"
#include "ui/responseplot.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using ChartLines::names;
using FormTest::child;

namespace {

const char *const fileBoxes[] = {"bassofrd", "bassozma", "diskanttifrd", "diskanttizma"};

} // namespace

class TestJarjestelma : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void opensFromTheMainWindowWithItsControls();
    void modelsWithAndWithoutASection();
    void measuredPairLoadsAndDamagedFileChangesNothing();
    void exportedSumReadsBackAsTheSum();
    void projectKeepsTheMeasuredPoints();
    void bassWayFromTheBoxSimulator();
    void polarityHintInTheTweetersStatus_data();
    void polarityHintInTheTweetersStatus();

private:
    QTemporaryDir m_dir;
    QStringList m_files;
};

void TestJarjestelma::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_files = ExampleWindows::writeMeasuredPair(m_dir.path());
    QCOMPARE(m_files.size(), 4);
    for (const QString &f : m_files)
        QVERIFY(!f.isEmpty());
}

void TestJarjestelma::opensFromTheMainWindowWithItsControls()
{
    WindowSet windows;
    QWidget *main = windows.start();
    QVERIFY(FormTest::trigger(main, QStringLiteral("jarjestelmavaste")));
    JarjestelmaWindow *window = windows.jarjestelma();
    QVERIFY(window);
    QCOMPARE(window->objectName(), QStringLiteral("jarjestelma"));
    QCOMPARE(window->windowTitle(), QStringLiteral("Kovra 2.0 - Järjestelmän vaste"));
    for (const char *name :
         {"bassofrd", "bassozma", "bassotaso", "bassonapa", "bassoviive", "bassokorjaus",
          "diskanttifrd", "diskanttizma", "diskanttitaso", "diskanttinapa", "diskanttiviive",
          "diskanttikorjaus", "laske", "vertaa", "taajuus", "arvot", "rajat", "jatka"})
        QVERIFY2(window->findChild<QWidget *>(QLatin1String(name)), name);
    QVERIFY(!child<QCheckBox>(window, QStringLiteral("bassonapa"))->isChecked());
    QCOMPARE(child<QCheckBox>(window, QStringLiteral("diskanttinapa"))->text(),
             QStringLiteral("Käännetty napaisuus"));
}

void TestJarjestelma::modelsWithAndWithoutASection()
{
    if (QLocale().decimalPoint() != QLatin1String("."))
        QSKIP("the example values are typed with a decimal point");
    WindowSet windows;
    ExampleWindows::openAndFill(windows);
    JarjestelmaWindow *window = windows.jarjestelma();
    QVERIFY(window);
    // The main window's example is a low-pass section: the bass has it, the
    // treble has none and says so.
    QVERIFY(FormTest::text(window, QStringLiteral("diskanttitila"))
                .contains(QStringLiteral("suodattamaton")));
    QVERIFY(!FormTest::text(window, QStringLiteral("bassotila"))
                 .contains(QStringLiteral("suodattamaton")));
    const QStringList arvot = FormTest::text(window, QStringLiteral("arvot")).split('\n');
    QCOMPARE(arvot.size(), 4);
    QVERIFY(arvot[0].startsWith(QStringLiteral("Basso: ")) && arvot[0].endsWith(" dB"));
    QVERIFY(arvot[3].startsWith(QStringLiteral("Impedanssi: ")) && arvot[3].endsWith(" ohm"));
    // 3 dB of attenuation into the tweeter's Re 5.6: k = 0.7079,
    // series 5.6 (1 - k) = 1.64 ohms, parallel 5.6 k / (1 - k) = 13.57 ohms.
    QCOMPARE(FormTest::text(window, QStringLiteral("diskanttivastukset")),
             QStringLiteral("L-vaimennin 5.60 ohmille:\nsarjaan 1.64, rinnalle 13.57 ohm"));
    const QStringList rajat = FormTest::text(window, QStringLiteral("rajat")).split('\n');
    QCOMPARE(rajat.size(), 4);
    QVERIFY(rajat[3].startsWith(QStringLiteral("Pienin impedanssi: ")));
    const auto *level = child<ResponsePlot>(window, QStringLiteral("vastekuva"));
    QCOMPARE(names(level), (QStringList{"Basso", "Diskantti", "Summa"}));

    // Inverting the tweeter changes the sum, not the ways.
    const QVector<double> before = level->lines()[2].values;
    const QVector<double> bass = level->lines()[0].values;
    FormTest::press(window, QStringLiteral("diskanttinapa"));
    QCOMPARE(level->lines()[0].values, bass);
    QVERIFY(level->lines()[2].values != before);

    // Vertaa keeps the previous sum grey.
    FormTest::press(window, QStringLiteral("vertaa"));
    FormTest::press(window, QStringLiteral("diskanttinapa"));
    QVERIFY(names(level).contains(QStringLiteral("Edellinen summa")));
}

void TestJarjestelma::measuredPairLoadsAndDamagedFileChangesNothing()
{
    WindowSet windows;
    windows.start();
    JarjestelmaWindow *window = windows.showJarjestelma();
    for (int i = 0; i < 4; ++i)
        FormTest::setText(window, QLatin1String(fileBoxes[i]), m_files[i]);
    FormTest::press(window, QStringLiteral("laske"));
    for (int way = 0; way < 2; ++way) {
        QVERIFY(window->measurement(way, Measurement::Kind::Response));
        QVERIFY(window->measurement(way, Measurement::Kind::Impedance));
    }
    QVERIFY(window->measurement(1, Measurement::Kind::Response)->phaseRebuilt);
    const auto *level = child<ResponsePlot>(window, QStringLiteral("vastekuva"));
    QVERIFY2(names(level).contains(QStringLiteral("Diskantti (min. vaihe)")),
             qPrintable(names(level).join(", ")));
    // The tweeter's file starts at 200 Hz: below it the sum is not invented.
    QVERIFY(std::isnan(level->lines().last().values.first()));
    FormTest::press(window, QStringLiteral("jatka"));
    QVERIFY(names(level).contains(QStringLiteral("Summa (jatkettu)")));
    // The continued part is dashed, so that it is not taken for the grey
    // previous sum, which is solid.
    FormTest::press(window, QStringLiteral("vertaa"));
    FormTest::press(window, QStringLiteral("laske"));
    for (const ResponsePlot::Line &line : level->lines()) {
        if (line.name.endsWith(QStringLiteral(" (jatkettu)")))
            QVERIFY2(!line.dashes.isEmpty(), qPrintable(line.name));
        else
            QVERIFY2(line.dashes.isEmpty(), qPrintable(line.name));
    }
    QVERIFY(names(level).contains(QStringLiteral("Edellinen summa")));
    FormTest::press(window, QStringLiteral("vertaa"));

    // A damaged file in place of the woofer's response: a message naming
    // file and line; the loaded curve stays.
    const Measurement::Data kept = *window->measurement(0, Measurement::Kind::Response);
    QFile damaged(m_dir.filePath(QStringLiteral("rikki.frd")));
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    damaged.write("* kolme riviä\n100 90 0\n200 90 0\n300 90 0\n");
    damaged.close();
    FormTest::setText(window, QStringLiteral("bassofrd"), damaged.fileName());
    FormTest::press(window, QStringLiteral("laske"));
    // The message and the notes are longer than the status's room: the
    // label takes the whole text, wrapped, and its room scrolls to it.
    auto *statusLabel = child<QLabel>(window, QStringLiteral("bassotila"));
    QVERIFY(statusLabel->text().contains(QStringLiteral("Tiedostoa ei luettu.")));
    QCoreApplication::sendPostedEvents();
    QVERIFY(statusLabel->wordWrap());
    QVERIFY2(statusLabel->height() >= statusLabel->heightForWidth(statusLabel->width()),
             qPrintable(QStringLiteral("%1 px of text in %2 px")
                            .arg(statusLabel->heightForWidth(statusLabel->width()))
                            .arg(statusLabel->height())));
    const auto *room = child<QScrollArea>(window, QStringLiteral("bassotilaalue"));
    QVERIFY(statusLabel->width() <= room->viewport()->width());
    const QString status = FormTest::text(window, QStringLiteral("bassotila"));
    QVERIFY2(status.contains(QStringLiteral("rikki.frd"))
                 && status.contains(QStringLiteral("viimeinen numerorivi 4")),
             qPrintable(status));
    QCOMPARE(window->measurement(0, Measurement::Kind::Response)->magnitudes, kept.magnitudes);
}

void TestJarjestelma::exportedSumReadsBackAsTheSum()
{
    WindowSet windows;
    windows.start();
    JarjestelmaWindow *window = windows.showJarjestelma();
    // A project saved elsewhere after the measurements were typed in and
    // read: the window's dialogs still start where the measurement files
    // are, and the project's dialogs where the project is.
    QTemporaryDir elsewhere;
    DialogFolder::forget();
    for (int i = 0; i < 4; ++i)
        FormTest::setText(window, QLatin1String(fileBoxes[i]), m_files[i]);
    FormTest::press(window, QStringLiteral("laske"));
    QCOMPARE(DialogFolder::start(), DialogFolder::documents());
    DialogFolder::remember(QDir(elsewhere.path()).filePath(QStringLiteral("kaiutin.kovra")));
    QCOMPARE(DialogFolder::start(), QDir(elsewhere.path()).absolutePath());
    QString asked;
    QStringList folders;
    window->setFileChooser([&](bool save, const QString &, const QString &folder, const QString &) {
        folders << folder;
        asked = save ? m_dir.filePath(QStringLiteral("summa")) : QString();
        return asked;
    });
    FormTest::press(window, QStringLiteral("diskanttifrdhaku"));
    QVERIFY(FormTest::trigger(window, QStringLiteral("viefrdsumma")));
    const QString measurements = QFileInfo(m_files[0]).absolutePath();
    QCOMPARE(folders, (QStringList{measurements, measurements}));
    QCOMPARE(DialogFolder::start(), measurements); // the file written is the last chosen
    QFile file(asked + QStringLiteral(".frd"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const Measurement::ReadResult back = Measurement::read(file.readAll(),
                                                           QStringLiteral("summa.frd"),
                                                           Measurement::Kind::Response);
    QVERIFY2(back.data, qPrintable(back.error));
    const SystemResponse::Result &r = window->result();
    const Measurement::Sampled again = Measurement::sample(*back.data, r.frequencies, false);
    int compared = 0;
    for (qsizetype i = 0; i < r.frequencies.size(); ++i) {
        if (!std::isfinite(std::abs(r.sum[i])))
            continue;
        ++compared;
        const double difference = 20.0 * std::log10(std::abs(again.values[i] / r.sum[i]));
        const double turn = std::arg(again.values[i] / r.sum[i]) * 180.0 / M_PI;
        // Between the file's points (48 an octave) the curve is
        // interpolated: a few hundredths of a dB and a degree at most.
        QVERIFY2(std::abs(difference) < 0.05 && std::abs(turn) < 1.0,
                 qPrintable(QStringLiteral("%1 Hz: %2 dB %3 deg")
                                .arg(r.frequencies[i])
                                .arg(difference)
                                .arg(turn)));
    }
    QVERIFY(compared > 250); // the tweeter file starts at 200 Hz
}

void TestJarjestelma::projectKeepsTheMeasuredPoints()
{
    // The files are copied, loaded and then removed: the project alone must
    // bring the curves back.
    QTemporaryDir moved;
    QStringList copies;
    for (const QString &f : m_files) {
        copies << moved.filePath(QFileInfo(f).fileName());
        QVERIFY(QFile::copy(f, copies.last()));
    }
    QJsonObject saved;
    SystemResponse::Result before;
    {
        WindowSet windows;
        windows.start();
        JarjestelmaWindow *window = windows.showJarjestelma();
        for (int i = 0; i < 4; ++i)
            FormTest::setText(window, QLatin1String(fileBoxes[i]), copies[i]);
        FormTest::setText(window, QStringLiteral("diskanttiviive"), QStringLiteral("20"));
        FormTest::press(window, QStringLiteral("diskanttinapa"));
        FormTest::press(window, QStringLiteral("laske"));
        saved = window->projectData();
        before = window->result();
    }
    for (const QString &c : copies)
        QVERIFY(QFile::remove(c));
    QCOMPARE(saved.value(QStringLiteral("measurements")).toObject().keys(),
             (QStringList{"bassofrd", "bassozma", "diskanttifrd", "diskanttizma"}));

    WindowSet windows;
    windows.start();
    JarjestelmaWindow *window = windows.showJarjestelma();
    window->restoreProjectData(saved);
    QVERIFY(window->measurement(1, Measurement::Kind::Response)->phaseRebuilt);
    QVERIFY(!FormTest::text(window, QStringLiteral("bassotila")).contains(QStringLiteral("avata")));
    // The same values; NaN (below the tweeter's file) where they were NaN.
    const auto same = [](const QVector<std::complex<double>> &a,
                         const QVector<std::complex<double>> &b) {
        if (a.size() != b.size())
            return false;
        for (qsizetype i = 0; i < a.size(); ++i) {
            if (std::isnan(a[i].real()) != std::isnan(b[i].real())
                || (!std::isnan(a[i].real()) && a[i] != b[i]))
                return false;
        }
        return true;
    };
    QVERIFY(same(window->result().sum, before.sum));
    QVERIFY(same(window->result().impedance, before.impedance));
}

void TestJarjestelma::bassWayFromTheBoxSimulator()
{
    if (QLocale().decimalPoint() != QLatin1String("."))
        QSKIP("the box is typed with a decimal point");
    WindowSet windows;
    windows.start();
    JarjestelmaWindow *window = windows.showJarjestelma();
    auto *kotelo = child<QCheckBox>(window, QStringLiteral("bassokotelo"));
    QCOMPARE(kotelo->text(), QStringLiteral("Kotelon simuloinnista"));
    QVERIFY(!kotelo->isChecked());
    QVERIFY(!window->findChild<QWidget *>(QStringLiteral("diskanttikotelo")));

    // Checked with no simulator open: one is made for it, out of sight, and
    // with nothing to start from it has no box yet.
    FormTest::press(window, QStringLiteral("bassokotelo"));
    SimulointiWindow *simulator = windows.simulointi();
    QVERIFY(simulator);
    QVERIFY(!simulator->isVisible());
    QVERIFY2(FormTest::text(window, QStringLiteral("bassotila"))
                 .contains(QStringLiteral("Ei kotelon mallia")),
             qPrintable(FormTest::text(window, QStringLiteral("bassotila"))));
    QVERIFY(!child<QLineEdit>(window, QStringLiteral("bassofs"))->isEnabled());

    // The simulator computes a closed box (Vas 50 l, fs 25 Hz, Qes 0.4,
    // Qms 4, Re 8, Vb 25 l): the bass way follows. With no crossover it is
    // the box fed 2.83 V; at the closed box's resonance, fs sqrt(1 + Vas/Vb)
    // = 43.3 Hz, the impedance is Re (1 + Qms/Qes) = 88 ohms.
    for (const auto &[name, text] : {std::pair{"vas", "50"},
                                     {"fs", "25"},
                                     {"qes", "0.4"},
                                     {"qms", "4"},
                                     {"re", "8"},
                                     {"vb", "25"}})
        QVERIFY(FormTest::setText(simulator, QLatin1String(name), QLatin1String(text)));
    FormTest::press(simulator, QStringLiteral("laske"));
    const auto *level = child<ResponsePlot>(window, QStringLiteral("vastekuva"));
    QCOMPARE(names(level).first(), QStringLiteral("Basso (suljettu kotelo)"));
    QVERIFY(FormTest::text(window, QStringLiteral("bassotila"))
                .contains(QStringLiteral("Vaste ja impedanssi kotelon simuloinnin mallista.")));
    BoxModel::Inputs fed = *simulator->box();
    fed.power = 2.83 * 2.83 / 8.0;
    const SystemResponse::Result &r = window->result();
    const BoxModel::Response simulated = BoxModel::simulate(fed, r.frequencies);
    for (qsizetype i = 0; i < r.frequencies.size(); ++i)
        QVERIFY(std::abs(SystemResponse::decibels(r.bass.pressure[i]) - simulated.spl[i]) < 0.01);
    FormTest::setText(window, QStringLiteral("taajuus"), QStringLiteral("43.3"));
    FormTest::press(window, QStringLiteral("laske"));
    QVERIFY2(
        FormTest::text(window, QStringLiteral("arvot")).contains(QStringLiteral("Basso: 81.0 dB")),
        qPrintable(FormTest::text(window, QStringLiteral("arvot"))));

    // Kept in the project; a project saved before the box model had no such
    // key and opens with the driver model.
    const QJsonObject saved = window->projectData();
    QCOMPARE(
        saved.value(QStringLiteral("controls")).toObject().value(QStringLiteral("bassokotelo")),
        QJsonValue(true));
    QJsonObject old = saved;
    QJsonObject controls = old.value(QStringLiteral("controls")).toObject();
    controls.remove(QStringLiteral("bassokotelo"));
    old.insert(QStringLiteral("controls"), controls);
    WindowSet other;
    other.start();
    JarjestelmaWindow *reopened = other.showJarjestelma();
    reopened->restoreProjectData(old);
    QVERIFY(!child<QCheckBox>(reopened, QStringLiteral("bassokotelo"))->isChecked());
    QVERIFY(!other.simulointi());
    reopened->restoreProjectData(saved);
    QVERIFY(child<QCheckBox>(reopened, QStringLiteral("bassokotelo"))->isChecked());
    QVERIFY(other.simulointi());
}

void TestJarjestelma::polarityHintInTheTweetersStatus_data()
{
    QTest::addColumn<int>("slope");
    QTest::addColumn<bool>("hint");
    QTest::newRow("Linkwitz-Riley 12 dB") << 12 << true;
    QTest::newRow("Linkwitz-Riley 24 dB") << 24 << false;
}

// Both ways flat drivers of 90 dB and 8 ohms behind Linkwitz-Riley sections
// at 2500 Hz: in the same polarity the 12 dB pair leaves a null at the
// crossover, and the tweeter's status says so; nothing is changed for the
// builder, and inverting the tweeter fills it.
void TestJarjestelma::polarityHintInTheTweetersStatus()
{
    QFETCH(int, slope);
    QFETCH(bool, hint);
    QStringList flat;
    for (const char *name : {"tasainen.frd", "tasainen.zma"}) {
        QFile file(m_dir.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QByteArray value = flat.isEmpty() ? "90" : "8";
        for (int i = 0; i < 200; ++i)
            file.write(QByteArray::number(10.0 * std::pow(4000.0, i / 199.0), 'f', 4) + ' ' + value
                       + " 0\n");
        flat << file.fileName();
    }
    WindowSet windows;
    windows.start();
    JarjestelmaWindow *window = windows.showJarjestelma();
    for (int i = 0; i < 4; ++i)
        FormTest::setText(window, QLatin1String(fileBoxes[i]), flat[i % 2]);
    const auto crossover = [slope](Pictures::Side side) {
        return Response::crossover({Pictures::Method::Passive,
                                    SelectionTable::FilterType::LinkwitzRiley, slope, side},
                                   QStringLiteral("2500"), QStringLiteral("8"), 0, QLocale());
    };
    JarjestelmaWindow::Sections sections;
    sections.bass = crossover(Pictures::Side::LowPass);
    sections.treble = crossover(Pictures::Side::HighPass);
    QVERIFY(sections.bass && sections.treble);
    window->setSections(sections);
    const QString said = QStringLiteral(
        "Summassa kuoppa 2500 Hz:ssä: kokeile käännettyä napaisuutta diskantille");
    QCOMPARE(FormTest::text(window, QStringLiteral("diskanttitila")).contains(said), hint);
    QVERIFY(
        !FormTest::text(window, QStringLiteral("bassotila")).contains(QStringLiteral("kuoppa")));
    QVERIFY(!child<QCheckBox>(window, QStringLiteral("diskanttinapa"))->isChecked());
    FormTest::press(window, QStringLiteral("diskanttinapa"));
    QCOMPARE(
        FormTest::text(window, QStringLiteral("diskanttitila")).contains(QStringLiteral("kuoppa")),
        !hint);
}

QTEST_MAIN(TestJarjestelma)
#include "test_jarjestelma.moc"
