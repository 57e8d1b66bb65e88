// In-process benchmarks: creating and first-painting the main window,
// creating the enclosure designer and drawing one curve of each kind, and
// each calculation on its own.
#include "app/windowset.h"
#include "boxsize/boxdimensions.h"
#include "crossover/compensation.h"
#include "crossover/kovra2window.h"
#include "enclosure/bandpassbox.h"
#include "enclosure/closedbox.h"
#include "enclosure/kaiutinboxwindow.h"
#include "enclosure/reflexbox.h"
#include "formulas/active/aktiiviset.h"
#include "formulas/passive/passiiviset.h"
#include "ui/appearance.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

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
        QBENCHMARK {
            WindowSet windows;
            windows.start()->grab();
        }
    }

    void enclosureDesignerWithThreeCurves()
    {
        WindowSet windows;
        windows.start();
        QBENCHMARK {
            KaiutinboxWindow *box = windows.showKaiutinbox();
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
            box->grab();
            box->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    void passiveFormula()
    {
        QBENCHMARK {
            Passiiviset::linkwitzRiley24Ali(QStringLiteral("3000"), QStringLiteral("8"), locale);
        }
    }

    void activeFormula()
    {
        QBENCHMARK {
            Aktiiviset::bessel24Yli(QStringLiteral("100"), QStringLiteral("1"), 1000000, locale);
        }
    }

    void compensation()
    {
        QBENCHMARK {
            Compensation::seriesResonance(QStringLiteral("6"), QStringLiteral("30"),
                                          QStringLiteral("0.4"), QStringLiteral("4"), locale);
            Compensation::impedanceEqualisation(QStringLiteral("6"), QStringLiteral("0.5"), locale);
        }
    }

    void closedBox()
    {
        QBENCHMARK {
            ClosedBox::calculate({"60", "0.35", "30", "0.707"}, locale);
        }
    }

    void reflexBox()
    {
        QBENCHMARK {
            ReflexBox::calculate({"60", "0.35", "30", "5"}, locale);
        }
    }

    void bandpassBox()
    {
        QBENCHMARK {
            BandpassBox::calculate({"60", "0.35", "30", "40", "5", "0.7"}, locale);
        }
    }

    void boxDimensions()
    {
        QBENCHMARK {
            BoxDimensions::compute({QString(), "50", "30", "40"}, QStringLiteral("18"), locale);
        }
    }
};

QTEST_MAIN(BenchKovra)
#include "bench_kovra.moc"
