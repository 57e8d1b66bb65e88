// SPDX-License-Identifier: GPL-3.0-or-later
// In-process benchmarks: creating and first-painting the main window,
// creating the enclosure designer and drawing one curve of each kind, each
// calculation on its own, and repainting the response window's two charts
// (five curves of 400 points over four) against repainting the enclosure
// designer's chart with its three curves; the box simulator's five charts
// recomputed and repainted against the same yardstick; and the system
// response window recomputing and repainting its three charts for two
// measured ways of 1,000 points each.
#include "app/windowset.h"
#include "boxsize/boxdimensions.h"
#include "crossover/compensation.h"
#include "crossover/kovra2window.h"
#include "enclosure/bandpassbox.h"
#include "enclosure/closedbox.h"
#include "enclosure/kaiutinboxwindow.h"
#include "enclosure/reflexbox.h"
#include "enclosure/responsechart.h"
#include "formulas/active/aktiiviset.h"
#include "formulas/passive/passiiviset.h"
#include "response/responsecurves.h"
#include "response/vastewindow.h"
#include "simulation/simulation.h"
#include "simulation/simulointiwindow.h"
#include "system/jarjestelmawindow.h"
#include "ui/appearance.h"
#include "ui/responseplot.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace {

const QLocale locale(QLocale::English, QLocale::UnitedStates);

void setText(QWidget *window, const char *name, const char *text)
{
    window->findChild<QLineEdit *>(QLatin1String(name))->setText(QLatin1String(text));
}

void press(QWidget *window, const char *name)
{
    window->findChild<QPushButton *>(QLatin1String(name))->click();
}

// The enclosure designer's three calculations with their curves.
void drawThreeCurves(QWidget *box)
{
    for (const char *prefix : {"S", "R", "b"}) {
        setText(box, (QByteArray(prefix) + "vasarvo").constData(), "60");
        setText(box, (QByteArray(prefix) + "qtsarvo").constData(), "0.35");
        setText(box, (QByteArray(prefix) + "fsarvo").constData(), "30");
    }
    setText(box, "Rdvarvo", "5");
    setText(box, "bdvarvo", "5");
    setText(box, "fl", "40");
    press(box, "Suljettu");
    press(box, "Refleksi");
    press(box, "bandpas");
}

// The main window with a passive Butterworth 12 dB low-pass at 3000 Hz into
// 8 ohms, the example driver and both compensation networks computed.
void computeCrossoverWithDriver(QWidget *main)
{
    setText(main, "jakotaajuus", "3000");
    setText(main, "kond", "8");
    main->findChild<QAbstractButton *>(QStringLiteral("Option5"))->click();
    for (const auto &[box, text] : {std::pair{"resarja", "6"},
                                    {"fsarja", "30"},
                                    {"qessarja", "0.4"},
                                    {"qmssarja", "4"},
                                    {"re", "6"},
                                    {"le", "0.5"}})
        setText(main, box, text);
    press(main, "laskesarja");
    press(main, "lasketasaus");
    press(main, "laske");
}

// Paints a widget, frame and all, into an image of its size, as a repaint
// of it on screen does.
void repaint(QWidget *widget, QImage &image)
{
    QPainter painter(&image);
    widget->render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground);
}

} // namespace

class BenchKovra : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        applyAppearance(*qApp);
        QApplication::setQuitOnLastWindowClosed(false);
        QLocale::setDefault(locale);
    }

    void mainWindowCreateAndPaint()
    {
        QBENCHMARK
        {
            WindowSet windows;
            windows.start()->grab();
        }
    }

    void enclosureDesignerWithThreeCurves()
    {
        WindowSet windows;
        windows.start();
        QBENCHMARK
        {
            KaiutinboxWindow *box = windows.showKaiutinbox();
            drawThreeCurves(box);
            box->grab();
            box->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    // Both charts of the response window, five curves over four.
    void responseChartsRepaint()
    {
        WindowSet windows;
        computeCrossoverWithDriver(windows.start());
        VasteWindow *vaste = windows.showVaste();
        const auto plots = vaste->findChildren<ResponsePlot *>();
        QCOMPARE(plots.size(), 2);
        QCOMPARE(plots[0]->lines().size() + plots[1]->lines().size(), 9);
        QCOMPARE(vaste->curves().frequencies.size(), 400);
        QImage image(plots[0]->size(), QImage::Format_ARGB32_Premultiplied);
        QBENCHMARK
        {
            for (ResponsePlot *plot : plots)
                repaint(plot, image);
        }
    }

    // The box simulator's "&Laske" on a vented box: the five charts of 400
    // points recomputed (with the values and the verdict) and repainted.
    void simulationRecomputeAndRepaint()
    {
        WindowSet windows;
        windows.start();
        SimulointiWindow *window = windows.showSimulointi();
        for (const auto &[box, text] : {std::pair{"vas", "60"},
                                        {"fs", "30"},
                                        {"qes", "0.4"},
                                        {"qms", "4"},
                                        {"re", "6"},
                                        {"le", "0.5"},
                                        {"sd", "220"},
                                        {"xmax", "5"},
                                        {"vb", "40"},
                                        {"fb", "30"},
                                        {"dv", "5"}})
            setText(window, box, text);
        window->findChild<QComboBox *>(QStringLiteral("tyyppi"))->setCurrentIndex(1);
        press(window, "laske");
        const auto plots = window->findChildren<ResponsePlot *>();
        QCOMPARE(plots.size(), 5);
        for (const ResponsePlot *plot : plots)
            QCOMPARE(plot->lines().value(0).values.size(), 400);
        QImage image(plots[0]->size(), QImage::Format_ARGB32_Premultiplied);
        QBENCHMARK
        {
            press(window, "laske");
            for (ResponsePlot *plot : plots)
                repaint(plot, image);
        }
    }

    // The five curves alone, without the verdict and the painting.
    void simulationCurves()
    {
        Simulation::Texts t;
        t.vas = "60", t.fs = "30", t.qes = "0.4", t.qms = "4", t.re = "6", t.le = "0.5";
        t.sd = "220", t.type = BoxModel::BoxType::Vented, t.vb = "40", t.fb = "30", t.ql = "7";
        t.dv = "5", t.putket = "1", t.kpl = "1", t.teho = "1", t.taajuus = "50";
        const BoxModel::Inputs inputs = Simulation::read(t, locale).inputs;
        QBENCHMARK
        {
            Simulation::curves(inputs);
        }
    }

    // The yardstick: the enclosure designer's chart with its three curves.
    void enclosureChartRepaint()
    {
        WindowSet windows;
        windows.start();
        KaiutinboxWindow *box = windows.showKaiutinbox();
        drawThreeCurves(box);
        auto *chart = box->findChild<ResponseChart *>();
        QImage image(chart->size(), QImage::Format_ARGB32_Premultiplied);
        QBENCHMARK
        {
            repaint(chart, image);
        }
    }

    // The system response window: two measured ways, a response and an
    // impedance file of 1,000 points each, behind the main window's
    // crossover; one press of Laske recomputes both ways, the sum and the
    // impedance from the loaded points (a file is read again only when its
    // box changes), and all three charts repaint. Target: under 20 ms.
    void systemResponseRecomputeAndRepaint()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const auto writeFile = [&](const char *name, double base, double slope) {
            QFile file(dir.filePath(QLatin1String(name)));
            if (!file.open(QIODevice::WriteOnly))
                return QString();
            QByteArray text = "* 1000 rivia\n";
            for (int i = 0; i < 1000; ++i) {
                const double f = 10.0 * std::pow(2000.0, i / 999.0);
                text += QByteArray::number(f, 'f', 3) + ' '
                        + QByteArray::number(base + slope * std::log10(f / 1000.0)
                                                 + std::sin(i * 0.1),
                                             'f', 3)
                        + ' ' + QByteArray::number(-30.0 * std::log10(f / 10.0), 'f', 2) + '\n';
            }
            file.write(text);
            return file.fileName();
        };
        WindowSet windows;
        computeCrossoverWithDriver(windows.start());
        JarjestelmaWindow *window = windows.showJarjestelma();
        const char *files[4][2] = {{"bassofrd", "b.frd"},
                                   {"bassozma", "b.zma"},
                                   {"diskanttifrd", "d.frd"},
                                   {"diskanttizma", "d.zma"}};
        for (int i = 0; i < 4; ++i) {
            const bool zma = i % 2 == 1;
            const QString path = writeFile(files[i][1], zma ? 8.0 : 88.0, zma ? 1.0 : -2.0);
            window->findChild<QLineEdit *>(QLatin1String(files[i][0]))->setText(path);
        }
        press(window, "laske");
        for (int way = 0; way < 2; ++way) {
            for (Measurement::Kind kind :
                 {Measurement::Kind::Response, Measurement::Kind::Impedance}) {
                QVERIFY(window->measurement(way, kind));
                QCOMPARE(window->measurement(way, kind)->frequencies.size(), 1000);
            }
        }
        const auto plots = window->findChildren<ResponsePlot *>();
        QCOMPARE(plots.size(), 3);
        // Both ways and the sum; both ways' and the impedance's phase; the
        // impedance.
        QCOMPARE(plots[0]->lines().size() + plots[1]->lines().size() + plots[2]->lines().size(), 7);
        QImage image(plots[0]->size(), QImage::Format_ARGB32_Premultiplied);
        QBENCHMARK
        {
            press(window, "laske");
            for (ResponsePlot *plot : plots)
                repaint(plot, image);
        }
    }

    // Solving every curve of the response window once: what a new result
    // costs before the charts repaint.
    void responseCurves()
    {
        WindowSet windows;
        Kovra2Window *main = windows.start();
        computeCrossoverWithDriver(main);
        const Design::Ways design = main->responseDesign();
        QBENCHMARK
        {
            Response::compute(design, locale);
        }
    }

    void passiveFormula()
    {
        QBENCHMARK
        {
            Passiiviset::linkwitzRiley24Ali(QStringLiteral("3000"), QStringLiteral("8"), locale);
        }
    }

    void activeFormula()
    {
        QBENCHMARK
        {
            Aktiiviset::bessel24Yli(QStringLiteral("100"), QStringLiteral("1"), 1000000, locale);
        }
    }

    void compensation()
    {
        QBENCHMARK
        {
            Compensation::seriesResonance(QStringLiteral("6"), QStringLiteral("30"),
                                          QStringLiteral("0.4"), QStringLiteral("4"), locale);
            Compensation::impedanceEqualisation(QStringLiteral("6"), QStringLiteral("0.5"), locale);
        }
    }

    void closedBox()
    {
        QBENCHMARK
        {
            ClosedBox::calculate({"60", "0.35", "30", "0.707"}, locale);
        }
    }

    void reflexBox()
    {
        QBENCHMARK
        {
            ReflexBox::calculate({"60", "0.35", "30", "5"}, locale);
        }
    }

    void bandpassBox()
    {
        QBENCHMARK
        {
            BandpassBox::calculate({"60", "0.35", "30", "40", "5", "0.7"}, locale);
        }
    }

    void boxDimensions()
    {
        QBENCHMARK
        {
            BoxDimensions::compute({QString(), "50", "30", "40"}, QStringLiteral("18"), locale);
        }
    }
};

QTEST_MAIN(BenchKovra)
#include "bench_kovra.moc"
