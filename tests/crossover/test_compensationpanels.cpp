// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/windowset.h"
#include "common/twips.h"
#include "crossover/kovra2window.h"
#include "images/pictures.h"
#include "support/controltable.h"
#include "support/formtest.h"
#include "ui/appearance.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

// The label's text when a calculation refuses, with its reason.
QString refusal(const char *reason)
{
    // Tests compare the whole label text, so this fixed first line, its newline and the reason
    // must match exactly what the window writes when it refuses a calculation.
    return QStringLiteral("Laskenta ei onnistu näillä arvoilla.\n") + QString::fromUtf8(reason);
}

} // namespace

// Each test reaches the window's controls through the ControlFixture helpers such as control<T>(),
// which rely on form() below to name the window to search.
class TestCompensationPanels : public QObject, ControlFixture
{
    Q_OBJECT

private slots:
    // Runs once, before any test, so every window built in init() already has the application's
    // appearance applied.
    void initTestCase();
    // Each test gets a new window set and window, so text typed, results and pictures from an
    // earlier test never carry over.
    void init();
    void cleanup();

    void controls_data();
    void controls();
    void boxesLieOverTheirFrames();
    void seriesResonance_data();
    void seriesResonance();
    void impedanceEqualisation_data();
    void impedanceEqualisation();
    void reBoxesAreIndependent();
    void picturesAndResultsAreIndependent();
    void pictureFiles_data();
    void pictureFiles();

private:
    // Overrides ControlFixture's hook. It returns whichever window init() built last, and null
    // after cleanup().
    const QWidget *form() const override { return m_window.get(); }
    // These wrap FormTest and report the control's name as the failure message. A QVERIFY2 failure
    // inside a helper returns only from the helper.
    void click(const char *button);
    void fill(const char *box, const QString &text);

    // The window is built from a reference to this set, so the set is created first and destroyed
    // last.
    std::unique_ptr<WindowSet> m_set;
    std::unique_ptr<Kovra2Window> m_window;
};

void TestCompensationPanels::initTestCase()
{
    applyAppearance(*qApp);
}

void TestCompensationPanels::init()
{
    m_set = std::make_unique<WindowSet>();
    m_window = std::make_unique<Kovra2Window>(*m_set);
    // The window is loaded before it is shown, so its controls exist and have their layout when
    // show() runs.
    m_window->load();
    m_window->show();
}

void TestCompensationPanels::cleanup()
{
    // The window goes before the set it refers to. The default locale goes back to C because
    // several rows switch it to "fi", which would change how later tests parse and print numbers.
    m_window.reset();
    m_set.reset();
    QLocale::setDefault(QLocale::c());
}

void TestCompensationPanels::click(const char *button)
{
    QVERIFY2(FormTest::click(m_window.get(), QLatin1String(button)), button);
}

void TestCompensationPanels::fill(const char *box, const QString &text)
{
    QVERIFY2(FormTest::setText(m_window.get(), QLatin1String(box), text), box);
}

void TestCompensationPanels::controls_data()
{
    // Each row is one control: its name, widget class, caption, parent container, geometry in
    // twips and optional tool tip. An empty container means the control sits on the window's
    // client area, and its twips are then counted from there.
    ControlTable::columns();
    const QString reTip = QStringLiteral("Kaiuttimen DC resistanssi ohmeina");
    auto row = [](const char *name, const char *kind, const QString &caption, const char *container,
                  QRect twips, const QString &toolTip = QString()) {
        ControlTable::row(name, kind, caption, QString::fromLatin1(container), twips, toolTip);
    };
    // Frame6 starts at (4440, 720). The rows below with "Frame6" as container give positions
    // inside this frame.
    row("Frame6", "QGroupBox", "Sarjaresonanssipiiri", "", {4440, 720, 1695, 2295});
    row("Label15", "QLabel", "Re", "Frame6", {120, 360, 375, 255}, reTip);
    row("resarja", "QLineEdit", "", "Frame6", {600, 360, 975, 285});
    row("fs", "QLabel", "fs", "Frame6", {120, 720, 375, 255},
        QStringLiteral("Elementin resonanssitaajuus hertseinä"));
    // fsarja is not inside Frame6 but sits at 4440 + 600 = 5040 and 720 + 720 = 1440. That is
    // Frame6's origin plus the in-frame offset that boxesLieOverTheirFrames expects.
    row("fsarja", "QLineEdit", "", "", {5040, 1440, 975, 285});
    row("qes", "QLabel", "Qes", "Frame6", {120, 1080, 375, 255},
        QStringLiteral("Elementin sähköinen hyvyysluku (ei pakollinen!)"));
    row("qessarja", "QLineEdit", "", "", {5040, 1800, 975, 285});
    row("qms", "QLabel", "Qms", "Frame6", {120, 1440, 375, 255},
        QStringLiteral("Elementin mekaaninen hyvyysluku (ei pakollinen!)"));
    row("qmssarja", "QLineEdit", "", "", {5040, 2160, 975, 285});
    row("kuva1", "QPushButton", "&Kuva", "Frame6", {120, 1800, 615, 375});
    row("laskesarja", "QPushButton", "&Laske", "Frame6", {840, 1800, 735, 375});
    row("Frame7", "QGroupBox", "Impedanssin tasaus", "", {4440, 3120, 1695, 1575});
    row("Label16", "QLabel", "Re", "Frame7", {120, 360, 375, 255}, reTip);
    // re works the same way for Frame7: 4440 + 600 = 5040 and 3120 + 240 = 3360.
    row("re", "QLineEdit", "", "", {5040, 3360, 975, 285});
    row("Label17", "QLabel", "Le", "Frame7", {120, 720, 375, 255},
        QStringLiteral("Kaiuttimen induktanssi millihenryinä"));
    row("le", "QLineEdit", "", "", {5040, 3720, 975, 285});
    row("kuva2", "QPushButton", "&Kuva", "Frame7", {120, 1080, 615, 375});
    row("lasketasaus", "QPushButton", "&Laske", "Frame7", {840, 1080, 735, 375});
}

void TestCompensationPanels::controls()
{
    // If the table check fails, the test stops here, before it looks at the alignment of a control
    // that may be missing or wrong.
    ControlTable::check(m_window.get(), m_window->client());
    if (QTest::currentTestFailed())
        return;
    QFETCH(QString, name);
    QWidget *w = m_window->findChild<QWidget *>(name);
    // Labels and text boxes in these panels must be right-aligned. Only the horizontal bits are
    // compared, so any vertical alignment is allowed.
    if (auto *l = qobject_cast<QLabel *>(w))
        QCOMPARE(l->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    if (auto *e = qobject_cast<QLineEdit *>(w))
        QCOMPARE(e->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

// The boxes that belong to the window are drawn in front of their frame and
// line up with the frame's own box and labels.
void TestCompensationPanels::boxesLieOverTheirFrames()
{
    // Frame positions are read from the widgets at run time. The expected offsets below therefore
    // stay valid wherever the frames are placed.
    QWidget *client = m_window->client();
    const QPoint frame6 = control<QGroupBox>("Frame6")->pos();
    const QPoint frame7 = control<QGroupBox>("Frame7")->pos();
    const struct {
        const char *box;
        QPoint frame;
        QPoint inFrame;
    } boxes[] = {
        {"fsarja", frame6, Twips::point(600, 720)},
        {"qessarja", frame6, Twips::point(600, 1080)},
        {"qmssarja", frame6, Twips::point(600, 1440)},
        {"re", frame7, Twips::point(600, 240)},
        {"le", frame7, Twips::point(600, 600)},
    };
    for (const auto &b : boxes) {
        auto *box = control<QLineEdit>(b.box);
        // The box's position minus its frame's position must equal the in-frame offset. For
        // example, fsarja must lie 600 by 720 twips from Frame6's corner.
        QCOMPARE(box->pos() - b.frame, b.inFrame);
        // childAt finds the widget on top at the box's centre. It may be the box or one of its own
        // children, and never the frame or its label, so the box is stacked above the frame.
        QWidget *top = client->childAt(box->geometry().center());
        QVERIFY2(top == box || box->isAncestorOf(top), b.box);
    }
    // resarja is a child of Frame6, so its x is already counted from the frame. It must equal
    // fsarja's client x minus the frame's x.
    QCOMPARE(control<QLineEdit>("resarja")->x(), control<QLineEdit>("fsarja")->x() - frame6.x());
}

void TestCompensationPanels::seriesResonance_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("re");
    QTest::addColumn<QString>("fs");
    QTest::addColumn<QString>("qes");
    QTest::addColumn<QString>("qms");
    QTest::addColumn<QString>("expected");

    // With Qes 0.4 and Qms 4, the expected Rc of 6.6 is 6 × (1 + 0.4/4). Without the Q values, the
    // next row expects Rc equal to Re.
    QTest::newRow("with Q") << "C"
                            << "6"
                            << "30"
                            << "0.4"
                            << "4"
                            << "Sarjaresonanssipiiri\nC=2211.1111 uF\nL=12.736 mH\nRc=6.6 ohm";
    QTest::newRow("without Q") << "C"
                               << "6"
                               << "30"
                               << ""
                               << ""
                               << "Sarjaresonanssipiiri\nC=1001.0 uF\nL=28.1167 mH\nRc=6 ohm";
    QTest::newRow("comma, with Q") << "fi"
                                   << "6"
                                   << "30"
                                   << "0,4"
                                   << "4"
                                   << "Sarjaresonanssipiiri\nC=2211,1111 uF\nL=12,736 mH\n"
                                      "Rc=6,6 ohm";
    // Under the "fi" locale, Rc is expected as "6,00", the Re text exactly as typed, while C and L
    // are printed with a decimal comma.
    QTest::newRow("comma, 6,00 as typed") << "fi"
                                          << "6,00"
                                          << "30"
                                          << ""
                                          << ""
                                          << "Sarjaresonanssipiiri\nC=1001,0 uF\nL=28,1167 mH\n"
                                             "Rc=6,00 ohm";
    // Giving only one of Qes and Qms is refused. Both must be given or both left empty.
    QTest::newRow("only Qes") << "C"
                              << "6"
                              << "30"
                              << "0.4"
                              << "" << refusal("Anna sekä Qes että Qms, tai ei kumpaakaan.");
    QTest::newRow("only Qms") << "C"
                              << "6"
                              << "30"
                              << ""
                              << "4" << refusal("Anna sekä Qes että Qms, tai ei kumpaakaan.");
    QTest::newRow("Re letters") << "C"
                                << "six"
                                << "30"
                                << ""
                                << "" << refusal("Kentässä Re ei ole luku.");
    QTest::newRow("fs empty") << "C"
                              << "6"
                              << ""
                              << "0.4"
                              << "4" << refusal("Anna kenttään fs luku.");
    QTest::newRow("Qes letters") << "C"
                                 << "6"
                                 << "30"
                                 << "abc"
                                 << "4" << refusal("Kentässä Qes ei ole luku.");
    QTest::newRow("Qms 0") << "C"
                           << "6"
                           << "30"
                           << "0.4"
                           << "0" << refusal("Anna kenttään Qms luku, joka on yli 0.");
    QTest::newRow("fs 0") << "C"
                          << "6"
                          << "0"
                          << ""
                          << "" << refusal("Anna kenttään fs luku, joka on yli 0.");
}

void TestCompensationPanels::seriesResonance()
{
    QFETCH(QString, locale);
    QFETCH(QString, re);
    QFETCH(QString, fs);
    QFETCH(QString, qes);
    QFETCH(QString, qms);
    QFETCH(QString, expected);

    // The default locale decides both which decimal separator the boxes accept and how the result
    // is printed.
    QLocale::setDefault(QLocale(locale));
    // The label starts with a known text, so a calculation that leaves it untouched fails the
    // comparison instead of passing on an old value.
    control<QLabel>("arvot")->setText(QStringLiteral("edellinen"));
    fill("resarja", re);
    fill("fsarja", fs);
    fill("qessarja", qes);
    fill("qmssarja", qms);
    // After the click, the label holds either the full result or a refusal, and the comparison
    // checks the whole text.
    click("laskesarja");
    QCOMPARE(control<QLabel>("arvot")->text(), expected);
}

void TestCompensationPanels::impedanceEqualisation_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("re");
    QTest::addColumn<QString>("le");
    QTest::addColumn<QString>("expected");

    // The expected values fit Rc = 1.25 × Re and C = Le / Rc²: 0.5 mH / 7.5² gives 8.8889 uF, and
    // 0.8 mH / 7² gives 16.3265 uF.
    QTest::newRow("6 and 0.5") << "C"
                               << "6"
                               << "0.5"
                               << "Impedanssin tasaus\nC=8.8889 uF\nRc=7.5 ohm";
    QTest::newRow("5.6 and 0.8") << "C"
                                 << "5.6"
                                 << "0.8"
                                 << "Impedanssin tasaus\nC=16.3265 uF\nRc=7 ohm";
    QTest::newRow("comma") << "fi"
                           << "5,6"
                           << "0,8"
                           << "Impedanssin tasaus\nC=16,3265 uF\nRc=7 ohm";
    QTest::newRow("Le empty") << "C"
                              << "6"
                              << "" << refusal("Anna kenttään Le luku.");
    // Under "fi", a decimal point is refused with its own reason rather than read as 0.5.
    QTest::newRow("point in comma locale")
        << "fi"
        << "6"
        << "0.5" << refusal("Käytä kentässä Le desimaalipilkkua.");
    QTest::newRow("Re 0") << "C"
                          << "0"
                          << "0.5" << refusal("Anna kenttään Re luku, joka on yli 0.");
}

void TestCompensationPanels::impedanceEqualisation()
{
    QFETCH(QString, locale);
    QFETCH(QString, re);
    QFETCH(QString, le);
    QFETCH(QString, expected);

    QLocale::setDefault(QLocale(locale));
    control<QLabel>("arvot")->setText(QStringLiteral("edellinen"));
    fill("re", re);
    fill("le", le);
    click("lasketasaus");
    QCOMPARE(control<QLabel>("arvot")->text(), expected);
}

// resarja feeds only the series-resonance panel and re feeds only the impedance-equalisation
// panel. Each result's Rc shows which Re was used.
void TestCompensationPanels::reBoxesAreIndependent()
{
    fill("resarja", QStringLiteral("6"));
    fill("fsarja", QStringLiteral("30"));
    fill("re", QStringLiteral("5.6"));
    fill("le", QStringLiteral("0.8"));
    click("laskesarja");
    // Without Q values the series result's Rc is Re as typed, so its ending shows that resarja's 6
    // was used and not re's 5.6.
    QVERIFY(control<QLabel>("arvot")->text().endsWith(QStringLiteral("\nRc=6 ohm")));
    click("lasketasaus");
    QVERIFY(control<QLabel>("arvot")->text().endsWith(QStringLiteral("\nRc=7 ohm")));

    // Each panel needs only its own Re.
    fill("resarja", QString());
    // With resarja empty, the equalisation still gives its result, so that panel does not read
    // resarja.
    click("lasketasaus");
    QVERIFY(control<QLabel>("arvot")->text().startsWith(QStringLiteral("Impedanssin tasaus")));
    fill("resarja", QStringLiteral("6"));
    fill("re", QString());
    click("laskesarja");
    QVERIFY(control<QLabel>("arvot")->text().startsWith(QStringLiteral("Sarjaresonanssipiiri")));
}

// Calculations and picture buttons act on different parts of the window. A compensation result
// leaves the crossover circuit picture in place, and a picture button leaves the result text
// alone.
void TestCompensationPanels::picturesAndResultsAreIndependent()
{
    auto *arvot = control<QLabel>("arvot");
    fill("re", QStringLiteral("6"));
    fill("le", QStringLiteral("0.5"));
    click("lasketasaus");
    const QString result = arvot->text();
    // The key shown after init() and a compensation calculation is the circuit picture for the
    // slope already selected.
    QCOMPARE(m_window->pictureKey(), QStringLiteral("picpas6dbali"));

    click("kuva1");
    QCOMPARE(m_window->pictureKey(), QStringLiteral("sarjaresonanssi"));
    QCOMPARE(arvot->text(), result);
    click("kuva2");
    QCOMPARE(m_window->pictureKey(), QStringLiteral("inpedanssitasaus"));
    QCOMPARE(arvot->text(), result);

    fill("resarja", QStringLiteral("6"));
    fill("fsarja", QStringLiteral("30"));
    click("laskesarja");
    // The series calculation keeps the picture chosen by kuva2 and does not switch to its own.
    QCOMPARE(m_window->pictureKey(), QStringLiteral("inpedanssitasaus"));

    // A click on the slope already selected brings back the circuit and
    // leaves the result; a slope changed is a crossover of other settings,
    // and shows that way's result for them, none here.
    const QString series = arvot->text();
    // The click at (8, 8) lands near the radio button's indicator, so the button toggles as if
    // clicked by a user.
    QTest::mouseClick(control<QRadioButton>("Option4"), Qt::LeftButton, {}, QPoint(8, 8));
    QCOMPARE(m_window->pictureKey(), QStringLiteral("picpas6dbali"));
    QCOMPARE(arvot->text(), series);
    QTest::mouseClick(control<QRadioButton>("Option5"), Qt::LeftButton, {}, QPoint(8, 8));
    QCOMPARE(m_window->pictureKey(), QStringLiteral("picpas12dbali"));
    // Changing the slope clears the result. No crossover values have been typed yet, so nothing is
    // shown.
    QCOMPARE(arvot->text(), QString());

    // Nor does a crossover result touch the compensation boxes.
    control<QLineEdit>("jakotaajuus")->setText(QStringLiteral("3000"));
    control<QLineEdit>("kond")->setText(QStringLiteral("8"));
    QTest::mouseClick(control<QPushButton>("laske"), Qt::LeftButton);
    // The result uses a decimal point because cleanup() reset the default locale to C.
    QCOMPARE(arvot->text(), QStringLiteral("L1(mH) = 0.6\nC1(uF) = 4.69"));
    QCOMPARE(control<QLineEdit>("fsarja")->text(), QStringLiteral("30"));
}

void TestCompensationPanels::pictureFiles_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("fileName");
    // An empty content means the row writes no file, so the window must fall back on its embedded
    // picture.
    QTest::addColumn<QByteArray>("fileContent"); // empty: no file
    QTest::addColumn<bool>("fromFile");

    // A 13 × 5 blue image has a size and colour that neither embedded picture is expected to have.
    // The checks can then tell a loaded file from the fallback.
    QImage marker(13, 5, QImage::Format_RGB32);
    marker.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    marker.save(&buffer, "PNG");
    // This text starts like a GIF header but holds no image, so loading it must fail and the
    // embedded picture must be shown.
    const QByteArray garbage("GIF89a and nothing after");

    QTest::newRow("kuva1 missing") << "kuva1"
                                   << "sarjaresonanssi.gif" << QByteArray() << false;
    QTest::newRow("kuva1 unreadable") << "kuva1"
                                      << "sarjaresonanssi.gif" << garbage << false;
    // The file keeps its .gif name but holds PNG data. This row passes only if the window reads
    // the image by its content.
    QTest::newRow("kuva1 from file") << "kuva1"
                                     << "sarjaresonanssi.gif" << png << true;
    QTest::newRow("kuva2 missing") << "kuva2"
                                   << "inpedanssitasaus.gif" << QByteArray() << false;
    QTest::newRow("kuva2 unreadable") << "kuva2"
                                      << "inpedanssitasaus.gif" << garbage << false;
    QTest::newRow("kuva2 from file") << "kuva2"
                                     << "inpedanssitasaus.gif" << png << true;
}

void TestCompensationPanels::pictureFiles()
{
    QFETCH(QString, button);
    QFETCH(QString, fileName);
    QFETCH(QByteArray, fileContent);
    QFETCH(bool, fromFile);

    // The temporary directory and its file are removed when dir goes out of scope at the end of
    // the test.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    if (!fileContent.isEmpty()) {
        QFile file(dir.filePath(fileName));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The QFile closes and flushes when this block ends, before the click reads the file.
        file.write(fileContent);
    }
    const QString previous = QDir::currentPath();
    // The picture file is looked up relative to the current directory. It is switched only around
    // the click and restored before any check, so a failing comparison never leaves the process in
    // the deleted temporary directory.
    QDir::setCurrent(dir.path());
    click(button.toLatin1().constData());
    QDir::setCurrent(previous);

    // The fallback to compare with is chosen by button: kuva1 pairs with the series-resonance
    // picture and kuva2 with the equalisation picture.
    const QImage embedded = button == QLatin1String("kuva1") ? Pictures::seriesResonance()
                                                             : Pictures::impedanceEqualisation();
    if (fromFile) {
        QCOMPARE(m_window->pictureImage().size(), QSize(13, 5));
        // Pixel (2, 2) lies inside the 13 × 5 marker, so its colour shows the file's own pixels
        // were used.
        QCOMPARE(m_window->pictureImage().pixelColor(2, 2), QColor(Qt::blue));
    } else {
        QCOMPARE(m_window->pictureImage(), embedded);
    }
    // Each row, whichever image it uses, checks that the suodin label shows a pixmap of the same
    // size and that the result text is cleared.
    QCOMPARE(control<QLabel>("suodin")->pixmap().size(), m_window->pictureImage().size());
    QCOMPARE(control<QLabel>("arvot")->text(), QString());
}

// QTEST_MAIN creates a QApplication, which these widget tests and applyAppearance(*qApp) need.
QTEST_MAIN(TestCompensationPanels)
#include "test_compensationpanels.moc"
