// SPDX-License-Identifier: GPL-3.0-or-later
#include "crossover/picturefile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

// Picture files are looked for in the working folder, then in the
// program's folder (where an installed program's files lie), and the
// embedded drawing is the last resort.
class TestPictureFile : public QObject
{
    Q_OBJECT

private slots:
    void folders();
    void lookup_data();
    void lookup();
};

// Points the working folder at a fresh temporary folder so the first entry has a known value, and
// expects exactly two entries in order: that folder, then the program's folder.
void TestPictureFile::folders()
{
    const QString previous = QDir::currentPath();
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QDir::setCurrent(dir.path());
    const QStringList folders = PictureFile::folders();
    // The old working folder is restored before the comparison, because a failing QCOMPARE returns
    // at once and would otherwise leave the process in a folder that is deleted when dir goes out
    // of scope.
    QDir::setCurrent(previous);
    QCOMPARE(folders, (QStringList{QDir(dir.path()).absolutePath(),
                                   QCoreApplication::applicationDirPath()}));
}

// In each column, an empty text means no kuva.gif, a colour name means a PNG of that colour,
// "garbage" means undecodable bytes, and "pipe" means a named pipe. The shown column holds the
// colour expected at pixel (1,1).
void TestPictureFile::lookup_data()
{
    // What lies in the working folder and in the program's folder.
    QTest::addColumn<QString>("working");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QColor>("shown");

    // White is the colour lookup() fills its fallback with, so this row expects the fallback when
    // neither folder gives a picture.
    const QColor embedded(Qt::white);
    QTest::newRow("working folder first") << "red"
                                          << "blue" << QColor(Qt::red);
    QTest::newRow("program folder next") << ""
                                         << "blue" << QColor(Qt::blue);
    QTest::newRow("unreadable passed over") << "garbage"
                                            << "blue" << QColor(Qt::blue);
#ifdef Q_OS_UNIX
    // Opening a FIFO for reading blocks until a writer appears, so this row hangs rather than
    // fails if the lookup tries to read it.
    QTest::newRow("pipe passed over") << "pipe"
                                      << "blue" << QColor(Qt::blue);
#endif
    QTest::newRow("embedded last") << "garbage"
                                   << "" << embedded;
}

// The folders are handed to loadFrom explicitly, working before program, so the working folder
// never has to change here.
void TestPictureFile::lookup()
{
    QFETCH(QString, working);
    QFETCH(QString, program);
    QFETCH(QColor, shown);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QStringList folders{dir.filePath(QStringLiteral("working")),
                              dir.filePath(QStringLiteral("program"))};
    const QStringList contents{working, program};
    // Both folders are created before the empty check, so an empty row still leaves an existing
    // folder that lacks the file.
    for (int i = 0; i < 2; ++i) {
        QVERIFY(QDir().mkpath(folders.at(i)));
        const QString path = QDir(folders.at(i)).filePath(QStringLiteral("kuva.gif"));
        if (contents.at(i).isEmpty())
            continue;
        if (contents.at(i) == QLatin1String("pipe")) {
#ifdef Q_OS_UNIX
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
#endif
            continue;
        }
        // The text begins with a GIF signature, so the file looks like a GIF by its header but
        // cannot be decoded.
        QByteArray bytes("GIF89a but not really");
        // For a colour name the file is a PNG behind a .gif name, so the expected colour comes
        // back only if the picture is decoded by its content and not by its suffix.
        if (contents.at(i) != QLatin1String("garbage")) {
            QImage image(4, 3, QImage::Format_RGB32);
            image.fill(QColor(contents.at(i)));
            QBuffer buffer(&bytes);
            bytes.clear();
            buffer.open(QIODevice::WriteOnly);
            // PNG is lossless, so the fill colour reads back exactly and QColor equality holds.
            QVERIFY(image.save(&buffer, "PNG"));
        }
        // The QFile closes at the end of each pass, so the bytes are on disk before loadFrom runs.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // The fallback is 2x2 and the written pictures are 4x3, so pixel (1,1) exists whichever image
    // comes back.
    QImage fallback(2, 2, QImage::Format_RGB32);
    fallback.fill(Qt::white);
    const QImage image = PictureFile::loadFrom(folders, QStringLiteral("kuva.gif"), fallback);
    QCOMPARE(image.pixelColor(1, 1), shown);
}

QTEST_GUILESS_MAIN(TestPictureFile)
#include "test_picturefile.moc"
