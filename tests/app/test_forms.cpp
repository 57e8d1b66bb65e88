// SPDX-License-Identifier: GPL-3.0-or-later
// The forms as drawn: frames whose captions sit on their top line with no
// control over a line or a caption, and result texts whose every line fits
// its label, in every window and in both decimal styles.
#include "app/kovratieto.h"
#include "app/windowset.h"
#include "boxsize/laatikkowindow.h"
#include "crossover/compensation.h"
#include "crossover/kovra2window.h"
#include "driver/parametritwindow.h"
#include "enclosure/bandpassbox.h"
#include "enclosure/closedbox.h"
#include "enclosure/kaiutinboxwindow.h"
#include "enclosure/reflexbox.h"
#include "formulas/selectiontable.h"
#include "support/formtest.h"
#include "ui/appearance.h"
#include "ui/formstyle.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>
#include <memory>

namespace {

using Selection = SelectionTable::Selection;
using SelectionTable::FilterType;

// The rectangle of a control in the coordinates of a frame.
QRect inFrame(const QWidget *control, const QGroupBox *frame)
{
    // Both positions are mapped into the shared top-level window and subtracted, so this works for
    // controls that are not the frame's children: a control at (50,40) and a frame at (10,10) in
    // the window give (40,30).
    const QWidget *window = frame->window();
    return QRect(control->mapTo(window, QPoint(0, 0)) - frame->mapTo(window, QPoint(0, 0)),
                 control->size());
}

// The four two-pixel bands a frame's etched lines are drawn in.
QList<QPair<QString, QRect>> lineBands(const QRect &lines)
{
    // The bottom and right bands start one pixel before the last row or column, so that they end
    // on lines.bottom() and lines.right(); with lines.bottom() at 69 the bottom band covers rows
    // 68 and 69.
    return {{QStringLiteral("top line"), QRect(lines.left(), lines.top(), lines.width(), 2)},
            {QStringLiteral("bottom line"),
             QRect(lines.left(), lines.bottom() - 1, lines.width(), 2)},
            {QStringLiteral("left line"), QRect(lines.left(), lines.top(), 2, lines.height())},
            {QStringLiteral("right line"),
             QRect(lines.right() - 1, lines.top(), 2, lines.height())}};
}

// The controls that could cover a frame: its own children and the controls
// placed on the frame's containers, which lie over the frame where they
// overlap it.
QList<QWidget *> controlsNear(const QGroupBox *frame)
{
    // Every descendant of the window is checked, not just the frame's siblings, so controls in
    // other containers count too.
    QList<QWidget *> near;
    const QWidget *window = frame->window();
    for (QWidget *w : window->findChildren<QWidget *>()) {
        // Skipped: the frame itself, widgets in another top-level window, widgets hidden in this
        // one, and the frame's ancestors, which contain it by design.
        if (w == frame || w->window() != window || !w->isVisibleTo(window)
            || w->isAncestorOf(frame))
            continue;
        QWidget *parent = w->parentWidget();
        // Kept: direct children of the frame, and widgets whose parent is an ancestor of the frame
        // but which are not inside the frame, that is, siblings of the frame or of one of its
        // containers; deeper descendants of the frame's own containers are skipped.
        if (parent == frame || (parent->isAncestorOf(frame) && !frame->isAncestorOf(w)))
            near << w;
    }
    return near;
}

// Every number written after "=" or ":" widened to five digits before the
// decimal separator and `decimals` after it, the sign kept.
QString widened(const QString &text, const QLocale &locale, const QString &decimals)
{
    // Matches "=" or ":" with an optional space, an optional minus sign, then digits with an
    // optional part after either "." or ",". The replacement keeps the separator and the sign;
    // with decimals "67" in the US locale, "C1: 6.63 uF" becomes "C1: 12345.67 uF". Numbers not
    // right after "=" or ":" are left alone.
    static const QRegularExpression value(QStringLiteral("([=:] ?)(-?)\\d+(?:[.,]\\d+)?"));
    QString wide = text;
    wide.replace(value, QStringLiteral("\\1\\2") + QStringLiteral("12345") + locale.decimalPoint()
                            + decimals);
    return wide;
}

// Writes a decimal number with the locale's separator, so "0.35" becomes "0,35" in the Finnish
// locale.
QString typed(const char *text, const QLocale &locale)
{
    return QString::fromLatin1(text).replace(QLatin1Char('.'), locale.decimalPoint());
}

} // namespace

class TestForms : public QObject
{
    Q_OBJECT

private slots:
    // Every form is shown once here and kept for the whole run; the slots find them by object
    // name.
    void initTestCase();
    void cleanupTestCase();

    void frameDrawsCaptionOnItsLine();
    void framesAreClear_data();
    void framesAreClear();
    void resultLinesFit_data();
    void resultLinesFit();
    void refusalsFit_data();
    void refusalsFit();

private:
    // Finds a top-level window by its object name, or returns null, which the callers check.
    QWidget *window(const QString &name) const;

    // Created only after the appearance is applied, and destroyed in cleanupTestCase while the
    // application still exists.
    std::unique_ptr<WindowSet> m_windows;
};

void TestForms::initTestCase()
{
    // Quitting on the last closed window is turned off, so closing a window cannot end the test
    // run.
    applyAppearance(*qApp);
    QApplication::setQuitOnLastWindowClosed(false);
    m_windows = std::make_unique<WindowSet>();
    for (const QString &name : WindowSet::formNames())
        m_windows->show(name);
    // Pending events are handled so layouts and sizes are settled before any geometry is measured.
    QApplication::processEvents();
}

void TestForms::cleanupTestCase()
{
    m_windows.reset();
}

QWidget *TestForms::window(const QString &name) const
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == name)
            return w;
    }
    return nullptr;
}

// The top line runs through the caption, open under it, and the caption's
// letters stay inside the place the frame keeps for them.
void TestForms::frameDrawsCaptionOnItsLine()
{
    // A frame on its own in a host widget; grab renders it into an image whose pixels are then
    // read.
    QWidget host;
    host.resize(200, 100);
    auto *frame = new QGroupBox(QStringLiteral("Suljettu kotelo"), &host);
    frame->setGeometry(10, 10, 160, 70);
    QImage image = frame->grab().toImage();
    // The caption rectangle and the rectangle of the etched lines, both in the frame's
    // coordinates.
    const FormStyle::FrameGeometry g = FormStyle::frameGeometry(frame);
    const QRgb dark = frame->palette().color(QPalette::Dark).rgb();
    // The frame's empty middle gives the background colour.
    const QRgb background = image.pixel(frame->width() / 2, frame->height() / 2);

    // The top line's row lies strictly between the caption's top and bottom.
    QVERIFY2(g.caption.top() < g.lines.top() && g.lines.top() < g.caption.bottom(),
             "the top line runs through the caption");
    const int line = g.lines.top();
    // Around the caption there is a gap: at least one pixel of background on the left and two on
    // the right, with the line dark again four pixels out on each side.
    QCOMPARE(image.pixel(g.caption.left() - 4, line), dark);
    QCOMPARE(image.pixel(g.caption.left() - 1, line), background);
    QCOMPARE(image.pixel(g.caption.right() + 2, line), background);
    QCOMPARE(image.pixel(g.caption.right() + 4, line), dark);
    // Every seventh pixel of the left line, from the top line down, and of the bottom line must be
    // dark.
    for (int y = line; y < frame->height() - 1; y += 7)
        QCOMPARE(image.pixel(0, y), dark);
    for (int x = 0; x < frame->width() - 1; x += 7)
        QCOMPARE(image.pixel(x, frame->height() - 2), dark);

    // The letters: everything drawn above the line or inside the gap.
    QRect ink;
    // Only the top half is scanned, two columns in from each side to leave the left and right
    // lines out; the top line's two rows count only inside the caption's gap, with the same
    // two-pixel margin as above.
    for (int y = 0; y < frame->height() / 2; ++y) {
        for (int x = 2; x < frame->width() - 2; ++x) {
            const bool onLine = (y == line || y == line + 1)
                                && (x < g.caption.left() - 2 || x > g.caption.right() + 2);
            if (!onLine && image.pixel(x, y) != background)
                ink |= QRect(x, y, 1, 1);
        }
    }
    // The ink must be wider than half the caption, so letters were actually drawn.
    QVERIFY(ink.width() > g.caption.width() / 2);
    // No letter pixel lies outside the caption rectangle; the failure message gives the ink's
    // bounding box.
    QVERIFY2(g.caption.contains(ink), qPrintable(QStringLiteral("ink %1,%2 %3x%4")
                                                     .arg(ink.x())
                                                     .arg(ink.y())
                                                     .arg(ink.width())
                                                     .arg(ink.height())));
}

void TestForms::framesAreClear_data()
{
    QTest::addColumn<QString>("window");
    for (const QString &name : WindowSet::formNames())
        QTest::newRow(qPrintable(name)) << name;
}

// No control lies over a frame's lines or its caption, and every caption
// fits its frame whole, between the frame's left and right lines.
void TestForms::framesAreClear()
{
    // Checks every frame of the named window against the controls that could cover it.
    QFETCH(QString, window);
    QWidget *w = this->window(window);
    QVERIFY(w);
    for (const QGroupBox *frame : w->findChildren<QGroupBox *>()) {
        const QString where = window + QLatin1Char('.') + frame->objectName();
        const FormStyle::FrameGeometry g = FormStyle::frameGeometry(frame);
        // An untitled frame has an empty caption, and its caption checks are skipped.
        if (!g.caption.isEmpty()) {
            // The caption starts inside the frame and right of the left line's band, and it plus
            // its two-pixel gap ends before the right line's band begins.
            QVERIFY2(g.caption.top() >= 0 && g.caption.left() > 2
                         && g.caption.right() + 2 < g.lines.right() - 1,
                     qPrintable(where + QStringLiteral(": caption clipped")));
            // The caption is at least as wide as the title's advance in the frame's font, so none
            // of it is cut off.
            QVERIFY2(g.caption.width() >= frame->fontMetrics().horizontalAdvance(frame->title()),
                     qPrintable(where + QStringLiteral(": caption cut short")));
        }
        // Each control's rectangle, in the frame's coordinates, must miss the caption and all four
        // line bands; the message names the frame, the control and its class.
        for (const QWidget *control : controlsNear(frame)) {
            const QRect r = inFrame(control, frame);
            const QString what = where + QStringLiteral(": ") + control->objectName()
                                 + QStringLiteral(" (")
                                 + QString::fromLatin1(control->metaObject()->className())
                                 + QStringLiteral(") over the ");
            QVERIFY2(!r.intersects(g.caption), qPrintable(what + QStringLiteral("caption")));
            for (const auto &[band, rect] : lineBands(g.lines))
                QVERIFY2(!r.intersects(rect), qPrintable(what + band));
        }
    }
}

void TestForms::resultLinesFit_data()
{
    // window and label are object names; text is the text the label is given.
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");

    // The US locale writes "." and the Finnish locale ",", so each example appears with both
    // separators.
    for (const QLocale &locale : {QLocale(QLocale::English, QLocale::UnitedStates),
                                  QLocale(QLocale::Finnish, QLocale::Finland)}) {
        // The locale's name, such as "en_US", begins each row's name.
        const QByteArray loc = locale.name().toLatin1();
        // Each example as computed, and as the widest it gets in practice:
        // five digits before the separator and as many after it as the
        // number pattern writes.
        const auto add = [&](const char *window, const char *label, const QByteArray &name,
                             const QString &text, const char *decimals) {
            QTest::addRow("%s %s", loc.constData(), name.constData())
                << QString::fromLatin1(window) << QString::fromLatin1(label) << text;
            QTest::addRow("%s %s, five digits", loc.constData(), name.constData())
                << QString::fromLatin1(window) << QString::fromLatin1(label)
                << widened(text, locale, QString::fromLatin1(decimals));
        };

        // Every crossover routine, passive at 3000 Hz and 8 ohm, active at
        // 1000 Hz and 100 nF, and the other examples of the formulas.
        for (auto method : {Pictures::Method::Passive, Pictures::Method::Active}) {
            // A passive routine's second value is "8", an active one's "100"; the frequency is
            // "3000" for both.
            const bool passive = method == Pictures::Method::Passive;
            for (auto type :
                 {FilterType::Butterworth, FilterType::Bessel, FilterType::LinkwitzRiley}) {
                for (int slope : {6, 12, 18, 24}) {
                    for (auto side : {Pictures::Side::HighPass, Pictures::Side::LowPass}) {
                        const Selection selection{method, type, slope, side};
                        // Only the combinations that have a routine get rows, so compute always
                        // has a result to dereference.
                        if (!SelectionTable::hasRoutine(selection))
                            continue;
                        const QString text = *SelectionTable::compute(selection,
                                                                      QStringLiteral("3000"),
                                                                      passive
                                                                          ? QStringLiteral("8")
                                                                          : QStringLiteral("100"),
                                                                      1000000000, locale);
                        // Indexed by the filter type's integer value, so this order must follow
                        // FilterType's order.
                        const char *const types[] = {"Butterworth", "Bessel", "Linkwitz-Riley"};
                        // Row names such as "passive Butterworth 12 dB yli", with "yli" for the
                        // high pass and "ali" for the low pass.
                        add("Kovra2", "arvot",
                            QByteArray(passive ? "passive " : "active ") + types[int(type)] + ' '
                                + QByteArray::number(slope) + " dB "
                                + (side == Pictures::Side::HighPass ? "yli" : "ali"),
                            text, "67");
                    }
                }
            }
        }
        // One more active row: Linkwitz-Riley 24 dB high pass at "100" with "1" as its second
        // value.
        add("Kovra2", "arvot", "active Linkwitz-Riley 24 dB, 1 uF",
            *SelectionTable::compute({Pictures::Method::Active, FilterType::LinkwitzRiley, 24,
                                      Pictures::Side::HighPass},
                                     QStringLiteral("100"), QStringLiteral("1"), 1000000, locale),
            "67");

        // The compensation panels, with and without Qes and Qms.
        add("Kovra2", "arvot", "series resonance",
            Compensation::seriesResonance(QStringLiteral("6"), QStringLiteral("30"),
                                          typed("0.4", locale), QStringLiteral("4"), locale),
            "6789");
        // The Qes and Qms values are empty strings here.
        add("Kovra2", "arvot", "series resonance without Q",
            Compensation::seriesResonance(QStringLiteral("6"), QStringLiteral("30"), QString(),
                                          QString(), locale),
            "6789");
        add("Kovra2", "arvot", "impedance equalisation",
            Compensation::impedanceEqualisation(QStringLiteral("6"), typed("0.5", locale), locale),
            "6789");
        add("Kovra2", "arvot", "impedance equalisation 5.6",
            Compensation::impedanceEqualisation(typed("5.6", locale), typed("0.8", locale), locale),
            "6789");

        // The system response's values and limits at their widest: levels
        // past 100 dB, a cutoff and the lowest impedance high in the band.
        const QStringList systemValues{QStringLiteral("Basso: 104.5 dB"),
                                       QStringLiteral("Diskantti: 104.5 dB"),
                                       QStringLiteral("Summa: 110.5 dB"),
                                       QStringLiteral("Impedanssi: 123.4 ohm"),
                                       QStringLiteral("Impedanssi: 0.0140 ohm")};
        const QStringList systemLimits{QStringLiteral("Basso -3 dB keskitasosta: 12345 Hz"),
                                       QStringLiteral("Diskantti -3 dB keskitasosta: 19999 Hz"),
                                       QStringLiteral("Summa 200 Hz - 10 kHz: 104.5 dB ±0.0412 dB"),
                                       QStringLiteral("Pienin impedanssi: 0.0140 ohm (19999 Hz)")};
        // These rows are already written at their widest, so they are added once, not widened;
        // every "." becomes the locale's separator.
        QTest::addRow("%s system values", loc.constData())
            << QStringLiteral("jarjestelma") << QStringLiteral("arvot")
            << systemValues.join(QLatin1Char('\n'))
                   .replace(QLatin1Char('.'), locale.decimalPoint());
        // The box simulator's values and verdict at their widest: a thousand
        // drivers' small readings, power past Pe shared by several drivers,
        // a subsonic filter.
        const QStringList simulatorValues{QStringLiteral("SPL: 123.4 dB"),
                                          QStringLiteral("Kartion liike: 0.0556 mm"),
                                          QStringLiteral("Putken ilmannopeus: 0.00123 m/s"),
                                          QStringLiteral("Impedanssi: 0.0140 ohm"),
                                          QStringLiteral("Ryhmäviive: 0.000123 ms")};
        // These limit lines are also written at their widest and are not widened.
        const QStringList simulatorLimits{
            QStringLiteral(
                "Teho ylittää kaiuttimen kestotehon (Pe 1000 W, kaiutinta kohti 1250 W)"),
            QStringLiteral("-3 dB: 123.4 Hz"), QStringLiteral("Xmax ylittyy alle 123.4 Hz"),
            QStringLiteral("Suurin ilmannopeus: 123.4 m/s (123.4 Hz)"),
            QStringLiteral("Suurin teho Xmax-rajalla (ylipäästö 25.5 Hz): 12345.6 W")};
        QTest::addRow("%s simulator values", loc.constData())
            << QStringLiteral("simulointi") << QStringLiteral("arvot")
            << simulatorValues.join(QLatin1Char('\n'))
                   .replace(QLatin1Char('.'), locale.decimalPoint());
        QTest::addRow("%s simulator limits", loc.constData())
            << QStringLiteral("simulointi") << QStringLiteral("rajat")
            << simulatorLimits.join(QLatin1Char('\n'))
                   .replace(QLatin1Char('.'), locale.decimalPoint());
        QTest::addRow("%s system limits", loc.constData())
            << QStringLiteral("jarjestelma") << QStringLiteral("rajat")
            << systemLimits.join(QLatin1Char('\n'))
                   .replace(QLatin1Char('.'), locale.decimalPoint());

        // The enclosures.
        const QString vas = QStringLiteral("60"), qts = typed("0.35", locale),
                      fs = QStringLiteral("30");
        // Every enclosure row uses the same vas, qts and fs; only the last values differ.
        add("kaiutinbox", "tulos", "closed box",
            ClosedBox::calculate({vas, qts, fs, typed("0.707", locale)}, locale).text, "67");
        add("kaiutinbox", "tulos", "reflex box",
            ReflexBox::calculate({vas, qts, fs, QStringLiteral("5")}, locale).text, "67");
        // The same inputs as the "narrow port" row in refusalsFit.
        add("kaiutinbox", "tulos", "reflex box, negative port",
            ReflexBox::calculate({vas, qts, fs, QStringLiteral("1")}, locale).text, "67");
        // Three bandpass rows that differ only in the last value, typed in the locale's notation.
        for (const char *s : {"0.7", "0.6", "0.5"}) {
            add("kaiutinbox", "tulos", QByteArray("bandpass S ") + s,
                BandpassBox::calculate({vas, qts, fs, QStringLiteral("40"), QStringLiteral("5"),
                                        typed(s, locale)},
                                       locale)
                    .text,
                "67");
        }
    }
}

// Every line fits its result label on one line: measured with the label's
// own font against the width it writes in, and laid out by the label itself.
void TestForms::resultLinesFit()
{
    // Each line must fit the label's usable width measured by its own font, and the label itself
    // must lay the text out without wrapping.
    QFETCH(QString, window);
    QFETCH(QString, label);
    QFETCH(QString, text);

    // FormTest::child finds the label by object name in the named window.
    auto *l = FormTest::child<QLabel>(this->window(window), label);
    QVERIFY(l);
    QVERIFY(!text.isEmpty());
    l->setText(text);
    // The usable width: the contents rectangle minus the margin on both sides and the indent. A
    // negative indent on a label with a frame takes half the width of an "x", as QLabel itself
    // lays out such a label.
    int width = l->contentsRect().width() - 2 * l->margin();
    if (l->indent() > 0)
        width -= l->indent();
    else if (l->indent() < 0 && l->frameWidth() > 0)
        width -= l->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;

    // Each line is measured separately, since the text is split only at "\n".
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const int advance = l->fontMetrics().horizontalAdvance(line);
        QVERIFY2(advance <= width, qPrintable(QStringLiteral("\"%1\" is %2 px, %3 has %4 px")
                                                  .arg(line)
                                                  .arg(advance)
                                                  .arg(label)
                                                  .arg(width)));
    }
    // The height needed at the label's own width equals the height with unlimited width, so no
    // line wraps when the label lays the text out itself.
    QCOMPARE(l->heightForWidth(l->width()), l->heightForWidth(QWIDGETSIZE_MAX));
}

void TestForms::refusalsFit_data()
{
    // The same columns as resultLinesFit_data, but each text is a refusal that may wrap.
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");

    for (const QLocale &locale : {QLocale(QLocale::English, QLocale::UnitedStates),
                                  QLocale(QLocale::Finnish, QLocale::Finland)}) {
        const QByteArray loc = locale.name().toLatin1();
        const auto add = [&](const char *window, const char *label, const char *name,
                             const QString &text) {
            QTest::addRow("%s %s", loc.constData(), name)
                << QString::fromLatin1(window) << QString::fromLatin1(label) << text;
        };
        // The other notation's separator in a decimal number.
        const QString otherNotation = locale.decimalPoint() == QLatin1String(",")
                                          ? QStringLiteral("4.7")
                                          : QStringLiteral("4,7");

        // The crossover, with the longest captions of its boxes.
        const Selection passive{Pictures::Method::Passive, FilterType::Butterworth, 12,
                                Pictures::Side::LowPass};
        const Selection active{Pictures::Method::Active, FilterType::Butterworth, 12,
                               Pictures::Side::LowPass};
        // Every row uses the unit "pF" with the given multiplier; the answer's text is
        // dereferenced, so each of these rows must produce one.
        const auto crossover = [&](const Selection &selection, const QString &f,
                                   const QString &second, qint32 multiplier) {
            return *SelectionTable::answer(selection, f, second, QStringLiteral("pF"), multiplier,
                                           locale)
                        .text;
        };
        // A zero and an empty second value, both with multiplier 0.
        add("Kovra2", "arvot", "impedance zero", crossover(passive, "3000", "0", 0));
        add("Kovra2", "arvot", "impedance empty", crossover(passive, "3000", "", 0));
        add("Kovra2", "arvot", "capacitor in the other notation",
            crossover(active, "3000", otherNotation, 1000000000));
        add("Kovra2", "arvot", "capacitor letters", crossover(active, "3000", "abc", 1000000000));
        add("Kovra2", "arvot", "no unit", crossover(active, "3000", "100", 0));
        // Extreme exponents for both values.
        add("Kovra2", "arvot", "out of range", crossover(passive, "1e-300", "1e300", 0));
        add("Kovra2", "arvot", "Qes without Qms",
            Compensation::seriesResonance("6", "30", "0", QString(), locale));

        // The enclosures.
        const QString vas = QStringLiteral("60"), qts = typed("0.35", locale),
                      fs = QStringLiteral("30");
        // A closed box whose fourth value is below its Qts.
        add("kaiutinbox", "tulos", "Qtot not above Qts",
            ClosedBox::calculate({vas, typed("0.123456", locale), fs, typed("0.1", locale)}, locale)
                .text);
        add("kaiutinbox", "tulos", "Qtot in the other notation",
            ClosedBox::calculate({vas, qts, fs, otherNotation}, locale).text);
        add("kaiutinbox", "tulos", "reflex Qts above its range",
            ReflexBox::calculate({vas, typed("0.7", locale), fs, "5"}, locale).text);
        add("kaiutinbox", "tulos", "narrow port",
            ReflexBox::calculate({vas, qts, fs, "1"}, locale).text);
        // Bandpass rows with an S value off the list and with a low fourth value.
        add("kaiutinbox", "tulos", "S off the list",
            BandpassBox::calculate({vas, qts, fs, "40", "5", typed("0.65", locale)}, locale).text);
        add("kaiutinbox", "tulos", "fl too low",
            BandpassBox::calculate({vas, qts, fs, "10", "5", typed("0.7", locale)}, locale).text);
        // A very small vas, refused like the out-of-range crossover.
        add("kaiutinbox", "tulos", "out of range",
            ReflexBox::calculate({typed("0.001", locale), qts, fs, "5"}, locale).text);
    }
}

// A refusal may wrap in its label, but every word fits the width and every
// line the height: nothing is cut off.
void TestForms::refusalsFit()
{
    // Unlike resultLinesFit, the text may wrap, so single words are measured against the width and
    // the wrapped height against the label's height.
    QFETCH(QString, window);
    QFETCH(QString, label);
    QFETCH(QString, text);

    auto *l = FormTest::child<QLabel>(this->window(window), label);
    QVERIFY(l);
    // Every row must be a refusal, starting with this line.
    QVERIFY2(text.startsWith(QStringLiteral("Laskenta ei onnistu näillä arvoilla.\n")),
             qPrintable(text));
    l->setText(text);
    // Word wrap must be on, or the height check below would not reflect the wrapped lines.
    QVERIFY(l->wordWrap());
    // No indent is subtracted here, unlike the width used in resultLinesFit.
    const int width = l->contentsRect().width() - 2 * l->margin();
    // Split at every whitespace character, newlines included, so each word of every line is
    // measured; empty pieces between two spaces measure zero.
    for (const QString &word : text.split(QRegularExpression(QStringLiteral("\\s")))) {
        const int advance = l->fontMetrics().horizontalAdvance(word);
        QVERIFY2(advance <= width, qPrintable(QStringLiteral("\"%1\" is %2 px, %3 has %4 px")
                                                  .arg(word)
                                                  .arg(advance)
                                                  .arg(label)
                                                  .arg(width)));
    }
    // The height needed at the label's width must fit the label's height, so no wrapped line is
    // cut off at the bottom.
    const int height = l->heightForWidth(l->width());
    QVERIFY2(height <= l->height(),
             qPrintable(QStringLiteral("%1 px of text in %2 px").arg(height).arg(l->height())));
}

// QTEST_MAIN creates the QApplication that the windows need and runs every slot in order.
QTEST_MAIN(TestForms)
#include "test_forms.moc"
