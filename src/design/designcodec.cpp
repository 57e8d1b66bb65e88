// SPDX-License-Identifier: GPL-3.0-or-later
#include "design/designcodec.h"

#include "common/numbertext.h"

#include <QJsonArray>

#include <cmath>
#include <limits>
#include <utility>

namespace Design {

namespace {

// Stands for a non-finite value read back from null, and is the fallback for series, equalisation
// and map entries that are missing.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
// Used by padParallel both when its key is missing and when it is null, so an absent parallel
// resistor survives a write and read.
constexpr double infinity = std::numeric_limits<double>::infinity();

// The names the file gives an enumeration's values.
template <typename Enum>
using Names = std::initializer_list<std::pair<Enum, const char *>>;

// Each table pairs a value with its name in the file. nameOf and Reader::named both scan in order
// and take the first match, so writing and reading agree only while each value and each name
// appears once.
const Names<Pictures::Method> methods = {{Pictures::Method::Passive, "passive"},
                                         {Pictures::Method::Active, "active"}};
const Names<Pictures::Side> sides = {{Pictures::Side::LowPass, "low"},
                                     {Pictures::Side::HighPass, "high"}};
const Names<SelectionTable::FilterType> types = {{SelectionTable::FilterType::Butterworth,
                                                  "butterworth"},
                                                 {SelectionTable::FilterType::Bessel, "bessel"},
                                                 {SelectionTable::FilterType::LinkwitzRiley,
                                                  "linkwitz-riley"}};
const Names<ESeries::Series> serieses = {{ESeries::Series::E6, "E6"},
                                         {ESeries::Series::E12, "E12"},
                                         {ESeries::Series::E24, "E24"}};
const Names<Circuit::Rung> rungs = {{Circuit::Rung::SeriesInductor, "series-inductor"},
                                    {Circuit::Rung::SeriesCapacitor, "series-capacitor"},
                                    {Circuit::Rung::SeriesResistor, "series-resistor"},
                                    {Circuit::Rung::ShuntInductor, "shunt-inductor"},
                                    {Circuit::Rung::ShuntCapacitor, "shunt-capacitor"},
                                    {Circuit::Rung::ShuntResistor, "shunt-resistor"},
                                    {Circuit::Rung::Trap, "trap"},
                                    {Circuit::Rung::BandStop, "band-stop"},
                                    {Circuit::Rung::Zobel, "zobel"}};
const Names<Measurement::Kind> kinds = {{Measurement::Kind::Response, "response"},
                                        {Measurement::Kind::Impedance, "impedance"}};
const Names<BoxModel::BoxType> boxTypes = {{BoxModel::BoxType::Closed, "closed"},
                                           {BoxModel::BoxType::Vented, "vented"},
                                           {BoxModel::BoxType::Bandpass, "bandpass"}};

// A value that is not in the table gives an empty string. Reader::named matches that to no name,
// reports a problem and uses its fallback.
template <typename Enum>
QString nameOf(const Names<Enum> &names, Enum value)
{
    for (const auto &[v, name] : names) {
        if (v == value)
            return QLatin1String(name);
    }
    return QString();
}

QJsonValue number(double value)
{
    // JSON holds no NaN or infinity, so each non-finite double is written as null. Reader::number
    // turns null back into its nonFinite argument.
    return std::isfinite(value) ? QJsonValue(value) : QJsonValue();
}

// Each element goes through number(), so a NaN entry becomes null and the array keeps its length
// and positions.
QJsonArray numbers(const QVector<double> &values)
{
    QJsonArray array;
    for (const double v : values)
        array.append(number(v));
    return array;
}

// Complex values as their real and imaginary parts in turn.
QJsonArray complexes(const QVector<std::complex<double>> &values)
{
    // Two entries per value: {1+2i, 3-4i} becomes [1, 2, 3, -4]. Reader::complexes pairs them back
    // and refuses an odd count.
    QJsonArray array;
    for (const std::complex<double> &v : values) {
        array.append(number(v.real()));
        array.append(number(v.imag()));
    }
    return array;
}

// Map keys become object keys and values go through number(). A NaN entry is stored as null and so
// keeps its key.
QJsonObject valueMap(const QMap<QString, double> &values)
{
    QJsonObject object;
    for (auto i = values.cbegin(); i != values.cend(); ++i)
        object.insert(i.key(), number(i.value()));
    return object;
}

// Writing: the texts into the portable notation.
class Writer
{
public:
    // The locale is held by reference, so a Writer must not outlive it. toJson builds one on the
    // stack for a single call.
    explicit Writer(const QLocale &locale)
        : m_locale(locale)
    {}

    // For a typed number field: its text is put into the portable notation for the locale.
    // Reader::text reverses it.
    QJsonValue text(const QString &typed) const { return NumberText::toPortable(typed, m_locale); }
    // For display text with numbers inside it, which is converted number by number. Reader::shown
    // reverses it.
    QJsonValue shown(const QString &text) const
    {
        return NumberText::toPortableInText(text, m_locale);
    }

    QJsonObject crossover(const Crossover &c) const
    {
        // The selection is written by names, with slopeDb as a plain integer. A missing circuit is
        // written as null, which Reader::crossover reads as no circuit.
        return {{QStringLiteral("method"), nameOf(methods, c.selection.method)},
                {QStringLiteral("type"), nameOf(types, c.selection.type)},
                {QStringLiteral("slopeDb"), c.selection.slopeDb},
                {QStringLiteral("side"), nameOf(sides, c.selection.side)},
                {QStringLiteral("frequency"), text(c.frequency)},
                {QStringLiteral("second"), text(c.second)},
                {QStringLiteral("unitMultiplier"), c.unitMultiplier},
                {QStringLiteral("text"), shown(c.text)},
                {QStringLiteral("values"), valueMap(c.values)},
                {QStringLiteral("exactValues"), valueMap(c.exactValues)},
                {QStringLiteral("circuit"),
                 c.circuit ? QJsonValue(ladder(*c.circuit)) : QJsonValue()}};
    }

    // Static because it writes only doubles and flags. Each part keeps all four values whatever
    // its rung, and non-finite ones become null.
    static QJsonArray ladder(const Circuit::Ladder &ladder)
    {
        QJsonArray parts;
        for (const Circuit::LadderPart &p : ladder)
            parts.append(QJsonObject{{QStringLiteral("rung"), nameOf(rungs, p.rung)},
                                     {QStringLiteral("inductance"), number(p.inductance)},
                                     {QStringLiteral("capacitance"), number(p.capacitance)},
                                     {QStringLiteral("resistance"), number(p.resistance)},
                                     {QStringLiteral("dcr"), number(p.dcr)},
                                     {QStringLiteral("locked"), p.locked}});
        return parts;
    }

    // The driver's inputs are texts and the level's values are numbers. A padParallel of infinity
    // is written as null.
    QJsonObject wayDriver(const WayDriver &w) const
    {
        const DriverTexts &d = w.driver;
        QJsonObject object{
            {QStringLiteral("driver"), QJsonObject{{QStringLiteral("resarja"), text(d.resarja)},
                                                   {QStringLiteral("fs"), text(d.fs)},
                                                   {QStringLiteral("qes"), text(d.qes)},
                                                   {QStringLiteral("qms"), text(d.qms)},
                                                   {QStringLiteral("re"), text(d.re)},
                                                   {QStringLiteral("le"), text(d.le)}}},
            {QStringLiteral("level"),
             QJsonObject{{QStringLiteral("padDecibels"), number(w.level.padDecibels)},
                         {QStringLiteral("padSeries"), number(w.level.padSeries)},
                         // No parallel resistor is an infinite one.
                         {QStringLiteral("padParallel"), number(w.level.padParallel)},
                         {QStringLiteral("inverted"), w.level.inverted},
                         {QStringLiteral("offsetMm"), number(w.level.offsetMm)}}}};
        // Series and equalisation objects are written only when set. The reader rebuilds them from
        // the presence of the key alone, not from its content.
        if (w.series)
            object.insert(QStringLiteral("series"),
                          QJsonObject{{QStringLiteral("c"), number(w.series->c)},
                                      {QStringLiteral("l"), number(w.series->l)},
                                      {QStringLiteral("r"), number(w.series->r)}});
        if (w.equalisation)
            object.insert(QStringLiteral("equalisation"),
                          QJsonObject{{QStringLiteral("c"), number(w.equalisation->c)},
                                      {QStringLiteral("r"), number(w.equalisation->r)}});
        return object;
    }

    // Bass and treble are always written. The three crossovers are optional and left out when
    // unset, and the one held in crossover goes under the key "last".
    QJsonObject ways(const Ways &w) const
    {
        QJsonObject object{{QStringLiteral("bass"), wayDriver(w.bass)},
                           {QStringLiteral("treble"), wayDriver(w.treble)}};
        if (w.lowPass)
            object.insert(QStringLiteral("lowPass"), crossover(*w.lowPass));
        if (w.highPass)
            object.insert(QStringLiteral("highPass"), crossover(*w.highPass));
        if (w.crossover)
            object.insert(QStringLiteral("last"), crossover(*w.crossover));
        return object;
    }

    // A positional array, not an object. Reader::driverValues assigns by index in this same order
    // of ten, so the two lists must change together.
    QJsonArray driverValues(const Simulation::DriverTexts &d) const
    {
        QJsonArray array;
        for (const QString *t :
             {&d.vas, &d.fs, &d.qts, &d.qes, &d.qms, &d.re, &d.le, &d.sd, &d.xmax, &d.pe})
            array.append(text(*t));
        return array;
    }

    QJsonObject driver(const Driver &d) const
    {
        return {{QStringLiteral("name"), d.name},
                {QStringLiteral("values"), driverValues(d.values)}};
    }

    QJsonObject enclosure(const Enclosure &e) const
    {
        // The ten kept results are also positional, and Reader::enclosure reads them back in this
        // same order.
        const BoxCalculation::KeptResults &k = e.kept;
        QJsonArray kept;
        for (const QString *t : {&k.Sfctulos, &k.Sf3tulos, &k.Rfbtulos, &k.Rvbtulos, &k.Rf3tulos,
                                 &k.Rlvtulos, &k.Rdvtulos, &k.bfbtulos, &k.bvrtulos, &k.bvftulos})
            kept.append(text(*t));
        QJsonArray chart;
        for (const ChartGeometry::Stroke &s : e.chart) {
            QJsonArray lines;
            for (const QLineF &line : s.lines) {
                // Each line is flattened to x1, y1, x2, y2. The reader rebuilds lines from
                // consecutive groups of four.
                for (const double v : {line.x1(), line.y1(), line.x2(), line.y2()})
                    lines.append(number(v));
            }
            // The colour is written as its name text and read back through QColor's string
            // constructor. The caption goes through shown() because it is display text.
            chart.append(QJsonObject{{QStringLiteral("lines"), lines},
                                     {QStringLiteral("colour"), s.colour.name()},
                                     {QStringLiteral("width"), number(s.width)},
                                     {QStringLiteral("grid"), s.isGrid},
                                     {QStringLiteral("caption"), shown(s.caption)}});
        }
        // chartSize is a two-entry array read back by position. The designed box follows only when
        // one is set.
        QJsonObject object{{QStringLiteral("kept"), kept},
                           {QStringLiteral("chart"), chart},
                           {QStringLiteral("chartSize"),
                            QJsonArray{e.chartSize.width(), e.chartSize.height()}}};
        if (e.designed) {
            const Simulation::DesignedBox &d = *e.designed;
            object.insert(QStringLiteral("designed"),
                          QJsonObject{{QStringLiteral("type"), nameOf(boxTypes, d.type)},
                                      {QStringLiteral("vb"), text(d.vb)},
                                      {QStringLiteral("vf"), text(d.vf)},
                                      {QStringLiteral("fb"), text(d.fb)},
                                      {QStringLiteral("dv"), text(d.dv)},
                                      {QStringLiteral("vas"), text(d.vas)},
                                      {QStringLiteral("fs"), text(d.fs)},
                                      {QStringLiteral("qts"), text(d.qts)}});
        }
        return object;
    }

    // Static and locale-free because every value is a double or an integer, not a typed text.
    static QJsonObject box(const BoxModel::Inputs &in)
    {
        const BoxModel::Driver &d = in.driver;
        const BoxModel::Box &b = in.box;
        return {{QStringLiteral("driver"), QJsonObject{{QStringLiteral("vas"), number(d.vas)},
                                                       {QStringLiteral("fs"), number(d.fs)},
                                                       {QStringLiteral("qes"), number(d.qes)},
                                                       {QStringLiteral("qms"), number(d.qms)},
                                                       {QStringLiteral("re"), number(d.re)},
                                                       {QStringLiteral("le"), number(d.le)},
                                                       {QStringLiteral("sd"), number(d.sd)},
                                                       {QStringLiteral("xmax"), number(d.xmax)}}},
                {QStringLiteral("box"),
                 QJsonObject{{QStringLiteral("type"), nameOf(boxTypes, b.type)},
                             {QStringLiteral("vb"), number(b.vb)},
                             {QStringLiteral("vf"), number(b.vf)},
                             {QStringLiteral("fb"), number(b.fb)},
                             {QStringLiteral("ql"), number(b.ql)},
                             {QStringLiteral("portDiameter"), number(b.portDiameter)},
                             {QStringLiteral("ports"), b.ports},
                             {QStringLiteral("drivers"), b.drivers}}},
                {QStringLiteral("power"), number(in.power)},
                {QStringLiteral("highPass"),
                 QJsonObject{{QStringLiteral("frequency"), number(in.highPass.frequency)},
                             {QStringLiteral("order"), in.highPass.order}}}};
    }

    QJsonObject panels(const Panels &p) const
    {
        // Dimension texts go through text() and report lines through shown(). The refusal, panel
        // names and counts are written as they are.
        const CutList::Result &c = p.cutList;
        const BoxDimensions::Texts &t = c.dimensions.texts;
        QJsonArray report;
        for (const QString &line : c.report)
            report.append(shown(line));
        QJsonArray list;
        for (const CutList::Panel &panel : c.panels)
            list.append(QJsonObject{{QStringLiteral("name"), panel.name},
                                    {QStringLiteral("count"), panel.count},
                                    {QStringLiteral("first"), number(panel.first)},
                                    {QStringLiteral("second"), number(panel.second)}});
        return {{QStringLiteral("dimensions"),
                 QJsonObject{{QStringLiteral("tilavuus"), text(t.tilavuus)},
                             {QStringLiteral("pituus"), text(t.pituus)},
                             {QStringLiteral("leveys"), text(t.leveys)},
                             {QStringLiteral("korkeus"), text(t.korkeus)},
                             {QStringLiteral("refusal"), c.dimensions.refusal}}},
                {QStringLiteral("report"), report},
                {QStringLiteral("panels"), list},
                {QStringLiteral("portFits"), c.portFits},
                {QStringLiteral("thickness"), text(p.thickness)}};
    }

    // The three arrays are written at whatever lengths they hold. The reader drops the measurement
    // unless all three are equally long.
    static QJsonObject measured(const Measurement::Data &d)
    {
        return {{QStringLiteral("kind"), nameOf(kinds, d.kind)},
                {QStringLiteral("frequencies"), numbers(d.frequencies)},
                {QStringLiteral("magnitudes"), numbers(d.magnitudes)},
                {QStringLiteral("phases"), numbers(d.phases)},
                {QStringLiteral("phaseRebuilt"), d.phaseRebuilt}};
    }

    QJsonObject acoustics(const Acoustics &a) const
    {
        // The texts go through text() and the flags and file paths as they are. Each measurement
        // is written only when set.
        const SystemResponse::WayTexts &t = a.texts;
        QJsonObject object{{QStringLiteral("texts"),
                            QJsonObject{{QStringLiteral("attenuation"), text(t.attenuation)},
                                        {QStringLiteral("offset"), text(t.offset)},
                                        {QStringLiteral("re"), text(t.re)},
                                        {QStringLiteral("fs"), text(t.fs)},
                                        {QStringLiteral("qes"), text(t.qes)},
                                        {QStringLiteral("qms"), text(t.qms)},
                                        {QStringLiteral("le"), text(t.le)},
                                        {QStringLiteral("sensitivity"), text(t.sensitivity)},
                                        {QStringLiteral("inverted"), t.inverted},
                                        {QStringLiteral("compensated"), t.compensated},
                                        {QStringLiteral("fromBox"), t.fromBox}}},
                           {QStringLiteral("responsePath"), a.responsePath},
                           {QStringLiteral("impedancePath"), a.impedancePath}};
        if (a.response)
            object.insert(QStringLiteral("response"), measured(*a.response));
        if (a.impedance)
            object.insert(QStringLiteral("impedance"), measured(*a.impedance));
        return object;
    }

    // Each of the three curves is stored as interleaved real and imaginary parts.
    static QJsonObject wayResult(const SystemResponse::WayResult &w)
    {
        return {{QStringLiteral("electrical"), complexes(w.electrical)},
                {QStringLiteral("pressure"), complexes(w.pressure)},
                {QStringLiteral("input"), complexes(w.input)}};
    }

    // Frequencies are plain numbers, and every curve is written through complexes().
    static QJsonObject system(const SystemResponse::Result &r)
    {
        return {{QStringLiteral("frequencies"), numbers(r.frequencies)},
                {QStringLiteral("bass"), wayResult(r.bass)},
                {QStringLiteral("treble"), wayResult(r.treble)},
                {QStringLiteral("sum"), complexes(r.sum)},
                {QStringLiteral("impedance"), complexes(r.impedance)}};
    }

private:
    // A reference taken from the constructor. Not owned.
    const QLocale &m_locale;
};

// Reading: each value of the kind expected, or its default and a problem
// named by its path.
class Reader
{
public:
    // problems may be null. problem() then drops each report, and every reader still returns its
    // fallback.
    Reader(const QLocale &locale, QStringList *problems)
        : m_locale(locale)
        , m_problems(problems)
    {}

    // Records the dotted path of a value of the wrong kind. For example, ways() passes "ways.",
    // crossover() makes it "ways.lowPass.", and a bad slope reports "ways.lowPass.slopeDb".
    // Callers carry on after a report, so one load can collect many.
    void problem(const QString &path) const
    {
        if (m_problems)
            m_problems->append(path);
    }

    // A number; null is a value that is no finite number (`nonFinite`).
    double number(const QJsonObject &o, const QString &key, const QString &path, double fallback,
                  double nonFinite = nan) const
    {
        // A missing key gives the fallback without a report. Null gives nonFinite, and any other
        // non-number is reported and gives the fallback.
        const QJsonValue v = o.value(key);
        if (v.isUndefined())
            return fallback;
        if (v.isNull())
            return nonFinite;
        if (!v.isDouble()) {
            problem(path + key);
            return fallback;
        }
        return v.toDouble();
    }

    int integer(const QJsonObject &o, const QString &key, const QString &path, int fallback) const
    {
        const QJsonValue v = o.value(key);
        if (v.isUndefined())
            return fallback;
        // A fraction counts as the wrong kind: 12.5 is reported and gives the fallback, while 12.0
        // gives 12. Unlike number(), null is also the wrong kind here.
        if (!v.isDouble() || v.toDouble() != std::floor(v.toDouble())) {
            problem(path + key);
            return fallback;
        }
        return v.toInt(fallback);
    }

    bool boolean(const QJsonObject &o, const QString &key, const QString &path) const
    {
        // A missing key reads as false without a report. A non-boolean value is reported and also
        // reads as false.
        const QJsonValue v = o.value(key);
        if (!v.isUndefined() && !v.isBool())
            problem(path + key);
        return v.toBool(false);
    }

    QString string(const QJsonObject &o, const QString &key, const QString &path) const
    {
        // A missing key gives an empty string without a report. Only a present non-string value is
        // reported.
        const QJsonValue v = o.value(key);
        if (!v.isUndefined() && !v.isString())
            problem(path + key);
        return v.toString();
    }

    QString text(const QJsonObject &o, const QString &key, const QString &path) const
    {
        // The inverse of Writer::text: the stored portable text is put back into the locale's
        // notation.
        return NumberText::fromPortable(string(o, key, path), m_locale);
    }
    QString shown(const QJsonObject &o, const QString &key, const QString &path) const
    {
        // The inverse of Writer::shown, used for display text with numbers inside it.
        return NumberText::fromPortableInText(string(o, key, path), m_locale);
    }

    QJsonObject object(const QJsonObject &o, const QString &key, const QString &path) const
    {
        // A missing or non-object value gives an empty object, and only the non-object case is
        // reported. The caller goes on reading defaults from that empty object.
        const QJsonValue v = o.value(key);
        if (!v.isUndefined() && !v.isObject())
            problem(path + key);
        return v.toObject();
    }

    QJsonArray array(const QJsonObject &o, const QString &key, const QString &path) const
    {
        const QJsonValue v = o.value(key);
        if (!v.isUndefined() && !v.isArray())
            problem(path + key);
        return v.toArray();
    }

    template <typename Enum>
    Enum named(const QJsonObject &o, const QString &key, const QString &path,
               const Names<Enum> &names, Enum fallback) const
    {
        // Only a missing key gives the fallback silently. A value of any other kind converts to an
        // empty string, matches no name and is reported.
        const QJsonValue v = o.value(key);
        if (v.isUndefined())
            return fallback;
        for (const auto &[value, name] : names) {
            if (v.toString() == QLatin1String(name))
                return value;
        }
        problem(path + key);
        return fallback;
    }

    QVector<double> numbers(const QJsonObject &o, const QString &key, const QString &path) const
    {
        QVector<double> values;
        // Null entries come back as NaN to keep their positions. A single entry of any other kind
        // reports the key and discards the whole array, so a half-read list never reaches the
        // caller.
        for (const QJsonValue &v : array(o, key, path)) {
            if (!v.isNull() && !v.isDouble()) {
                problem(path + key);
                return {};
            }
            values.append(v.isNull() ? nan : v.toDouble());
        }
        return values;
    }

    QVector<std::complex<double>> complexes(const QJsonObject &o, const QString &key,
                                            const QString &path) const
    {
        const QVector<double> parts = numbers(o, key, path);
        // An odd count leaves a part without a partner, as in [1, 2, 3], so it is reported and
        // nothing is kept. An array that numbers() rejected arrives here empty and passes.
        if (parts.size() % 2 != 0) {
            problem(path + key);
            return {};
        }
        QVector<std::complex<double>> values;
        for (qsizetype i = 0; i < parts.size(); i += 2)
            values.append(std::complex<double>(parts.at(i), parts.at(i + 1)));
        return values;
    }

    QMap<QString, double> valueMap(const QJsonObject &o, const QString &key,
                                   const QString &path) const
    {
        // Each entry is read through number() with NaN as both fallback and nonFinite. A null or
        // non-number entry still keeps its key, holding NaN, and its report names the entry, as in
        // "values.<key>" after the section's path.
        QMap<QString, double> values;
        const QJsonObject map = object(o, key, path);
        for (auto i = map.constBegin(); i != map.constEnd(); ++i)
            values.insert(i.key(), number(map, i.key(), path + key + QLatin1Char('.'), nan));
        return values;
    }

    std::optional<Crossover> crossover(const QJsonObject &o, const QString &key,
                                       const QString &path) const
    {
        // An absent key gives nullopt, which leaves the section unset. A present key with a
        // non-object value is reported and still gives a section built from defaults.
        if (!o.contains(key))
            return std::nullopt;
        const QJsonObject c = object(o, key, path);
        const QString at = path + key + QLatin1Char('.');
        Crossover section;
        // The defaults make a passive Butterworth 12 dB low-pass, which the passive table's shared
        // 12 dB row serves.
        section.selection = {named(c, QStringLiteral("method"), at, methods,
                                   Pictures::Method::Passive),
                             named(c, QStringLiteral("type"), at, types,
                                   SelectionTable::FilterType::Butterworth),
                             integer(c, QStringLiteral("slopeDb"), at, 12),
                             named(c, QStringLiteral("side"), at, sides, Pictures::Side::LowPass)};
        section.frequency = text(c, QStringLiteral("frequency"), at);
        section.second = text(c, QStringLiteral("second"), at);
        // A missing unit multiplier reads as 0, not as either of the multipliers that
        // SelectionTable::unitMultiplier gives.
        section.unitMultiplier = integer(c, QStringLiteral("unitMultiplier"), at, 0);
        section.text = shown(c, QStringLiteral("text"), at);
        section.values = valueMap(c, QStringLiteral("values"), at);
        section.exactValues = valueMap(c, QStringLiteral("exactValues"), at);
        // Only an array rebuilds a ladder. Null or an absent key leave the circuit as constructed,
        // and any other kind is reported.
        if (c.value(QStringLiteral("circuit")).isArray()) {
            Circuit::Ladder ladder;
            const QString pAt = at + QStringLiteral("circuit.");
            for (const QJsonValue &v : c.value(QStringLiteral("circuit")).toArray()) {
                // An element that is not an object reads as an empty one. It gives a
                // series-inductor part with zero values that is not locked.
                const QJsonObject p = v.toObject();
                Circuit::LadderPart part;
                part.rung = named(p, QStringLiteral("rung"), pAt, rungs,
                                  Circuit::Rung::SeriesInductor);
                part.inductance = number(p, QStringLiteral("inductance"), pAt, 0.0);
                part.capacitance = number(p, QStringLiteral("capacitance"), pAt, 0.0);
                part.resistance = number(p, QStringLiteral("resistance"), pAt, 0.0);
                part.dcr = number(p, QStringLiteral("dcr"), pAt, 0.0);
                part.locked = boolean(p, QStringLiteral("locked"), pAt);
                ladder << part;
            }
            section.circuit = ladder;
        } else if (!c.value(QStringLiteral("circuit")).isNull()
                   && !c.value(QStringLiteral("circuit")).isUndefined()) {
            problem(at + QStringLiteral("circuit"));
        }
        return section;
    }

    WayDriver wayDriver(const QJsonObject &o, const QString &key, const QString &path) const
    {
        // A missing way reads as empty texts and zero pad values. padParallel reads as infinite,
        // meaning no parallel resistor.
        const QJsonObject w = object(o, key, path);
        const QString at = path + key + QLatin1Char('.');
        WayDriver way;
        const QJsonObject d = object(w, QStringLiteral("driver"), at);
        const QString dAt = at + QStringLiteral("driver.");
        way.driver = {text(d, QStringLiteral("resarja"), dAt), text(d, QStringLiteral("fs"), dAt),
                      text(d, QStringLiteral("qes"), dAt),     text(d, QStringLiteral("qms"), dAt),
                      text(d, QStringLiteral("re"), dAt),      text(d, QStringLiteral("le"), dAt)};
        const QJsonObject l = object(w, QStringLiteral("level"), at);
        const QString lAt = at + QStringLiteral("level.");
        way.level.padDecibels = number(l, QStringLiteral("padDecibels"), lAt, 0.0);
        way.level.padSeries = number(l, QStringLiteral("padSeries"), lAt, 0.0);
        way.level.padParallel = number(l, QStringLiteral("padParallel"), lAt, infinity, infinity);
        way.level.inverted = boolean(l, QStringLiteral("inverted"), lAt);
        way.level.offsetMm = number(l, QStringLiteral("offsetMm"), lAt, 0.0);
        // Presence of the key decides. An empty or wrong-kind series object still gives a
        // SeriesResonance whose missing parts are NaN.
        if (w.contains(QStringLiteral("series"))) {
            const QJsonObject s = object(w, QStringLiteral("series"), at);
            const QString sAt = at + QStringLiteral("series.");
            way.series = SeriesResonance{number(s, QStringLiteral("c"), sAt, nan),
                                         number(s, QStringLiteral("l"), sAt, nan),
                                         number(s, QStringLiteral("r"), sAt, nan)};
        }
        // The same rule as for the series part: the key alone makes an Equalisation, with NaN for
        // a missing c or r.
        if (w.contains(QStringLiteral("equalisation"))) {
            const QJsonObject e = object(w, QStringLiteral("equalisation"), at);
            const QString eAt = at + QStringLiteral("equalisation.");
            way.equalisation = Equalisation{number(e, QStringLiteral("c"), eAt, nan),
                                            number(e, QStringLiteral("r"), eAt, nan)};
        }
        return way;
    }

    Ways ways(const QJsonObject &o, const QString &key) const
    {
        // The top-level path is empty, so paths below start with the key itself, as in
        // "ways.bass.driver.fs".
        const QJsonObject w = object(o, key, QString());
        const QString at = key + QLatin1Char('.');
        Ways ways;
        ways.lowPass = crossover(w, QStringLiteral("lowPass"), at);
        ways.highPass = crossover(w, QStringLiteral("highPass"), at);
        ways.crossover = crossover(w, QStringLiteral("last"), at);
        ways.bass = wayDriver(w, QStringLiteral("bass"), at);
        ways.treble = wayDriver(w, QStringLiteral("treble"), at);
        return ways;
    }

    Simulation::DriverTexts driverValues(const QJsonObject &o, const QString &key,
                                         const QString &path) const
    {
        // Reads at most ten entries by position, in Writer::driverValues' order. A shorter array
        // leaves the rest as constructed, and extra entries are ignored.
        const QJsonArray values = array(o, key, path);
        Simulation::DriverTexts d;
        QString *fields[] = {&d.vas, &d.fs, &d.qts, &d.qes,  &d.qms,
                             &d.re,  &d.le, &d.sd,  &d.xmax, &d.pe};
        for (int i = 0; i < 10 && i < values.size(); ++i) {
            // A non-string entry is reported but is still assigned from its toString() result.
            if (!values.at(i).isString())
                problem(path + key);
            *fields[i] = NumberText::fromPortable(values.at(i).toString(), m_locale);
        }
        return d;
    }

    Driver driver(const QJsonObject &o, const QString &key) const
    {
        // The name is kept as written. Only the values go through the locale conversion.
        const QJsonObject d = object(o, key, QString());
        const QString at = key + QLatin1Char('.');
        return {string(d, QStringLiteral("name"), at),
                driverValues(d, QStringLiteral("values"), at)};
    }

    Enclosure enclosure(const QJsonObject &o, const QString &key) const
    {
        // The ten kept results are read by position like the driver values, but here a non-string
        // entry is converted without a report.
        const QJsonObject e = object(o, key, QString());
        const QString at = key + QLatin1Char('.');
        Enclosure enclosure;
        BoxCalculation::KeptResults &k = enclosure.kept;
        QString *fields[] = {&k.Sfctulos, &k.Sf3tulos, &k.Rfbtulos, &k.Rvbtulos, &k.Rf3tulos,
                             &k.Rlvtulos, &k.Rdvtulos, &k.bfbtulos, &k.bvrtulos, &k.bvftulos};
        const QJsonArray kept = array(e, QStringLiteral("kept"), at);
        for (int i = 0; i < 10 && i < kept.size(); ++i)
            *fields[i] = NumberText::fromPortable(kept.at(i).toString(), m_locale);
        const QJsonArray chart = array(e, QStringLiteral("chart"), at);
        for (const QJsonValue &v : chart) {
            const QJsonObject s = v.toObject();
            const QString sAt = at + QStringLiteral("chart.");
            ChartGeometry::Stroke stroke;
            // Ends are taken in groups of four, and a remainder is dropped. Six values give one
            // line, and the last two are lost.
            const QVector<double> ends = numbers(s, QStringLiteral("lines"), sAt);
            for (qsizetype i = 0; i + 3 < ends.size(); i += 4)
                stroke.lines.append(
                    QLineF(ends.at(i), ends.at(i + 1), ends.at(i + 2), ends.at(i + 3)));
            stroke.colour = QColor(string(s, QStringLiteral("colour"), sAt));
            stroke.width = number(s, QStringLiteral("width"), sAt, 1.0);
            stroke.isGrid = boolean(s, QStringLiteral("grid"), sAt);
            stroke.caption = shown(s, QStringLiteral("caption"), sAt);
            enclosure.chart.append(stroke);
        }
        const QJsonArray size = array(e, QStringLiteral("chartSize"), at);
        // A missing or short array gives -1 for each absent entry, so a missing chartSize becomes
        // QSize(-1, -1), an invalid size.
        enclosure.chartSize = QSize(size.at(0).toInt(-1), size.at(1).toInt(-1));
        // The designed box is rebuilt only when its key is present. A missing type reads as
        // Closed.
        if (e.contains(QStringLiteral("designed"))) {
            const QJsonObject d = object(e, QStringLiteral("designed"), at);
            const QString dAt = at + QStringLiteral("designed.");
            enclosure.designed = Simulation::DesignedBox{named(d, QStringLiteral("type"), dAt,
                                                               boxTypes, BoxModel::BoxType::Closed),
                                                         text(d, QStringLiteral("vb"), dAt),
                                                         text(d, QStringLiteral("vf"), dAt),
                                                         text(d, QStringLiteral("fb"), dAt),
                                                         text(d, QStringLiteral("dv"), dAt),
                                                         text(d, QStringLiteral("vas"), dAt),
                                                         text(d, QStringLiteral("fs"), dAt),
                                                         text(d, QStringLiteral("qts"), dAt)};
        }
        return enclosure;
    }

    std::optional<BoxModel::Inputs> box(const QJsonObject &o, const QString &key) const
    {
        // An absent key gives nullopt, matching Writer leaving out an unset box. Report paths are
        // built by hand, as in "box.driver.vas".
        if (!o.contains(key))
            return std::nullopt;
        const QJsonObject in = object(o, key, QString());
        const QJsonObject d = object(in, QStringLiteral("driver"), key + QLatin1Char('.'));
        const QJsonObject b = object(in, QStringLiteral("box"), key + QLatin1Char('.'));
        const QString dAt = key + QStringLiteral(".driver.");
        const QString bAt = key + QStringLiteral(".box.");
        BoxModel::Inputs inputs;
        inputs.driver = {number(d, QStringLiteral("vas"), dAt, 0.0),
                         number(d, QStringLiteral("fs"), dAt, 0.0),
                         number(d, QStringLiteral("qes"), dAt, 0.0),
                         number(d, QStringLiteral("qms"), dAt, 0.0),
                         number(d, QStringLiteral("re"), dAt, 0.0),
                         number(d, QStringLiteral("le"), dAt, 0.0),
                         number(d, QStringLiteral("sd"), dAt, 0.0),
                         number(d, QStringLiteral("xmax"), dAt, 0.0)};
        inputs.box.type = named(b, QStringLiteral("type"), bAt, boxTypes,
                                BoxModel::BoxType::Closed);
        inputs.box.vb = number(b, QStringLiteral("vb"), bAt, 0.0);
        inputs.box.vf = number(b, QStringLiteral("vf"), bAt, 0.0);
        inputs.box.fb = number(b, QStringLiteral("fb"), bAt, 0.0);
        // These defaults apply only when a key is missing or of the wrong kind: ql 7, one port,
        // one driver, power 1 and a second-order high-pass.
        inputs.box.ql = number(b, QStringLiteral("ql"), bAt, 7.0);
        inputs.box.portDiameter = number(b, QStringLiteral("portDiameter"), bAt, 0.0);
        inputs.box.ports = integer(b, QStringLiteral("ports"), bAt, 1);
        inputs.box.drivers = integer(b, QStringLiteral("drivers"), bAt, 1);
        inputs.power = number(in, QStringLiteral("power"), key + QLatin1Char('.'), 1.0);
        const QJsonObject h = object(in, QStringLiteral("highPass"), key + QLatin1Char('.'));
        const QString hAt = key + QStringLiteral(".highPass.");
        inputs.highPass.frequency = number(h, QStringLiteral("frequency"), hAt, 0.0);
        inputs.highPass.order = integer(h, QStringLiteral("order"), hAt, 2);
        return inputs;
    }

    std::optional<Panels> panels(const QJsonObject &o, const QString &key) const
    {
        // An absent key gives nullopt, as for box.
        if (!o.contains(key))
            return std::nullopt;
        const QJsonObject p = object(o, key, QString());
        const QString at = key + QLatin1Char('.');
        Panels panels;
        CutList::Result &c = panels.cutList;
        const QJsonObject d = object(p, QStringLiteral("dimensions"), at);
        const QString dAt = at + QStringLiteral("dimensions.");
        c.dimensions.texts = {text(d, QStringLiteral("tilavuus"), dAt),
                              text(d, QStringLiteral("pituus"), dAt),
                              text(d, QStringLiteral("leveys"), dAt),
                              text(d, QStringLiteral("korkeus"), dAt)};
        c.dimensions.refusal = string(d, QStringLiteral("refusal"), dAt);
        // Report lines that are not strings are converted without a report.
        for (const QJsonValue &line : array(p, QStringLiteral("report"), at))
            c.report.append(NumberText::fromPortableInText(line.toString(), m_locale));
        for (const QJsonValue &v : array(p, QStringLiteral("panels"), at)) {
            const QJsonObject panel = v.toObject();
            const QString pAt = at + QStringLiteral("panels.");
            c.panels.append({string(panel, QStringLiteral("name"), pAt),
                             integer(panel, QStringLiteral("count"), pAt, 0),
                             number(panel, QStringLiteral("first"), pAt, 0.0),
                             number(panel, QStringLiteral("second"), pAt, 0.0)});
        }
        // Read without a check: a missing or non-boolean value gives true and no report.
        c.portFits = p.value(QStringLiteral("portFits")).toBool(true);
        panels.thickness = text(p, QStringLiteral("thickness"), at);
        return panels;
    }

    std::optional<Measurement::Data> measured(const QJsonObject &o, const QString &key,
                                              const QString &path) const
    {
        // An absent key gives nullopt, which leaves the measurement unset.
        if (!o.contains(key))
            return std::nullopt;
        const QJsonObject m = object(o, key, path);
        const QString at = path + key + QLatin1Char('.');
        Measurement::Data d;
        d.kind = named(m, QStringLiteral("kind"), at, kinds, Measurement::Kind::Response);
        d.frequencies = numbers(m, QStringLiteral("frequencies"), at);
        d.magnitudes = numbers(m, QStringLiteral("magnitudes"), at);
        d.phases = numbers(m, QStringLiteral("phases"), at);
        d.phaseRebuilt = boolean(m, QStringLiteral("phaseRebuilt"), at);
        // The three arrays must be equally long, or the measurement is reported at "frequencies"
        // and dropped. numbers() empties a bad array, so one bad magnitude makes the lengths
        // differ unless all three are empty.
        if (d.magnitudes.size() != d.frequencies.size()
            || d.phases.size() != d.frequencies.size()) {
            problem(at + QStringLiteral("frequencies"));
            return std::nullopt;
        }
        return d;
    }

    Acoustics acoustics(const QJsonObject &o, const QString &key) const
    {
        // The texts and flags fall back to empty and false. Each measurement stays unset when its
        // key is absent or its arrays disagree in length.
        const QJsonObject a = object(o, key, QString());
        const QString at = key + QLatin1Char('.');
        const QJsonObject t = object(a, QStringLiteral("texts"), at);
        const QString tAt = at + QStringLiteral("texts.");
        Acoustics acoustics;
        SystemResponse::WayTexts &w = acoustics.texts;
        w.attenuation = text(t, QStringLiteral("attenuation"), tAt);
        w.offset = text(t, QStringLiteral("offset"), tAt);
        w.re = text(t, QStringLiteral("re"), tAt);
        w.fs = text(t, QStringLiteral("fs"), tAt);
        w.qes = text(t, QStringLiteral("qes"), tAt);
        w.qms = text(t, QStringLiteral("qms"), tAt);
        w.le = text(t, QStringLiteral("le"), tAt);
        w.sensitivity = text(t, QStringLiteral("sensitivity"), tAt);
        w.inverted = boolean(t, QStringLiteral("inverted"), tAt);
        w.compensated = boolean(t, QStringLiteral("compensated"), tAt);
        w.fromBox = boolean(t, QStringLiteral("fromBox"), tAt);
        acoustics.response = measured(a, QStringLiteral("response"), at);
        acoustics.impedance = measured(a, QStringLiteral("impedance"), at);
        acoustics.responsePath = string(a, QStringLiteral("responsePath"), at);
        acoustics.impedancePath = string(a, QStringLiteral("impedancePath"), at);
        return acoustics;
    }

    SystemResponse::WayResult wayResult(const QJsonObject &o, const QString &key,
                                        const QString &path) const
    {
        // A missing way reads as three empty curves. Each curve is checked on its own by
        // complexes().
        const QJsonObject w = object(o, key, path);
        const QString at = path + key + QLatin1Char('.');
        return {complexes(w, QStringLiteral("electrical"), at),
                complexes(w, QStringLiteral("pressure"), at),
                complexes(w, QStringLiteral("input"), at)};
    }

    SystemResponse::Result system(const QJsonObject &o, const QString &key) const
    {
        // No lengths are checked against frequencies here, unlike measured().
        const QJsonObject r = object(o, key, QString());
        const QString at = key + QLatin1Char('.');
        SystemResponse::Result result;
        result.frequencies = numbers(r, QStringLiteral("frequencies"), at);
        result.bass = wayResult(r, QStringLiteral("bass"), at);
        result.treble = wayResult(r, QStringLiteral("treble"), at);
        result.sum = complexes(r, QStringLiteral("sum"), at);
        result.impedance = complexes(r, QStringLiteral("impedance"), at);
        return result;
    }

private:
    const QLocale &m_locale;
    QStringList *m_problems;
};

} // namespace

// Writes every section. box and panels are written only when set, so fromJson's presence checks
// give them back as nullopt. Coil resistances are written like valueMap, with non-finite values as
// null.
QJsonObject toJson(const Speaker &speaker, const QLocale &locale)
{
    const Writer w(locale);
    QJsonObject coils;
    for (auto i = speaker.choice.coilResistance.cbegin(); i != speaker.choice.coilResistance.cend();
         ++i)
        coils.insert(i.key(), number(i.value()));
    QJsonObject object{{QStringLiteral("ways"), w.ways(speaker.crossover)},
                       {QStringLiteral("choice"),
                        QJsonObject{{QStringLiteral("series"),
                                     nameOf(serieses, speaker.choice.series)},
                                    {QStringLiteral("coilResistance"), coils}}},
                       {QStringLiteral("watts"), number(speaker.watts)},
                       {QStringLiteral("bassDriver"), w.driver(speaker.bassDriver)},
                       {QStringLiteral("trebleDriver"), w.driver(speaker.trebleDriver)},
                       {QStringLiteral("enclosure"), w.enclosure(speaker.enclosure)},
                       {QStringLiteral("system"), Writer::system(speaker.system)}};
    // Box and panels are the only optional top-level keys that toJson leaves out.
    if (speaker.box)
        object.insert(QStringLiteral("box"), Writer::box(*speaker.box));
    if (speaker.panels)
        object.insert(QStringLiteral("panels"), w.panels(*speaker.panels));
    object.insert(QStringLiteral("bassAcoustics"), w.acoustics(speaker.bassAcoustics));
    object.insert(QStringLiteral("trebleAcoustics"), w.acoustics(speaker.trebleAcoustics));
    return object;
}

// Never fails: each section is read from its key with defaults, and problems collects the dotted
// paths of values of the wrong kind. Top-level reads pass an empty path, so a report is just the
// key, as in "watts".
Speaker fromJson(const QJsonObject &object, const QLocale &locale, QStringList *problems)
{
    const Reader r(locale, problems);
    Speaker speaker;
    speaker.crossover = r.ways(object, QStringLiteral("ways"));
    const QJsonObject choice = r.object(object, QStringLiteral("choice"), QString());
    // A missing or unknown series reads as E12.
    speaker.choice.series = r.named(choice, QStringLiteral("series"), QStringLiteral("choice."),
                                    serieses, ESeries::Series::E12);
    speaker.choice.coilResistance = r.valueMap(choice, QStringLiteral("coilResistance"),
                                               QStringLiteral("choice."));
    // A missing watts value reads as 100, and null reads as NaN.
    speaker.watts = r.number(object, QStringLiteral("watts"), QString(), 100.0);
    speaker.bassDriver = r.driver(object, QStringLiteral("bassDriver"));
    speaker.trebleDriver = r.driver(object, QStringLiteral("trebleDriver"));
    speaker.enclosure = r.enclosure(object, QStringLiteral("enclosure"));
    speaker.box = r.box(object, QStringLiteral("box"));
    speaker.panels = r.panels(object, QStringLiteral("panels"));
    speaker.bassAcoustics = r.acoustics(object, QStringLiteral("bassAcoustics"));
    speaker.trebleAcoustics = r.acoustics(object, QStringLiteral("trebleAcoustics"));
    speaker.system = r.system(object, QStringLiteral("system"));
    return speaker;
}

} // namespace Design
