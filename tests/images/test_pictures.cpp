// SPDX-License-Identifier: GPL-3.0-or-later
#include "images/pictures.h"
#include "images/schematic.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSet>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace Pictures;

namespace {

const QRgb ground = Schematic::background().rgb();

bool isBlack(QRgb c)
{
    return qRed(c) < 64 && qGreen(c) < 64 && qBlue(c) < 64;
}

// Black lines and lettering on light grey: every pixel lies between black and
// the ground colour, with no tint of its own (anti-aliased edges included).
bool isInk(QRgb c)
{
    const int r = qRed(c), g = qGreen(c), b = qBlue(c);
    return r <= qRed(ground) && g <= qGreen(ground) && b <= qBlue(ground) && qAbs(r - g) <= 8
           && qAbs(g - b) <= 8;
}

int countBlack(const QImage &image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += isBlack(image.pixel(x, y));
    return n;
}

// True when the outermost ring of pixels is untouched ground: nothing of the
// drawing reaches the edge or is cut off by it.
bool clearEdges(const QImage &image)
{
    for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, 0) != ground || image.pixel(x, image.height() - 1) != ground)
            return false;
    for (int y = 0; y < image.height(); ++y)
        if (image.pixel(0, y) != ground || image.pixel(image.width() - 1, y) != ground)
            return false;
    return true;
}

QStringList names(const QVector<Schematic::Element> &elements)
{
    QStringList out;
    for (const Schematic::Element &e : elements)
        out.append(e.name);
    return out;
}

Schematic::Part partOfLetter(QChar c)
{
    return c == QLatin1Char('R')   ? Schematic::Part::Resistor
           : c == QLatin1Char('C') ? Schematic::Part::Capacitor
                                   : Schematic::Part::Inductor;
}

} // namespace

class TestPictures : public QObject
{
    Q_OBJECT

private slots:
    void diagrams_data();
    void diagrams();
    void everySelectionHasItsPicture();
    void crossoverTopology_data();
    void crossoverTopology();
    void compensationTopology();
    void descriptions_data();
    void descriptions();
    void pictureFiles_data();
    void pictureFiles();
    void iconFiles();
    void buttons_data();
    void buttons();
    void icon();
    void logo();
    void twiceThePixels_data();
    void twiceThePixels();
    void iconAtTwiceThePixels();
};

void TestPictures::diagrams_data()
{
    QTest::addColumn<QImage>("image");
    QTest::addColumn<QSize>("size");
    const struct {
        const char *name;
        int w, h;
    } sizes[] = {
        {"picpas6dbali", 82, 72},   {"picpas6dbyli", 73, 76},   {"picpas12dbali", 93, 71},
        {"picpas12dbyli", 93, 78},  {"picpas18dbali", 122, 69}, {"picpas18dbyli", 111, 78},
        {"picpas24dbali", 138, 71}, {"picpas24dbyli", 125, 77}, {"pic6dbali", 207, 64},
        {"pic6dbyli", 199, 68},     {"pic12dbali", 252, 87},    {"pic12dbyli", 239, 90},
        {"pic18dbali", 340, 96},    {"pic18dbyli", 340, 96},    {"pic24dbali", 376, 96},
        {"pic24dbyli", 376, 96},
    };
    for (const auto &s : sizes)
        QTest::newRow(s.name) << circuitByName(QLatin1String(s.name)) << QSize(s.w, s.h);
    // The picture box that shows them is 393 x 97 pixels.
    QTest::newRow("sarjaresonanssi") << seriesResonance() << QSize(112, 94);
    QTest::newRow("inpedanssitasaus") << impedanceEqualisation() << QSize(112, 78);
}

void TestPictures::diagrams()
{
    QFETCH(QImage, image);
    QFETCH(QSize, size);
    QCOMPARE(image.size(), size);
    QVERIFY(clearEdges(image));
    QVERIFY2(countBlack(image) > 150, "too little drawn");
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!isInk(image.pixel(x, y)))
                QFAIL(qPrintable(QStringLiteral("coloured pixel at %1, %2").arg(x).arg(y)));

    // Every name stands clear of the other names and of every line.
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    const Sketch drawing = Schematic::sketch(circuitDescription(name), size.width());
    const QVector<QRect> boxes = drawing.textBoxes();
    const QVector<QPainterPath> lines = drawing.strokes();
    for (int i = 0; i < boxes.size(); ++i) {
        for (int j = i + 1; j < boxes.size(); ++j)
            QVERIFY2(!boxes.at(i).intersects(boxes.at(j)),
                     qPrintable(QStringLiteral("names %1 and %2 touch").arg(i).arg(j)));
        for (const QPainterPath &line : lines)
            QVERIFY2(!line.intersects(QRectF(boxes.at(i))),
                     qPrintable(QStringLiteral("name %1 touches a line").arg(i)));
    }
    QVERIFY(boxes.size() >= circuitDescription(name).stages.size());
}

void TestPictures::everySelectionHasItsPicture()
{
    QSet<QString> seen;
    for (Method method : {Method::Passive, Method::Active}) {
        for (int slope : {6, 12, 18, 24}) {
            for (Side side : {Side::HighPass, Side::LowPass}) {
                const QString name = circuitName(method, slope, side);
                const QImage image = circuit(method, slope, side);
                QVERIFY2(!image.isNull(), qPrintable(name));
                QCOMPARE(image, circuitByName(name));
                seen.insert(name);
            }
        }
    }
    QCOMPARE(seen.size(), 16);
    const QStringList listed = circuitNames();
    QCOMPARE(QSet<QString>(listed.begin(), listed.end()), seen);
    QCOMPARE(circuitName(Method::Passive, 6, Side::LowPass), QStringLiteral("picpas6dbali"));
    QCOMPARE(circuitName(Method::Active, 24, Side::HighPass), QStringLiteral("pic24dbyli"));

    QVERIFY(circuit(Method::Passive, 30, Side::LowPass).isNull());
    QVERIFY(circuitByName(QStringLiteral("picpas6db")).isNull());
    QVERIFY(circuitByName(QStringLiteral("sarjaresonanssi")).isNull());
    QVERIFY(circuitByName(QString()).isNull());
}

void TestPictures::crossoverTopology_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("passive");
    QTest::addColumn<int>("order");
    QTest::addColumn<bool>("lowPass");
    for (const QString &name : circuitNames()) {
        const bool passive = name.startsWith(QLatin1String("picpas"));
        const int order = name.mid(passive ? 6 : 3).section(QLatin1String("db"), 0, 0).toInt() / 6;
        QTest::newRow(qPrintable(name))
            << name << passive << order << name.endsWith(QLatin1String("ali"));
    }
}

// Checked against the rules the circuits follow rather than a copy of their
// descriptions: the names must be those of the result texts.
void TestPictures::crossoverTopology()
{
    QFETCH(QString, name);
    QFETCH(bool, passive);
    QFETCH(int, order);
    QFETCH(bool, lowPass);
    const Schematic::Circuit c = circuitDescription(name);
    QCOMPARE(c.style, passive ? Schematic::Style::Passive : Schematic::Style::Active);

    // Series parts in the signal line, shunt parts across it.
    const QChar seriesLetter = passive ? (lowPass ? 'L' : 'C') : (lowPass ? 'R' : 'C');
    const QChar shuntLetter = passive ? (lowPass ? 'C' : 'L') : (lowPass ? 'C' : 'R');
    QStringList series, shunts;
    QList<Schematic::Target> targets;
    QList<int> opAmpsAfter; // how many parts stand before each op-amp that ends a section
    int parts = 0;
    for (const Schematic::Stage &stage : c.stages) {
        if (stage.isOpAmp) {
            QVERIFY(stage.elements.isEmpty());
            opAmpsAfter.append(parts);
            continue;
        }
        QCOMPARE(stage.elements.size(), 1);
        // Series and shunt elements alternate, starting with a series one.
        QCOMPARE(stage.isShunt, parts++ % 2 == 1);
        const Schematic::Element &e = stage.elements.first();
        QCOMPARE(e.part, partOfLetter(e.name.at(0)));
        if (stage.isShunt) {
            shunts.append(e.name);
            targets.append(stage.target);
        } else {
            series.append(e.name);
        }
    }

    QStringList expectedSeries, expectedShunts;
    if (passive) {
        // L1 C1 L2 C2 along the ladder: series and shunt parts share the numbering.
        for (int k = 0; k < order; ++k)
            (k % 2 == 0 ? expectedSeries : expectedShunts)
                .append(QStringLiteral("%1%2")
                            .arg(k % 2 == 0 ? seriesLetter : shuntLetter)
                            .arg(k / 2 + 1));
        QCOMPARE(c.stages.size(), order);
    } else {
        for (int k = 1; k <= order; ++k) {
            expectedSeries.append(QStringLiteral("%1%2").arg(seriesLetter).arg(k));
            expectedShunts.append(QStringLiteral("%1%2").arg(shuntLetter).arg(k));
        }
        QCOMPARE(parts, 2 * order);
        // Every two-pole section has its own op-amp, and so has the single
        // pole of the third order: loaded by the next section, a section
        // would not give its response. The last op-amp is implied.
        QCOMPARE(opAmpsAfter, order > 2 ? QList<int>{4} : QList<int>{});
        // In each section the shunts go to its output and to ground in turn;
        // the one at the + input goes to ground, the only DC path of that input.
        for (int k = 0; k < order; ++k) {
            const bool lastOfSection = k == order - 1 || k == 1;
            QCOMPARE(targets.at(k), !lastOfSection && k % 2 == 0 ? Schematic::Target::Output
                                                                 : Schematic::Target::Return);
        }
    }
    QCOMPARE(series, expectedSeries);
    QCOMPARE(shunts, expectedShunts);
}

void TestPictures::compensationTopology()
{
    const Schematic::Circuit resonance = circuitDescription(QStringLiteral("sarjaresonanssi"));
    QCOMPARE(resonance.style, Schematic::Style::Passive);
    QCOMPARE(resonance.stages.size(), 1);
    QVERIFY(resonance.stages.first().isShunt);
    QCOMPARE(names(resonance.stages.first().elements),
             QStringList({QStringLiteral("C"), QStringLiteral("L"), QStringLiteral("Rc")}));

    const Schematic::Circuit equalisation = circuitDescription(QStringLiteral("inpedanssitasaus"));
    QCOMPARE(equalisation.stages.size(), 1);
    QVERIFY(equalisation.stages.first().isShunt);
    QCOMPARE(names(equalisation.stages.first().elements),
             QStringList({QStringLiteral("Rc"), QStringLiteral("C")}));
    QCOMPARE(equalisation.stages.first().elements.last().part, Schematic::Part::Capacitor);
}

void TestPictures::descriptions_data()
{
    QTest::addColumn<bool>("active");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("stages"); // 0: rejected
    QTest::newRow("ladder") << false << "L1 C1/ L2" << 3;
    QTest::newRow("branch") << false << "C+L+Rc/" << 1;
    QTest::newRow("to output") << true << "R1 C1^ R2 C2/" << 4;
    QTest::newRow("two sections") << true << "R1 C1^ R2 C2/ > R3 C3/" << 7;
    QTest::newRow("passive op-amp") << false << "L1 > C1/" << 0;
    QTest::newRow("extra blanks") << true << "  R1   C1/ " << 2;
    QTest::newRow("empty") << false << "" << 0;
    QTest::newRow("unknown part") << false << "X1" << 0;
    QTest::newRow("series branch") << false << "L1+C1" << 0;
    QTest::newRow("passive to output") << false << "L1 C1^" << 0;
    QTest::newRow("empty name in branch") << true << "R1+/" << 0;
}

void TestPictures::descriptions()
{
    QFETCH(bool, active);
    QFETCH(QString, text);
    QFETCH(int, stages);
    const Schematic::Circuit c = Schematic::parse(active ? Schematic::Style::Active
                                                         : Schematic::Style::Passive,
                                                  text);
    QCOMPARE(c.stages.size(), stages);
    // A rejected description draws nothing, not half a circuit.
    const QImage image = Schematic::draw(c, QSize(200, 90));
    QCOMPARE(countBlack(image) > 0, stages > 0);
}

void TestPictures::pictureFiles_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QImage>("embedded");
    for (const PictureFile &file : Pictures::pictureFiles())
        QTest::newRow(qPrintable(file.fileName)) << file.fileName << file.image;
    QCOMPARE(Pictures::pictureFiles().size(), 3);
}

// The build writes the files into the build folder, the tests' working folder.
void TestPictures::pictureFiles()
{
    QFETCH(QString, fileName);
    QFETCH(QImage, embedded);
    QImageReader reader(fileName);
    QCOMPARE(reader.format(), QByteArray("gif"));
    const QImage loaded = reader.read();
    QVERIFY2(!loaded.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(loaded.size(), embedded.size());
    QCOMPARE(loaded.convertToFormat(QImage::Format_RGB32),
             embedded.convertToFormat(QImage::Format_RGB32));
#ifdef Q_OS_UNIX
    // Made as any new file is, readable by others unless the umask says no:
    // they are installed and zipped for everyone as they lie here.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    QCOMPARE(bool(QFileInfo(fileName).permissions() & QFileDevice::ReadOther), !(mask & S_IROTH));
#endif
}

void TestPictures::iconFiles()
{
    for (int size : iconSizes()) {
        const QString name = QStringLiteral("icons/kovra-%1.png").arg(size);
        const QImage loaded(name);
        QVERIFY2(!loaded.isNull(), qPrintable(name));
        QCOMPARE(loaded.convertToFormat(QImage::Format_RGB32), iconImage(size));
    }
}

void TestPictures::buttons_data()
{
    QTest::addColumn<QImage>("image");
    QTest::newRow("Mitoitus") << buttonMitoitus();
    QTest::newRow("Kotelo") << buttonKotelo();
    QTest::newRow("Parametrit") << buttonParametrit();
}

void TestPictures::buttons()
{
    QFETCH(QImage, image);
    QCOMPARE(image.size(), QSize(81, 33));
    // Raised face: light top left edge, dark bottom right edge, grey inside.
    QCOMPARE(image.pixel(0, 0), qRgb(255, 255, 255));
    QVERIFY(qGray(image.pixel(80, 32)) < 96);
    QCOMPARE(image.pixel(40, 3), ground);
    // The word: black letters in the right part of the face.
    QVERIFY(countBlack(image.copy(30, 3, 47, 27)) > 40);
}

void TestPictures::icon()
{
    for (int size : iconSizes()) {
        const QImage image = iconImage(size);
        QCOMPARE(image.size(), QSize(size, size));
        QCOMPARE(image.pixel(0, 0), qRgb(255, 255, 255));
        // A coil in the upper half and a capacitor in the lower half.
        QVERIFY(countBlack(image.copy(0, 0, size, size / 2)) >= size);
        QVERIFY(countBlack(image.copy(0, size / 2, size, size / 2)) >= size);
    }
    const QIcon icon = appIcon();
    const QList<QSize> available = icon.availableSizes();
    for (int size : iconSizes()) {
        QVERIFY(available.contains(QSize(size, size)));
        QCOMPARE(
            icon.pixmap(QSize(size, size), 1.0).toImage().convertToFormat(QImage::Format_RGB32),
            iconImage(size).convertToFormat(QImage::Format_RGB32));
    }
    // Between the drawn sizes the next larger drawing is scaled down.
    QCOMPARE(icon.pixmap(QSize(24, 24), 1.0).size(), QSize(24, 24));
}

void TestPictures::logo()
{
    const QImage image = Pictures::logo();
    QCOMPARE(image.size(), QSize(198, 88));
    // A shaded picture, not flat colour.
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    QVERIFY(colours.size() > 500);
}

using Drawing = QImage (*)(qreal);
Q_DECLARE_METATYPE(Drawing)

namespace {

bool isDark(QRgb c)
{
    return qGray(c) < 100;
}

// Any ink at all: a thin curve at 1x may be blended lighter than "dark".
bool isInked(QRgb c)
{
    return qGray(c) < 170;
}

// True when some pixel within `reach` pixels of (x, y) passes `test`.
bool near(const QImage &image, int x, int y, int reach, bool (*test)(QRgb))
{
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            const QPoint p(x + dx, y + dy);
            if (image.rect().contains(p) && test(image.pixel(p)))
                return true;
        }
    }
    return false;
}

} // namespace

void TestPictures::twiceThePixels_data()
{
    QTest::addColumn<Drawing>("drawing");
    QTest::addColumn<bool>("wires"); // a line drawing on the light grey ground
    // A crossover circuit is drawn by the row's name.
    for (const QString &name : circuitNames())
        QTest::newRow(qPrintable(name)) << Drawing(nullptr) << true;
    QTest::newRow("sarjaresonanssi") << Drawing(&seriesResonance) << true;
    QTest::newRow("inpedanssitasaus") << Drawing(&impedanceEqualisation) << true;
    QTest::newRow("Mitoitus") << Drawing(&buttonMitoitus) << false;
    QTest::newRow("Kotelo") << Drawing(&buttonKotelo) << false;
    QTest::newRow("Parametrit") << Drawing(&buttonParametrit) << false;
    QTest::newRow("logo") << Drawing(&Pictures::logo) << false;
}

// At device pixel ratio 2 every picture has twice the pixels each way, the
// same layout (its dark pixels lie within a pixel of the 1x drawing's) and
// lines as sharp as at 1x: a one-pixel wire is two device pixels, with the
// ground right beside it.
void TestPictures::twiceThePixels()
{
    QFETCH(Drawing, drawing);
    QFETCH(bool, wires);
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    const QImage one = drawing ? drawing(1.0) : circuitByName(name, 1.0);
    const QImage two = drawing ? drawing(2.0) : circuitByName(name, 2.0);
    QCOMPARE(one.devicePixelRatio(), 1.0);
    QCOMPARE(two.devicePixelRatio(), 2.0);
    QCOMPARE(two.size(), one.size() * 2);
    QCOMPARE(two.deviceIndependentSize(), QSizeF(one.size()));

    // The tips where coil turns meet come out whole at 2x but are blended
    // away at 1x: a few dark pixels may lie two pixels off, none further.
    int dark = 0;
    int off = 0;
    for (int y = 0; y < two.height(); ++y) {
        for (int x = 0; x < two.width(); ++x) {
            if (!isDark(two.pixel(x, y)))
                continue;
            ++dark;
            off += !near(one, x / 2, y / 2, 1, isInked);
            QVERIFY2(near(one, x / 2, y / 2, 2, isInked),
                     qPrintable(QStringLiteral("2x %1,%2").arg(x).arg(y)));
        }
    }
    QVERIFY(dark > 0);
    QVERIFY2(off * 100 <= dark, qPrintable(QStringLiteral("%1 of %2 off").arg(off).arg(dark)));
    for (int y = 0; y < one.height(); ++y) {
        for (int x = 0; x < one.width(); ++x) {
            if (isDark(one.pixel(x, y)))
                QVERIFY2(near(two, 2 * x, 2 * y, 2, isInked),
                         qPrintable(QStringLiteral("1x %1,%2").arg(x).arg(y)));
        }
    }

    if (!wires) {
        // The raised edge of a button face stays one pixel: two device pixels.
        if (one.size() == QSize(81, 33)) {
            for (int i = 0; i < 2; ++i) {
                QCOMPARE(two.pixel(10, i), qRgb(255, 255, 255));
                QCOMPARE(two.pixel(10, 2 + i), qRgb(0xea, 0xe8, 0xe4));
                QCOMPARE(two.pixel(10, two.height() - 1 - i), qRgb(0x40, 0x40, 0x40));
                QCOMPARE(two.pixel(10, two.height() - 3 - i), qRgb(0x80, 0x80, 0x80));
            }
        }
        return;
    }
    // Horizontal wires: runs of black pixels with ground above and below.
    int checked = 0;
    for (int y = 1; y + 1 < one.height(); ++y) {
        int run = 0;
        for (int x = 0; x < one.width(); ++x) {
            const bool wire = isBlack(one.pixel(x, y)) && one.pixel(x, y - 1) == ground
                              && one.pixel(x, y + 1) == ground;
            run = wire ? run + 1 : 0;
            if (run < 8)
                continue;
            const int mid = x - 4;
            for (int dx = 0; dx < 2; ++dx) {
                QVERIFY(isBlack(two.pixel(2 * mid + dx, 2 * y)));
                QVERIFY(isBlack(two.pixel(2 * mid + dx, 2 * y + 1)));
                QCOMPARE(two.pixel(2 * mid + dx, 2 * y - 1), ground);
                QCOMPARE(two.pixel(2 * mid + dx, 2 * y + 2), ground);
            }
            ++checked;
        }
    }
    QVERIFY(checked > 0);
}

// The window icon is drawn for the device pixels asked for: 16 pixels at
// ratio 2 are the 32-pixel drawing, the same motif in the same place.
void TestPictures::iconAtTwiceThePixels()
{
    const QPixmap pixmap = appIcon().pixmap(QSize(16, 16), 2.0);
    QCOMPARE(pixmap.devicePixelRatio(), 2.0);
    QCOMPARE(pixmap.size(), QSize(32, 32));
    QImage two = pixmap.toImage().convertToFormat(QImage::Format_RGB32);
    two.setDevicePixelRatio(1.0);
    QCOMPARE(two, iconImage(32));
    const QImage one = iconImage(16);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (isDark(two.pixel(x, y)))
                QVERIFY2(near(one, x / 2, y / 2, 1, isInked),
                         qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
}

QTEST_MAIN(TestPictures)
#include "test_pictures.moc"
