// SPDX-License-Identifier: GPL-3.0-or-later
#include "buildsheet/buildsheet.h"

#include "common/numbertext.h"
#include "crossover/circuitdescription.h"
#include "images/pictures.h"
#include "images/schematic.h"
#include "response/responseplot.h"
#include "response/vastewindow.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPicture>

#include <cmath>

namespace BuildSheet {

namespace {

using Pictures::Side;

// Sizes in points (1/72 inch), the unit the pages are laid out in.
constexpr double headerHeight = 30.0;
constexpr double gap = 8.0;
constexpr int bodySize = 9;
constexpr int headingSize = 13;
constexpr int titleSize = 18;

QFont font(int size, bool bold = false)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(size); // painter units are points
    f.setBold(bold);
    return f;
}

// A drawing recorded as lines and texts, with the size it was drawn at.
struct Drawing {
    QPicture picture;
    QSizeF size;
};

Drawing schematic(const QString &pictureName)
{
    Drawing d;
    const Pictures::Schematic::Circuit circuit = Pictures::circuitDescription(pictureName);
    if (circuit.stages.isEmpty())
        return d;
    const Pictures::Sketch sketch = Pictures::Schematic::sketch(circuit, 420);
    const QRect bounds = sketch.bounds().adjusted(-4, -4, 4, 4);
    QPainter p(&d.picture);
    p.setRenderHint(QPainter::Antialiasing);
    sketch.render(p, -bounds.topLeft());
    p.end();
    d.size = bounds.size();
    return d;
}

Drawing chart(const QVector<double> &frequencies, const QVector<Response::Curve> &curves,
              const QString &name, const QString &unit, const ResponsePlot::Scale &scale,
              double marker)
{
    Drawing d;
    ResponsePlot plot(nullptr, name, unit, nullptr);
    plot.resize(720, 300);
    plot.setScale(scale);
    plot.setMarker(marker);
    plot.setCurves(frequencies, VasteWindow::plotLines(curves));
    QPainter p(&d.picture);
    p.setRenderHint(QPainter::Antialiasing);
    plot.paintContents(p);
    p.end();
    d.size = plot.size();
    return d;
}

Drawing boxChart(const Box &box)
{
    Drawing d;
    QPainter p(&d.picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.0));
    const QRectF area(QPointF(0, 0), QSizeF(box.chartSize));
    p.drawRect(area);
    // As the chart shows it: what leaves its area is cut off.
    p.setClipRect(area);
    for (const ResponseChart::Stroke &stroke : box.chart) {
        p.setPen(QPen(stroke.isGrid ? QColor(0xC0, 0xC0, 0xC0) : stroke.colour, stroke.width));
        p.drawLines(stroke.lines);
    }
    p.end();
    d.size = box.chartSize;
    return d;
}

class Pages
{
public:
    Pages(QPainter &painter, QPagedPaintDevice &device, const QString &header)
        : m_painter(painter)
        , m_device(device)
        , m_header(header)
    {
        const QRectF paint = device.pageLayout().paintRect(QPageLayout::Point);
        m_body = QRectF(0, headerHeight, paint.width(), paint.height() - headerHeight);
        m_scale = device.logicalDpiX() / 72.0;
        startPage();
    }

    int pages() const { return m_page; }

    void newPage()
    {
        m_device.newPage();
        ++m_page;
        startPage();
    }

    // Room for `height` points on this page, or a new page.
    void need(double height)
    {
        if (m_y + height > m_body.bottom() && m_y > m_body.top())
            newPage();
    }

    void title(const QString &text) { write(text, titleSize, true, 4.0); }

    void heading(const QString &text)
    {
        need(headingSize * 4.0);
        m_y += gap;
        write(text, headingSize, true, 3.0);
    }

    void paragraph(const QString &text, int size = bodySize, bool bold = false)
    {
        write(text, size, bold, 3.0);
    }

    // A table with a header row; columns as fractions of the width.
    void table(const QStringList &headers, const QVector<QStringList> &rows,
               const QVector<double> &widths, const QVector<bool> &marked = {})
    {
        const QFont plain = font(bodySize);
        const double rowHeight = QFontMetricsF(plain).height() + 4.0;
        const auto drawRow = [&](const QStringList &cells, bool bold, bool mark) {
            need(rowHeight);
            double x = m_body.left();
            m_painter.setFont(font(bodySize, bold || mark));
            m_painter.setPen(mark ? QColor(0xC0, 0x00, 0x00) : QColor(Qt::black));
            for (qsizetype c = 0; c < cells.size() && c < widths.size(); ++c) {
                const double w = widths[c] * m_body.width();
                m_painter.drawText(QRectF(x + 2, m_y, w - 4, rowHeight),
                                   Qt::AlignVCenter | (c == 0 ? Qt::AlignLeft : Qt::AlignRight),
                                   cells[c]);
                x += w;
            }
            m_painter.setPen(QPen(QColor(0x90, 0x90, 0x90), 0.5));
            m_painter.drawLine(QPointF(m_body.left(), m_y + rowHeight),
                               QPointF(m_body.right(), m_y + rowHeight));
            m_painter.setPen(Qt::black);
            m_y += rowHeight;
        };
        drawRow(headers, true, false);
        for (qsizetype r = 0; r < rows.size(); ++r)
            drawRow(rows[r], false, r < marked.size() && marked[r]);
        m_y += gap;
    }

    // A recorded drawing scaled to `width` points (never above its own size
    // at 0.75 points a pixel), and beside it a column of texts.
    void drawing(const Drawing &d, double width, const QStringList &beside = {})
    {
        if (d.size.isEmpty())
            return;
        const double scale = std::min(width / d.size.width(), 0.75);
        const double height = d.size.height() * scale;
        const QFont plain = font(bodySize);
        const double textHeight = beside.size() * (QFontMetricsF(plain).height() + 2.0);
        need(std::max(height, textHeight) + gap);
        m_painter.save();
        m_painter.translate(m_body.left(), m_y);
        // A picture plays itself from the resolution it was recorded at to
        // the device's own; the scale to points already includes that.
        const double played = double(m_device.logicalDpiX()) / d.picture.logicalDpiX();
        m_painter.scale(scale / played, scale / played);
        m_painter.drawPicture(QPointF(0, 0), d.picture);
        m_painter.restore();
        if (!beside.isEmpty()) {
            const double x = m_body.left() + d.size.width() * scale + 16.0;
            double y = m_y;
            m_painter.setFont(plain);
            for (const QString &line : beside) {
                m_painter.drawText(QRectF(x, y, m_body.right() - x, 14.0),
                                   Qt::AlignLeft | Qt::AlignVCenter, line);
                y += QFontMetricsF(plain).height() + 2.0;
            }
        }
        m_y += std::max(height, textHeight) + gap;
    }

private:
    void startPage()
    {
        m_painter.resetTransform();
        m_painter.scale(m_scale, m_scale);
        m_painter.setPen(Qt::black);
        m_painter.setFont(font(8));
        const QRectF line(0, 0, m_body.width(), headerHeight - 10.0);
        m_painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_header);
        m_painter.drawText(line, Qt::AlignRight | Qt::AlignVCenter,
                           QStringLiteral("Sivu %1").arg(m_page));
        m_painter.setPen(QPen(Qt::black, 0.7));
        m_painter.drawLine(QPointF(0, headerHeight - 8.0),
                           QPointF(m_body.width(), headerHeight - 8.0));
        m_y = m_body.top();
    }

    void write(const QString &text, int size, bool bold, double after)
    {
        const QFont f = font(size, bold);
        const QRectF bounds = QFontMetricsF(f).boundingRect(QRectF(0, 0, m_body.width(), 10000.0),
                                                            Qt::TextWordWrap, text);
        need(bounds.height());
        m_painter.setFont(f);
        m_painter.setPen(Qt::black);
        m_painter.drawText(QRectF(m_body.left(), m_y, m_body.width(), bounds.height()),
                           Qt::TextWordWrap | Qt::AlignLeft, text);
        m_y += bounds.height() + after;
    }

    QPainter &m_painter;
    QPagedPaintDevice &m_device;
    QString m_header;
    QRectF m_body;
    double m_scale = 1.0;
    double m_y = 0.0;
    int m_page = 1;
};

QString sideText(Side side)
{
    return side == Side::LowPass ? QStringLiteral("alipäästö") : QStringLiteral("ylipäästö");
}

QString typeText(SelectionTable::FilterType type)
{
    switch (type) {
    case SelectionTable::FilterType::Butterworth: return QStringLiteral("Butterworth");
    case SelectionTable::FilterType::Bessel: return QStringLiteral("Bessel");
    case SelectionTable::FilterType::LinkwitzRiley: return QStringLiteral("Linkwitz-Riley");
    }
    return QString();
}

// The parts of one group, as "L1 = 0.56 mH (laskettu 0.600 mH), DCR 0.4 Ω".
QStringList valueLines(const QVector<Parts::Row> &rows, const QString &group,
                       const Parts::Choice &choice, const QLocale &locale)
{
    QStringList lines;
    for (const Parts::Row &row : rows) {
        if (!row.id.startsWith(group + QLatin1Char('/')))
            continue;
        QString line = row.osa + QStringLiteral(" = ") + row.vakioarvo
                       + QStringLiteral(" (laskettu ") + row.laskettu + QLatin1Char(')');
        if (row.coil)
            line += QStringLiteral(", DCR ")
                    + NumberText::general(choice.coilResistance.value(row.id, 0.0), locale)
                    + QStringLiteral(" Ω");
        lines << line;
    }
    return lines;
}

} // namespace

QString header(const Content &content)
{
    QStringList parts{QStringLiteral("Kovra 2.0 - Rakennusohje"), content.project,
                      QLocale().toString(content.date, QLocale::ShortFormat)};
    if (!content.drivers.isEmpty())
        parts << QStringLiteral("Kaiuttimet: ") + content.drivers.join(QStringLiteral(", "));
    return parts.join(QStringLiteral("  |  "));
}

QStringList assumptions()
{
    return {
        QStringLiteral("Suotimen osat ovat ideaalisia: kelan ainoa häviö on sen tasavirtavastus "
                       "(DCR), kondensaattorit ja vastukset ovat häviöttömiä."),
        QStringLiteral("Kaiutin on sähköinen malli Thiele/Small-arvoista: Re ja Le sarjassa, "
                       "resonanssi rinnakkaispiirinä Res = Re·Qms/Qes, Lces = Re/(2π·fs·Qes), "
                       "Cmes = Qes/(2π·fs·Re). Ilman kaiutinmallia kuormana on "
                       "nimellisimpedanssin suuruinen vastus."),
        QStringLiteral("Vakioarvo on valitun E-sarjan (E6, E12, E24) lähin arvo suhteena: "
                       "pienin |log(vakioarvo / laskettu)|."),
        QStringLiteral("Toleranssikaista: jokainen osa voi olla enintään ±toleranssin verran "
                       "arvostaan. Kaista on pahin tapaus kullakin taajuudella: kaikki osien "
                       "ääriarvojen yhdistelmät (yli kahdeksalla osalla 256 satunnaista) ja "
                       "satunnaisarvontoja, joista taso työnnetään vielä osa kerrallaan ääriinsä."),
        QStringLiteral("Vastusten teho: suurin häviöteho välillä 20 Hz - 20 kHz, kun vahvistin "
                       "antaa siniaaltona tehon P nimellisimpedanssiin Z, eli jännite on "
                       "U = √(P·Z). Yli 10 W tarvitsee tavallista suuremman vastuksen."),
        QStringLiteral("Kotelo: sisätilavuus on ulkomitat vähennettyinä kahdella levynpaksuudella "
                       "kussakin suunnassa; nettotilavuus on sisätilavuus vähennettynä "
                       "refleksiputken (ulkohalkaisijan mukaan), kaiuttimen ja tuennan "
                       "tilavuudella. Putken sisäpään ja takalevyn väliin jätetään putken "
                       "halkaisijan verran tilaa."),
        QStringLiteral("Kotelon vastekäyrät ovat kotelolaskelman malleista; huoneen, "
                       "kotelon vuotojen ja vaimennusmateriaalin vaikutus ei ole mukana."),
    };
}

int print(const Content &content, QPagedPaintDevice &device)
{
    device.setPageSize(QPageSize(QPageSize::A4));
    device.setPageMargins(QMarginsF(15, 12, 15, 12), QPageLayout::Millimeter);
    QPainter painter;
    if (!painter.begin(&device))
        return 0;
    painter.setRenderHint(QPainter::Antialiasing);
    const QLocale locale;
    Pages pages(painter, device, header(content));

    pages.title(QStringLiteral("Rakennusohje: ") + content.project);
    pages.paragraph(QStringLiteral("Päivätty %1. Vakioarvot sarjasta %2, vahvistimen teho %3 W.")
                        .arg(QLocale().toString(content.date, QLocale::LongFormat),
                             ESeries::name(content.choice.series),
                             NumberText::general(content.watts, locale)));

    const QVector<Parts::Part> parts = Parts::parts(content.design, locale);
    const QMap<QString, double> power = Parts::resistorPower(content.design, content.choice,
                                                             content.watts, locale);
    const QVector<Parts::Row> rows = Parts::rows(parts, content.choice, power, locale);

    // The ways of the crossover.
    pages.heading(QStringLiteral("1. Jakosuodin"));
    bool anyWay = false;
    for (const Pictures::Side side : {Pictures::Side::LowPass, Pictures::Side::HighPass}) {
        std::optional<Response::Crossover> c = content.design.way(side);
        if (!c && content.design.crossover && content.design.crossover->selection.side == side)
            c = content.design.crossover;
        if (!c)
            continue;
        anyWay = true;
        const SelectionTable::Selection &s = c->selection;
        const bool passive = s.method == Pictures::Method::Passive;
        const QString picture = Pictures::circuitName(s.method, s.slopeDb, side);
        pages.paragraph(
            Parts::wayName(side) + QStringLiteral(" (") + sideText(side) + QStringLiteral("): ")
                + typeText(s.type) + QStringLiteral(" %1 dB/oktaavi, ").arg(s.slopeDb)
                + (passive ? QStringLiteral("passiivinen") : QStringLiteral("aktiivinen"))
                + QStringLiteral(", jakotaajuus ") + c->frequency + QStringLiteral(" Hz")
                + (passive ? QStringLiteral(", impedanssi ") + c->second + QStringLiteral(" Ω")
                           : QString()),
            bodySize, true);
        pages.drawing(schematic(picture), 300,
                      valueLines(rows, Response::groupOf(side), content.choice, locale));
    }
    if (!anyWay)
        pages.paragraph(QStringLiteral("Jakosuodinta ei ole laskettu."));

    pages.heading(QStringLiteral("2. Osaluettelo"));
    if (rows.isEmpty()) {
        pages.paragraph(QStringLiteral("Ei osia."));
    } else {
        QVector<QStringList> cells;
        QVector<bool> marked;
        for (const Parts::Row &row : rows) {
            const double dcr = content.choice.coilResistance.value(row.id, 0.0);
            cells << QStringList{row.osa,
                                 row.laskettu,
                                 row.vakioarvo,
                                 row.poikkeama + QStringLiteral(" %"),
                                 row.teho
                                     + (row.overRating ? QStringLiteral(" (yli 10 W)") : QString()),
                                 row.coil ? NumberText::general(dcr, locale) : QString()};
            marked << row.overRating;
        }
        pages.table({QStringLiteral("Osa"), QStringLiteral("Laskettu"), QStringLiteral("Vakioarvo"),
                     QStringLiteral("Poikkeama"), QStringLiteral("Teho (W)"),
                     QStringLiteral("DCR (Ω)")},
                    cells, {0.28, 0.15, 0.14, 0.13, 0.18, 0.12}, marked);
    }

    pages.heading(QStringLiteral("3. Impedanssin korjaus ja L-pad"));
    if (!content.design.series && !content.design.equalisation)
        pages.paragraph(QStringLiteral("Korjauspiirejä ei ole laskettu."));
    if (content.design.series) {
        pages.paragraph(QStringLiteral("Sarjaresonanssipiiri kaiuttimen rinnalla"), bodySize, true);
        pages.drawing(schematic(QStringLiteral("sarjaresonanssi")), 240,
                      valueLines(rows, Response::seriesGroup, content.choice, locale));
    }
    if (content.design.equalisation) {
        pages.paragraph(QStringLiteral("Impedanssin tasaus kaiuttimen rinnalla"), bodySize, true);
        pages.drawing(schematic(QStringLiteral("inpedanssitasaus")), 240,
                      valueLines(rows, Response::equalisationGroup, content.choice, locale));
    }
    pages.paragraph(QStringLiteral("L-pad: ei käytössä tässä suunnitelmassa."));

    pages.heading(QStringLiteral("4. Vasteet"));
    Response::Build build;
    build.standard = content.choice.series;
    build.coilResistance = content.choice.coilResistance;
    const Response::Curves curves = Response::compute(content.design, locale, build);
    if (!curves.level.isEmpty()) {
        pages.paragraph(QStringLiteral("Suotimen vaste vakioarvoilla ja kelojen resistansseilla"),
                        bodySize, true);
        pages.drawing(chart(curves.frequencies, curves.level, QStringLiteral("vaste"),
                            QStringLiteral("dB"), {-40.0, 10.0, 10.0}, curves.crossover),
                      500);
    }
    if (!curves.impedance.isEmpty()) {
        double top = 50.0;
        for (const Response::Curve &c : curves.impedance)
            for (double v : c.values)
                if (std::isfinite(v))
                    top = std::max(top, std::min(1000.0, std::ceil(v / 50.0) * 50.0));
        pages.paragraph(QStringLiteral("Kaiuttimen impedanssi"), bodySize, true);
        pages.drawing(chart(curves.frequencies, curves.impedance, QStringLiteral("impedanssi"),
                            QStringLiteral("Ω"), {0.0, top, top / 5.0}, curves.crossover),
                      500);
    }
    if (!content.box.chartSize.isEmpty() && !content.box.chart.isEmpty()) {
        pages.paragraph(QStringLiteral("Kotelon vaste (kotelolaskelman kaavio, 10 Hz - 1 kHz)"),
                        bodySize, true);
        pages.drawing(boxChart(content.box), 400);
    }
    if (curves.level.isEmpty() && curves.impedance.isEmpty() && content.box.chart.isEmpty())
        pages.paragraph(QStringLiteral("Ei vastekäyriä."));

    pages.heading(QStringLiteral("5. Kotelo"));
    for (const QString &line : content.box.enclosure)
        pages.paragraph(line);
    if (content.box.hasCutList) {
        const CutList::Result &cut = content.box.cutList;
        pages.paragraph(QStringLiteral("Etu- ja takalevy ovat koko kotelon levyiset ja korkuiset, "
                                       "sivut etu- ja takalevyn välissä, kansi ja pohja sivujen "
                                       "välissä. Pituus on syvyys edestä taakse."));
        for (const QString &line : cut.report) {
            // The panels follow as a table.
            if (!line.startsWith(QLatin1Char(' ')) && !line.startsWith(QStringLiteral("Levyt ")))
                pages.paragraph(line, bodySize, !cut.portFits && line == cut.report.last());
        }
        QVector<QStringList> cells;
        for (const CutList::Panel &p : cut.panels)
            cells << QStringList{p.name, QString::number(p.count),
                                 NumberText::format(p.first, QStringLiteral("0"), locale),
                                 NumberText::format(p.second, QStringLiteral("0"), locale),
                                 content.box.thickness};
        pages.table({QStringLiteral("Levy"), QStringLiteral("Kpl"), QStringLiteral("Pituus (mm)"),
                     QStringLiteral("Leveys (mm)"), QStringLiteral("Paksuus (mm)")},
                    cells, {0.34, 0.1, 0.18, 0.18, 0.2});
    } else if (content.box.enclosure.isEmpty()) {
        pages.paragraph(QStringLiteral("Koteloa ei ole laskettu."));
    } else {
        pages.paragraph(QStringLiteral("Levyjen leikkuulista tulee, kun kotelon mitat on "
                                       "laskettu laatikkoikkunassa."));
    }

    pages.heading(QStringLiteral("6. Mallin oletukset"));
    for (const QString &line : assumptions())
        pages.paragraph(line);

    const int count = pages.pages();
    return painter.end() ? count : 0;
}

} // namespace BuildSheet
