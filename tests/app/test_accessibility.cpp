// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader learns of the windows through Qt's accessibility
// interface: every control named in Finnish and in its right role, the
// boxes named after their labels, the pictures and the chart described, and
// a new result (or a refusal) reported as changed text.
#include "app/kovratieto.h"
#include "app/windowset.h"
#include "boxsize/laatikkowindow.h"
#include "common/version.h"
#include "crossover/kovra2window.h"
#include "driver/parametritwindow.h"
#include "enclosure/kaiutinboxwindow.h"
#include "response/vastewindow.h"
#include "support/formtest.h"
#include "ui/accessibility.h"
#include "ui/appearance.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

// One accessibility event as listen() records it: the object it concerns, its type and, for text
// updates only, the removed and inserted text. The tests pick events out by object and type.
struct Heard {
    QObject *object;
    QAccessible::Event type;
    QString removed;
    QString inserted;
};

// A function-local static list that listen() fills for the whole run. init() clears it after
// opening the windows, so their construction is not counted, and tests clear it again just before
// the action whose events they check.
QList<Heard> &heard()
{
    static QList<Heard> events;
    return events;
}

// Installed by initTestCase() through Accessibility::setListener(). It copies each event's fields
// into a Heard value, so the list keeps no pointer to the event itself.
void listen(QAccessibleEvent *event)
{
    Heard h{event->object(), event->type(), QString(), QString()};
    // The static_cast below is valid only because the type was checked first: only TextUpdated
    // events are QAccessibleTextUpdateEvent. Events of other types keep empty removed and inserted
    // strings.
    if (event->type() == QAccessible::TextUpdated) {
        const auto *update = static_cast<QAccessibleTextUpdateEvent *>(event);
        h.removed = update->textRemoved();
        h.inserted = update->textInserted();
    }
    heard() << h;
}

// The roles a user meets and acts on: each must have a name.
bool interactive(QAccessible::Role role)
{
    // StaticText, Graphic and Chart count as interactive, so labels, pictures and charts must
    // carry names too. Containers such as Grouping fall to the default: walk() still descends into
    // them but does not count them.
    switch (role) {
    case QAccessible::Button:
    case QAccessible::RadioButton:
    case QAccessible::CheckBox:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::Slider:
    case QAccessible::StaticText:
    case QAccessible::Graphic:
    case QAccessible::Chart:
    case QAccessible::MenuItem: return true;
    default: return false;
    }
}

// Walks the visible part of the tree below `node`, collecting the
// interactive elements and those of them without a name.
void walk(QAccessibleInterface *node, const QString &path, int *elements, QStringList *unnamed)
{
    // A child that is null, invalid or invisible is skipped together with its whole subtree,
    // because the `continue` also skips the recursive call. Every other child is descended into,
    // interactive or not, so controls inside frames are reached.
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface *child = node->child(i);
        if (!child || !child->isValid() || child->state().invisible)
            continue;
        const QString name = child->object() ? child->object()->objectName() : QString();
        // Builds a readable path for failure messages only, for instance "Kovra2/Frame4/laske". A
        // child without an objectName contributes its index instead, as in "Kovra2/3".
        const QString here = path + QLatin1Char('/') + (name.isEmpty() ? QString::number(i) : name);
        if (interactive(child->role())) {
            ++*elements;
            // A name made only of blanks counts as missing.
            if (child->text(QAccessible::Name).trimmed().isEmpty())
                *unnamed << here;
        }
        walk(child, here, elements, unnamed);
    }
}

} // namespace

// Each test runs on a fresh WindowSet made in init() and destroyed in cleanup(). window() and
// control() find windows and controls by objectName, not by caption.
class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void namesAndRoles_data();
    void namesAndRoles();
    void everyElementNamed_data();
    void everyElementNamed();
    void secondInputFollowsItsLabel();
    void circuitPictureTellsTheCircuit();
    void newResultIsReported_data();
    void newResultIsReported();
    void unchangedResultIsNotReported();
    void chartTellsItsCurves();
    void responseChartsTellTheirCurves();
    void resultIsSelectedAndCopied_data();
    void resultIsSelectedAndCopied();

private:
    QWidget *window(const QString &name) const;
    QAccessibleInterface *control(const QString &windowName, const QString &name) const;

    // Owns every window of the current test; resetting it destroys them all.
    std::unique_ptr<WindowSet> m_windows;
};

void TestAccessibility::initTestCase()
{
    applyAppearance(*qApp);
    // Keeps the application from quitting when cleanup() destroys all the windows between tests.
    QApplication::setQuitOnLastWindowClosed(false);
    Accessibility::setListener(listen);
}

void TestAccessibility::cleanupTestCase()
{
    // An empty listener after the last test, so that events raised during shutdown no longer reach
    // heard().
    Accessibility::setListener({});
}

// Every window open and fresh for each test.
void TestAccessibility::init()
{
    // Every window the tests look up is shown before any test runs. heard() is cleared only after
    // that, so events from opening the windows are never mistaken for events of a test.
    m_windows = std::make_unique<WindowSet>();
    m_windows->start();
    m_windows->showKaiutinbox();
    m_windows->showParametrit();
    m_windows->showLaatikko();
    m_windows->showKovratieto();
    m_windows->showVaste();
    heard().clear();
}

void TestAccessibility::cleanup()
{
    // Destroying the windows here means texts typed and results computed in one test cannot leak
    // into the next.
    m_windows.reset();
}

QWidget *TestAccessibility::window(const QString &name) const
{
    // Entries may be null and are skipped. The result is null when no window has that objectName.
    const QList<QWidget *> all = {m_windows->kovra2(),     m_windows->kaiutinbox(),
                                  m_windows->parametrit(), m_windows->laatikko(),
                                  m_windows->kovratieto(), m_windows->vaste()};
    for (QWidget *w : all) {
        if (w && w->objectName() == name)
            return w;
    }
    return nullptr;
}

QAccessibleInterface *TestAccessibility::control(const QString &windowName,
                                                 const QString &name) const
{
    // Null when the window or its child is not found; namesAndRoles() reports such a miss with the
    // control's name.
    QWidget *w = FormTest::child<QWidget>(window(windowName), name);
    return w ? QAccessible::queryAccessibleInterface(w) : nullptr;
}

// A representative of every kind of element in every window, with the name
// and role a screen reader announces and the description it reads after.
void TestAccessibility::namesAndRoles_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("accessibleName");
    QTest::addColumn<QString>("description");
    // Each row is named "window control", as in "Kovra2 jakotaajuus". The expected texts are read
    // as UTF-8 because they contain Finnish letters such as "ä", while object names are plain
    // Latin-1.
    const auto row = [](const char *window, const char *name, QAccessible::Role role,
                        const char *accessibleName, const char *description) {
        QTest::addRow("%s %s", window, name)
            << QString::fromLatin1(window) << QString::fromLatin1(name) << role
            << QString::fromUtf8(accessibleName) << QString::fromUtf8(description);
    };
    using A = QAccessible;
    // Main window: boxes after their labels (the colon dropped), the unit in
    // the description; the boxes that stand outside their frame say which
    // panel they belong to.
    row("Kovra2", "jakotaajuus", A::EditableText, "Jakotaajuus", "hertseinä");
    row("Kovra2", "kond", A::EditableText, "Elementin impedanssi", "ohmeina");
    row("Kovra2", "Combo1", A::ComboBox, "Yksikkö", "kondensaattorin arvon yksikkö, nF tai uF");
    row("Kovra2", "resarja", A::EditableText, "Re",
        "Sarjaresonanssipiiri: Kaiuttimen DC resistanssi ohmeina");
    row("Kovra2", "qmssarja", A::EditableText, "Qms",
        "Sarjaresonanssipiiri: Elementin mekaaninen hyvyysluku (ei pakollinen!)");
    row("Kovra2", "re", A::EditableText, "Re",
        "Impedanssin tasaus: Kaiuttimen DC resistanssi ohmeina");
    row("Kovra2", "le", A::EditableText, "Le",
        "Impedanssin tasaus: Kaiuttimen induktanssi millihenryinä");
    // Frames are Grouping elements named after their captions, with an empty description.
    row("Kovra2", "Frame5", A::Grouping, "Tapa", "");
    row("Kovra2", "Frame4", A::Grouping, "Jakosuotimen laskenta", "");
    row("Kovra2", "Option6", A::RadioButton, "18db/oktaavi", "");
    row("Kovra2", "laske", A::Button, "Laske", "");
    row("Kovra2", "kuva2", A::Button, "Kuva", "Näyttää impedanssin tasauksen kytkennän");
    // This picture button carries the same text as its name and as its description.
    row("Kovra2", "Image1", A::Button, "Kaiutinkotelon laskentaohjelma",
        "Kaiutinkotelon laskentaohjelma");
    row("Kovra2", "arvot", A::StaticText, "Komponenttiarvot", "");
    row("Kovra2", "suodin", A::Graphic,
        "Kytkentä: Butterworth 6 dB/oktaavi, alipäästö, passiivinen", "");
    // Enclosure designer.
    row("kaiutinbox", "Image1", A::Button, "Laske kotelo kaiuttimelle",
        "Laske kotelo kaiuttimelle");
    row("kaiutinbox", "Image2", A::Button, "Kaiuttimen parametrit(Thiele/Small)",
        "Kaiuttimen parametrit(Thiele/Small)");
    row("kaiutinbox", "Svasarvo", A::EditableText, "Vas", "Ekvivalenttitilavuus litroina");
    row("kaiutinbox", "Sqtcarvo", A::EditableText, "Qtot", "Koteloidun elementin hyvyysluku");
    row("kaiutinbox", "Rdvarvo", A::EditableText, "Dv",
        "Refleksiputken sisähalkaisija senttimetreinä");
    row("kaiutinbox", "fl", A::EditableText, "fl", "Alempi -3dB taajuus hertseinä");
    row("kaiutinbox", "sarvo", A::ComboBox, "S", "Kerroin S");
    row("kaiutinbox", "Refleksi", A::Button, "Laske", "");
    row("kaiutinbox", "tulos", A::StaticText, "Tulokset", "");
    row("kaiutinbox", "Picture1", A::Chart, "Taajuusvaste",
        "Taajuusvaste 10 Hz - 1000 Hz, ei käyriä");
    row("kaiutinbox", "Command1", A::Button, "Tyhjennä kuva", "");
    // Driver parameters.
    row("parametrit", "nimi", A::EditableText, "Elementin nimi", "");
    row("parametrit", "vasarvo", A::EditableText, "Vas", "Ekvivalenttitilavuus litroina");
    row("parametrit", "qesarvo", A::EditableText, "Qes", "Elementin sähköinen hyvyysluku");
    row("parametrit", "learvo", A::EditableText, "Le", "Elementin induktanssi millihenryinä");
    row("parametrit", "Slider1", A::Slider, "Sopivuus", "vasen pää Suljettu, oikea pää Refleksi");
    row("parametrit", "Command2", A::Button, "Kopioi suunnitteluun", "");
    // Box dimensions.
    row("laatikko", "Tilavuus", A::EditableText, "Sisätilavuus", "litroina");
    row("laatikko", "Pituus", A::EditableText, "Pituus (cm)", "ulkomitta senttimetreinä");
    row("laatikko", "Combo1", A::ComboBox, "Ainepaksuus", "levyn paksuus millimetreinä");
    row("laatikko", "laske", A::Button, "Laske", "");
    // About.
    row("kovratieto", "picIcon", A::Graphic, "Kovran logo", "");
    // Built from KovraVersion::text, so the expected label follows the program version without
    // editing this row.
    row("kovratieto", "lblVersion", A::StaticText,
        QByteArray("Version ").append(KovraVersion::text).constData(), "");
    row("kovratieto", "cmdOK", A::Button, "OK", "");
}

void TestAccessibility::namesAndRoles()
{
    QFETCH(QString, window);
    QFETCH(QString, name);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, accessibleName);
    QFETCH(QString, description);

    QAccessibleInterface *element = control(window, name);
    QVERIFY2(element, qPrintable(name));
    QCOMPARE(element->role(), role);
    // The static_cast is valid because control() only ever queries widgets.
    const QWidget *widget = static_cast<QWidget *>(element->object());
    if (role == QAccessible::ComboBox) {
        // On Linux Qt reports a drop-down's shown text as its name and leaves
        // naming it to the label relation; elsewhere it reports the name.
        QCOMPARE(widget->accessibleName(), accessibleName);
        const QString reported = element->text(QAccessible::Name);
        QVERIFY2(reported == accessibleName || reported == element->text(QAccessible::Value),
                 qPrintable(reported));
    } else {
        QCOMPARE(element->text(QAccessible::Name), accessibleName);
    }
    QCOMPARE(element->text(QAccessible::Description), description);

    // A box beside its label is reported as labelled by it (its frame may
    // be reported too).
    QStringList labels;
    // Only StaticText relations are counted, so a frame also reported as a label is ignored. Each
    // caption goes through nameOfCaption() so it can be compared with the expected name; per the
    // comment above the main-window rows, that drops the colon.
    for (const auto &label : element->relations(QAccessible::Label)) {
        if (label.first->role() == QAccessible::StaticText)
            labels << Accessibility::nameOfCaption(label.first->text(QAccessible::Name));
    }
    bool besideLabel = false;
    // The box counts as beside a label when one of its direct sibling QLabels has it as buddy.
    // Then exactly one label relation is required, and it must carry the expected name; otherwise
    // none is allowed. For instance, a buddy label "Jakotaajuus:" must yield {"Jakotaajuus"}.
    for (const QLabel *l :
         widget->parentWidget()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
        besideLabel = besideLabel || l->buddy() == widget;
    QCOMPARE(labels, besideLabel ? QStringList{accessibleName} : QStringList{});
}

// Walking each window's tree as a screen reader does finds no button,
// option, box, list, picture, chart or text without a name; nor does any
// Tab stop lack one.
void TestAccessibility::everyElementNamed_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("atLeast"); // so that an empty walk cannot pass
    QTest::newRow("Kovra2") << QStringLiteral("Kovra2") << 40;
    QTest::newRow("kaiutinbox") << QStringLiteral("kaiutinbox") << 40;
    QTest::newRow("parametrit") << QStringLiteral("parametrit") << 20;
    QTest::newRow("laatikko") << QStringLiteral("laatikko") << 14;
    QTest::newRow("kovratieto") << QStringLiteral("kovratieto") << 7;
    QTest::newRow("vaste") << QStringLiteral("vaste") << 6;
    QTest::newRow("vaste") << QStringLiteral("vaste") << 6;
}

void TestAccessibility::everyElementNamed()
{
    QFETCH(QString, window);
    QFETCH(int, atLeast);
    QWidget *w = this->window(window);
    QVERIFY(w);
    QAccessibleInterface *root = QAccessible::queryAccessibleInterface(w);
    QVERIFY(root);
    int elements = 0;
    QStringList unnamed;
    // The walk's paths start with the window's objectName, so failure messages show which window
    // held the unnamed element.
    walk(root, window, &elements, &unnamed);
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
    QVERIFY2(elements >= atLeast, qPrintable(QString::number(elements)));

    // A second pass over the widget tree instead of the accessibility tree. It catches Tab stops
    // whose role walk() does not count. Widgets hidden within w, or belonging to another top-level
    // window, are left out.
    for (QWidget *c : w->findChildren<QWidget *>()) {
        if (!(c->focusPolicy() & Qt::TabFocus) || !c->isVisibleTo(w) || c->window() != w)
            continue;
        const QString name = QAccessible::queryAccessibleInterface(c)->text(QAccessible::Name);
        QVERIFY2(!name.trimmed().isEmpty(), qPrintable(c->objectName()));
    }
}

// The second input is named after its label whatever the label reads.
void TestAccessibility::secondInputFollowsItsLabel()
{
    QWidget *main = window(QStringLiteral("Kovra2"));
    QAccessibleInterface *kond = control(QStringLiteral("Kovra2"), QStringLiteral("kond"));
    // Clicking "akt" relabels the second box; its accessible name and description must follow the
    // new label rather than stay fixed.
    QVERIFY(FormTest::click(main, QStringLiteral("akt")));
    QCOMPARE(kond->text(QAccessible::Name), QStringLiteral("Kondensaattorin arvo"));
    QVERIFY(kond->text(QAccessible::Description).contains(QStringLiteral("luettelosta")));
    // Clicking "pas" brings back the first label, and with it the original name and unit
    // description.
    QVERIFY(FormTest::click(main, QStringLiteral("pas")));
    QCOMPARE(kond->text(QAccessible::Name), QStringLiteral("Elementin impedanssi"));
    QCOMPARE(kond->text(QAccessible::Description), QStringLiteral("ohmeina"));
}

// The circuit picture names the circuit it shows, with the filter type the
// diagram itself does not show, and a compensation drawing by its network.
void TestAccessibility::circuitPictureTellsTheCircuit()
{
    QWidget *main = window(QStringLiteral("Kovra2"));
    QAccessibleInterface *suodin = control(QStringLiteral("Kovra2"), QStringLiteral("suodin"));
    const auto name = [suodin] { return suodin->text(QAccessible::Name); };
    // The three clicks together select the family, slope and pass checked below; the name also
    // carries "aktiivinen", which the diagram itself does not show.
    for (const char *option : {"akt", "Option2", "yli"})
        QVERIFY(FormTest::click(main, QString::fromLatin1(option)));
    QCOMPARE(name(), QStringLiteral("Kytkentä: Bessel 12 dB/oktaavi, ylipäästö, aktiivinen"));
    // "kuva1" replaces the filter diagram with the series resonance drawing, and the name switches
    // to that network.
    QVERIFY(FormTest::click(main, QStringLiteral("kuva1")));
    QCOMPARE(name(), QStringLiteral("Kytkentä: sarjaresonanssipiiri"));
    // A type click leaves the drawing, and so its name.
    QVERIFY(FormTest::click(main, QStringLiteral("Option1")));
    QCOMPARE(name(), QStringLiteral("Kytkentä: sarjaresonanssipiiri"));
    // Unlike Option1, Option7 brings the filter diagram back, named from the current selections.
    // Option3 then changes only the family in the name.
    QVERIFY(FormTest::click(main, QStringLiteral("Option7")));
    QCOMPARE(name(), QStringLiteral("Kytkentä: Butterworth 24 dB/oktaavi, ylipäästö, aktiivinen"));
    QVERIFY(FormTest::click(main, QStringLiteral("Option3")));
    QCOMPARE(name(),
             QStringLiteral("Kytkentä: Linkwitz-Riley 24 dB/oktaavi, ylipäästö, aktiivinen"));
    // "kuva2" shows the compensation drawing, named by its network.
    QVERIFY(FormTest::click(main, QStringLiteral("kuva2")));
    QCOMPARE(name(), QStringLiteral("Kytkentä: impedanssin tasaus"));
}

// A calculation that writes its result label reports the label's text as
// replaced, old by new, and its description changed; the label's text and
// description then read the result. A refused calculation is reported the
// same way.
void TestAccessibility::newResultIsReported_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("inputs"); // box, text, box, text, ...
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("labelName");
    QTest::addColumn<QString>("firstLine");
    const QString arvot = QStringLiteral("arvot");
    const QString components = QStringLiteral("Komponenttiarvot");
    const QString tulos = QStringLiteral("tulos");
    const QString results = QStringLiteral("Tulokset");
    // Each row fills its inputs, presses one button and checks one result label. The expected
    // first line only needs to start the result, so numeric values are not fixed here.
    QTest::newRow("crossover") << QStringLiteral("Kovra2")
                               << QStringList{"jakotaajuus", "3000", "kond", "8"}
                               << QStringLiteral("laske") << arvot << components
                               << QStringLiteral("L1(mH) = ");
    QTest::newRow("series resonance")
        << QStringLiteral("Kovra2") << QStringList{"resarja", "6", "fsarja", "30"}
        << QStringLiteral("laskesarja") << arvot << components
        << QStringLiteral("Sarjaresonanssipiiri\n");
    QTest::newRow("closed box") << QStringLiteral("kaiutinbox")
                                << QStringList{"Svasarvo", "60", "Sqtsarvo", "0.4", "Sfsarvo", "30"}
                                << QStringLiteral("Suljettu") << tulos << results
                                << QStringLiteral("Kotelon litratilavuus(Vb): ");
    // A Qts of 0 makes the closed-box calculation refuse. The refusal text must be announced
    // exactly like a result: one text update followed by one description change.
    QTest::newRow("closed box refused")
        << QStringLiteral("kaiutinbox")
        << QStringList{"Svasarvo", "60", "Sqtsarvo", "0", "Sfsarvo", "30"}
        << QStringLiteral("Suljettu") << tulos << results
        << QStringLiteral("Laskenta ei onnistu näillä arvoilla.");
}

void TestAccessibility::newResultIsReported()
{
    QFETCH(QString, window);
    QFETCH(QStringList, inputs);
    QFETCH(QString, button);
    QFETCH(QString, label);
    QFETCH(QString, labelName);
    QFETCH(QString, firstLine);

    QWidget *w = this->window(window);
    // Inputs are taken in pairs of box name and text; a trailing unpaired entry is ignored by the
    // `i + 1 < size` test.
    for (qsizetype i = 0; i + 1 < inputs.size(); i += 2)
        QVERIFY(FormTest::setText(w, inputs[i], inputs[i + 1]));
    // The label's old text is captured before heard() is cleared, because the TextUpdated event
    // must report it as the removed text.
    const QString before = FormTest::text(w, label);
    heard().clear();
    QVERIFY(FormTest::press(w, button));
    const QString after = FormTest::text(w, label);
    QVERIFY2(after.startsWith(firstLine), qPrintable(after));

    QAccessibleInterface *result = control(window, label);
    QList<Heard> forLabel;
    // Only events for the result label are kept. Exactly two are required, in this order: a
    // TextUpdated from old to new text, then a DescriptionChanged.
    for (const Heard &h : std::as_const(heard())) {
        if (h.object == result->object())
            forLabel << h;
    }
    QCOMPARE(forLabel.size(), 2);
    QCOMPARE(forLabel[0].type, QAccessible::TextUpdated);
    QCOMPARE(forLabel[0].removed, before);
    QCOMPARE(forLabel[0].inserted, after);
    QCOMPARE(forLabel[1].type, QAccessible::DescriptionChanged);

    QAccessibleTextInterface *text = result->textInterface();
    QVERIFY(text);
    // The text interface must expose the whole result. The cast to int is needed because
    // characterCount() returns int while QString::size() is qsizetype.
    QCOMPARE(text->characterCount(), int(after.size()));
    QCOMPARE(text->text(0, text->characterCount()), after);
    // The description carries the full result text, while the name stays the label's fixed name,
    // such as "Tulokset".
    QCOMPARE(result->text(QAccessible::Description), after);
    QCOMPARE(result->text(QAccessible::Name), labelName);
}

// The same result again is no news.
void TestAccessibility::unchangedResultIsNotReported()
{
    // The first press produces a result. The second press, with the same inputs, produces the same
    // text and must raise no event at all for "arvot".
    QWidget *main = window(QStringLiteral("Kovra2"));
    QVERIFY(FormTest::setText(main, QStringLiteral("jakotaajuus"), QStringLiteral("3000")));
    QVERIFY(FormTest::setText(main, QStringLiteral("kond"), QStringLiteral("8")));
    QVERIFY(FormTest::press(main, QStringLiteral("laske")));
    heard().clear();
    QVERIFY(FormTest::press(main, QStringLiteral("laske")));
    // Compared as QObject pointers, the same value that Heard::object holds.
    QObject *arvot = FormTest::child<QLabel>(main, QStringLiteral("arvot"));
    for (const Heard &h : std::as_const(heard()))
        QVERIFY(h.object != arvot);
}

// The chart tells which curves it shows, each with the -3 dB frequency the
// window knows for it, and a cleared chart tells it has none.
void TestAccessibility::chartTellsItsCurves()
{
    QWidget *box = window(QStringLiteral("kaiutinbox"));
    QAccessibleInterface *chart = control(QStringLiteral("kaiutinbox"), QStringLiteral("Picture1"));
    // The prefixes S, R and b fill the same three driver parameters in the closed, reflex and
    // bandpass panels.
    for (const char *prefix : {"S", "R", "b"}) {
        const QString p = QString::fromLatin1(prefix);
        QVERIFY(FormTest::setText(box, p + QStringLiteral("vasarvo"), QStringLiteral("60")));
        QVERIFY(FormTest::setText(box, p + QStringLiteral("qtsarvo"), QStringLiteral("0.4")));
        QVERIFY(FormTest::setText(box, p + QStringLiteral("fsarvo"), QStringLiteral("30")));
    }
    QVERIFY(FormTest::setText(box, QStringLiteral("Rdvarvo"), QStringLiteral("5")));
    QVERIFY(FormTest::setText(box, QStringLiteral("bdvarvo"), QStringLiteral("5")));
    // "fl" is the bandpass lower -3 dB frequency; its 40 Hz appears unchanged in the expected
    // description.
    QVERIFY(FormTest::setText(box, QStringLiteral("fl"), QStringLiteral("40")));
    const KaiutinboxWindow *designer = m_windows->kaiutinbox();
    // Pressed in the same order as the curves are listed in the expected description.
    QVERIFY(FormTest::press(box, QStringLiteral("Suljettu")));
    QVERIFY(FormTest::press(box, QStringLiteral("Refleksi")));
    QVERIFY(FormTest::press(box, QStringLiteral("bandpas")));
    // The closed and reflex -3 dB values come from the designer's kept results, so the test does
    // not fix the computed numbers. The check on Sf3tulos below keeps an empty value from passing
    // unnoticed.
    const QString expected =
        QStringLiteral("Taajuusvaste 10 Hz - 1000 Hz, 3 käyrää: Suljettu kotelo, -3 dB %1 Hz; "
                       "Refleksikotelo, -3 dB %2 Hz; 4-asteen Bandpass, alempi -3 dB 40 Hz")
            .arg(designer->keptResults().Sf3tulos, designer->keptResults().Rf3tulos);
    QCOMPARE(chart->text(QAccessible::Description), expected);
    QVERIFY(!designer->keptResults().Sf3tulos.isEmpty());

    // "Command1" clears the chart, which must then say it has no curves.
    QVERIFY(FormTest::press(box, QStringLiteral("Command1")));
    QCOMPARE(chart->text(QAccessible::Description),
             QStringLiteral("Taajuusvaste 10 Hz - 1000 Hz, ei käyriä"));
}

// The response window's charts tell their curves and the -3 dB lines, and
// new -3 dB lines are reported as the main window computes.
void TestAccessibility::responseChartsTellTheirCurves()
{
    QAccessibleInterface *level = control(QStringLiteral("vaste"), QStringLiteral("vastekuva"));
    QAccessibleInterface *impedance = control(QStringLiteral("vaste"),
                                              QStringLiteral("impedanssikuva"));
    QVERIFY(level && impedance);
    QCOMPARE(level->role(), QAccessible::Chart);
    QCOMPARE(level->text(QAccessible::Name), QStringLiteral("Taajuusvaste"));
    // Before any computation, the level chart states its 20 Hz to 20 kHz range and that it shows
    // no curves.
    QCOMPARE(level->text(QAccessible::Description),
             QStringLiteral("Taajuusvaste 20 Hz - 20 kHz, ei käyriä"));

    QWidget *main = window(QStringLiteral("Kovra2"));
    QVERIFY(FormTest::setText(main, QStringLiteral("jakotaajuus"), QStringLiteral("3000")));
    QVERIFY(FormTest::setText(main, QStringLiteral("kond"), QStringLiteral("8")));
    // Option5 is pressed before computing; the three curves expected below, with their 8 Ω
    // resistors and inverted high-pass sum, come from this selection.
    QVERIFY(FormTest::press(main, QStringLiteral("Option5")));
    // Cleared just before "laske", so the TextUpdated searched for below can only come from this
    // computation.
    heard().clear();
    QVERIFY(FormTest::press(main, QStringLiteral("laske")));
    const QString rajat = FormTest::text(window(QStringLiteral("vaste")), QStringLiteral("rajat"));
    // The level chart's description ends with the first line of the "rajat" label, so chart and
    // label are required to agree.
    QCOMPARE(level->text(QAccessible::Description),
             QStringLiteral("Taajuusvaste 20 Hz - 20 kHz, 3 käyrää: Alipäästö, vastus 8 Ω; "
                            "Ylipäästö (peilattu), vastus 8 Ω; Summa, ylipäästö käännetty. -3 dB: ")
                 + rajat.split(QLatin1Char('\n')).first());
    // This computation leaves the impedance chart without curves.
    QCOMPARE(impedance->text(QAccessible::Description),
             QStringLiteral("Impedanssi 20 Hz - 20 kHz, ei käyriä"));
    QObject *label = FormTest::child<QLabel>(window(QStringLiteral("vaste")),
                                             QStringLiteral("rajat"));
    // Finds the first TextUpdated for "rajat"; its inserted text must equal the label's whole new
    // text.
    const auto reported = std::find_if(heard().cbegin(), heard().cend(), [&](const Heard &h) {
        return h.object == label && h.type == QAccessible::TextUpdated;
    });
    QVERIFY(reported != heard().cend());
    QCOMPARE(reported->inserted, rajat);
    QVERIFY(rajat.startsWith(QStringLiteral("Alipäästö, vastus 8 Ω: ")));
}

// A result is selected and copied for a parts list, by the keyboard (Tab to
// it, select all, copy) or by the mouse (drag over it, copy).
void TestAccessibility::resultIsSelectedAndCopied_data()
{
    QTest::addColumn<bool>("mouse");
    QTest::newRow("keyboard") << false;
    QTest::newRow("mouse") << true;
}

void TestAccessibility::resultIsSelectedAndCopied()
{
    QFETCH(bool, mouse);
    QWidget *main = window(QStringLiteral("Kovra2"));
    QVERIFY(FormTest::setText(main, QStringLiteral("jakotaajuus"), QStringLiteral("3000")));
    QVERIFY(FormTest::setText(main, QStringLiteral("kond"), QStringLiteral("8")));
    QVERIFY(FormTest::press(main, QStringLiteral("laske")));
    auto *arvot = FormTest::child<QLabel>(main, QStringLiteral("arvot"));
    // Keyboard focus, Tab moves and shortcuts only reach an active window, so the test waits for
    // activation first.
    main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(main));
    // Cleared so that text left on the clipboard by an earlier run cannot satisfy the final
    // comparison.
    QApplication::clipboard()->clear();
    if (mouse) {
        // Drags from just inside the top-left corner to two pixels inside the bottom-right corner,
        // covering the whole label so that all its text is selected.
        QTest::mousePress(arvot, Qt::LeftButton, {}, QPoint(1, 1));
        QTest::mouseMove(arvot, QPoint(arvot->width() - 2, arvot->height() - 2));
        QTest::mouseRelease(arvot, Qt::LeftButton, {},
                            QPoint(arvot->width() - 2, arvot->height() - 2));
    } else {
        // Focus is put on "laske" with a Tab reason. One Tab must then land on "arvot", so the
        // result label has to accept Tab focus and follow that button in the tab order.
        FormTest::child<QWidget>(main, QStringLiteral("laske"))->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), arvot);
        // Ctrl+A on the focused label selects all of its text.
        QTest::keyClick(arvot, Qt::Key_A, Qt::ControlModifier);
    }
    QCOMPARE(arvot->selectedText(), arvot->text());
    // Ctrl+C copies the selection; the clipboard must then hold exactly the label text.
    QTest::keyClick(arvot, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), arvot->text());
}

// The .moc include is needed because the Q_OBJECT class is declared in this .cpp file rather than
// in a header.
QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
