// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/kovratieto.h"
#include "app/windowset.h"
#include "crossover/kovra2window.h"
#include "enclosure/kaiutinboxwindow.h"
#include "images/pictures.h"
#include "support/formtest.h"
#include "ui/appearance.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

// The windows on a screen of device pixel ratio 2: every picture is shown
// drawn at twice the pixels, and a picture file's "@2x" variant is read where
// it lies beside the file.
class TestHiDpi : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void picturesAtTwiceThePixels();
    void pictureFileVariants_data();
    void pictureFileVariants();
};

namespace {

QImage shown(const QWidget *window, const char *name)
{
    const auto *label = FormTest::child<QLabel>(window, QLatin1String(name));
    return label ? label->pixmap().toImage().convertToFormat(QImage::Format_RGB32) : QImage();
}

QImage rgb(const QImage &image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

void TestHiDpi::initTestCase()
{
    applyAppearance(*qApp);
    QApplication::setQuitOnLastWindowClosed(false);
}

void TestHiDpi::picturesAtTwiceThePixels()
{
    WindowSet windows;
    Kovra2Window *main = windows.start();
    QVERIFY(QTest::qWaitForWindowExposed(main));
    QCOMPARE(main->devicePixelRatioF(), 2.0);
    KaiutinboxWindow *box = windows.showKaiutinbox();
    KovratietoDialog *about = windows.showKovratieto();
    QVERIFY(QTest::qWaitForWindowExposed(about));

    const struct {
        const QWidget *window;
        const char *name;
        QImage picture;
    } pictures[] = {
        {main, "Image1", Pictures::buttonMitoitus(2.0)},
        {box, "Image1", Pictures::buttonKotelo(2.0)},
        {box, "Image2", Pictures::buttonParametrit(2.0)},
        {about, "picIcon", Pictures::logo(2.0)},
    };
    for (const auto &p : pictures) {
        const QImage image = shown(p.window, p.name);
        QCOMPARE(image.devicePixelRatio(), 2.0);
        QCOMPARE(image, rgb(p.picture));
    }
    // The layout is that of 1x: the About logo's box keeps its size.
    QCOMPARE(FormTest::child<QLabel>(about, QStringLiteral("picIcon"))->size(), QSize(198, 88));

    // A circuit chosen by the options is drawn at twice the pixels.
    QVERIFY(FormTest::press(main, QStringLiteral("akt")));
    QCOMPARE(shown(main, "suodin"),
             rgb(Pictures::circuit(Pictures::Method::Active, 6, Pictures::Side::LowPass, 2.0)));
}

void TestHiDpi::pictureFileVariants_data()
{
    QTest::addColumn<QStringList>("files"); // copied from the build folder
    QTest::addColumn<double>("ratio");      // of the picture shown
    QTest::addColumn<bool>("fromFile");
    QTest::newRow("both") << QStringList{"pas6dbali.gif", "pas6dbali@2x.gif", "sarjaresonanssi.gif",
                                         "sarjaresonanssi@2x.gif"}
                          << 2.0 << true;
    QTest::newRow("1x only") << QStringList{"pas6dbali.gif", "sarjaresonanssi.gif"} << 1.0 << true;
    QTest::newRow("@2x without 1x")
        << QStringList{"pas6dbali@2x.gif", "sarjaresonanssi@2x.gif"} << 2.0 << false;
}

void TestHiDpi::pictureFileVariants()
{
    QFETCH(QStringList, files);
    QFETCH(double, ratio);
    QFETCH(bool, fromFile);
    QTemporaryDir dir;
    for (const QString &file : files)
        QVERIFY(QFile::copy(file, dir.filePath(file)));
    // Marked so that a picture from a file tells itself from the drawing.
    for (const QString &file : files) {
        QImage image(dir.filePath(file));
        image.setPixel(0, 0, qRgb(255, 0, 0));
        QVERIFY(image.save(dir.filePath(file), "GIF") || image.save(dir.filePath(file), "PNG"));
    }
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    WindowSet windows;
    Kovra2Window *main = windows.start();
    QVERIFY(FormTest::press(main, QStringLiteral("kuva1")));
    QDir::setCurrent(previous);

    const QImage image = shown(main, "suodin");
    QCOMPARE(image.devicePixelRatio(), ratio);
    QCOMPARE(image.size(), Pictures::seriesResonance().size() * ratio);
    QCOMPARE(image.pixel(0, 0) == qRgb(255, 0, 0), fromFile);
}

int main(int argc, char *argv[])
{
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestHiDpi test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_hidpi.moc"
