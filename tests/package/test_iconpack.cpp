// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows icon file packed from the drawn icon sizes: every size comes
// back from it unchanged, and a picture unfit for an icon stops the packing
// without leaving a file behind.
#include "images/pictures.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class TestIconPack : public QObject
{
    Q_OBJECT

private slots:
    void everySizeComesBack();
    void unfitPictureStops_data();
    void unfitPictureStops();

private:
    static int pack(const QString &ico, const QStringList &pngs);
};

int TestIconPack::pack(const QString &ico, const QStringList &pngs)
{
    QProcess tool;
    // The output path goes first, then the PNGs in the order the icon file should hold them.
    tool.start(QStringLiteral(KOVRA_ICON_PACK), QStringList{ico} + pngs);
    // A run that exceeds 30 seconds or crashes gives -1, so it fails both the callers' success
    // check (0) and their refusal check (greater than 0).
    if (!tool.waitForFinished(30000))
        return -1;
    return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
}

void TestIconPack::everySizeComesBack()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QStringList pngs;
    for (int size : Pictures::iconSizes()) {
        pngs << dir.filePath(QStringLiteral("kovra-%1.png").arg(size));
        QVERIFY(Pictures::iconImage(size).save(pngs.last()));
    }
    const QString ico = dir.filePath(QStringLiteral("kovra.ico"));
    QCOMPARE(pack(ico, pngs), 0);

    // The images are read one after another, so the tool must have kept the iconSizes order for
    // each size to match.
    QImageReader reader(ico, "ico");
    QVERIFY2(reader.canRead(), qPrintable(reader.errorString()));
    QCOMPARE(reader.imageCount(), Pictures::iconSizes().size());
    for (int size : Pictures::iconSizes()) {
        const QImage read = reader.read();
        QVERIFY2(!read.isNull(), qPrintable(reader.errorString()));
        QCOMPARE(read.size(), QSize(size, size));
        // Both sides are brought to ARGB32 so that a format chosen by the reader cannot fail
        // pixels that are equal.
        QCOMPARE(read.convertToFormat(QImage::Format_ARGB32),
                 Pictures::iconImage(size).convertToFormat(QImage::Format_ARGB32));
        reader.jumpToNextImage();
    }
}

void TestIconPack::unfitPictureStops_data()
{
    // A row with bytes writes them as is; an empty row saves a white picture of the given size
    // instead.
    QTest::addColumn<QByteArray>("content"); // empty: a picture of the given size
    QTest::addColumn<QSize>("size");

    QTest::newRow("not square") << QByteArray() << QSize(32, 16);
    QTest::newRow("larger than 256") << QByteArray() << QSize(512, 512);
    QTest::newRow("not a PNG") << QByteArray("GIF89a") << QSize();
    QTest::newRow("cut short") << QByteArray("\x89PNG\r\n\x1a\n", 8) << QSize();
}

void TestIconPack::unfitPictureStops()
{
    QFETCH(QByteArray, content);
    QFETCH(QSize, size);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString good = dir.filePath(QStringLiteral("good.png"));
    // A good picture is passed before the bad one, so the refusal has to happen even after a fit
    // picture was accepted.
    QVERIFY(Pictures::iconImage(16).save(good));
    const QString bad = dir.filePath(QStringLiteral("bad.png"));
    if (content.isEmpty()) {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::white);
        QVERIFY(picture.save(bad, "PNG"));
    } else {
        QFile file(bad);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    const QString ico = dir.filePath(QStringLiteral("kovra.ico"));
    QVERIFY(pack(ico, {good, bad}) > 0);
    // A path that does not exist must also make the tool refuse.
    QVERIFY(pack(ico, {good, dir.filePath(QStringLiteral("missing.png"))}) > 0);
    // Neither refusal may leave kovra.ico behind, and nothing else may be created: only the two
    // input pictures remain.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({"bad.png", "good.png"}));
}

QTEST_MAIN(TestIconPack)
#include "test_iconpack.moc"
