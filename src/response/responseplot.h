// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFrame>
#include <QString>
#include <QVector>

class QLabel;
class QPainter;

// A chart of curves over 20 Hz to 20 kHz on a logarithmic frequency axis: a
// sunken frame round the plot, its grid and axis labels, a legend at the
// right, the crossover frequency marked, and a readout of every curve at the
// frequency under the mouse (or chosen with the arrow keys) written into a
// label under the chart. Everything is painted from the data, so the chart
// is sharp at any scale and prints as lines and texts.
class ResponsePlot : public QFrame
{
    Q_OBJECT

public:
    struct Line {
        QString name;
        QColor colour;
        QVector<double> values; // at each frequency; NaN leaves a gap
    };

    // The level axis: from `bottom` to `top` in steps of `step`.
    struct Scale {
        double bottom = 0.0;
        double top = 0.0;
        double step = 1.0;
    };

    ResponsePlot(QWidget *parent, const QString &name, const QString &unit, QLabel *readout);

    void setCurves(const QVector<double> &frequencies, const QVector<Line> &lines);
    void setScale(const Scale &scale);
    // The crossover frequency marked with a dashed line; 0 for none.
    void setMarker(double hertz);
    // What the chart says while it has no curve.
    void setEmptyText(const QString &text);

    const QVector<Line> &lines() const { return m_lines; }
    const Scale &scale() const { return m_scale; }
    double marker() const { return m_marker; }

    // The plot area and the legend's column, in widget coordinates.
    QRectF plotArea() const;
    QRectF legendArea() const;
    // Where a frequency and a value lie on the plot.
    double xOf(double hertz) const;
    double yOf(double value) const;

    // The frequency sample the readout shows, -1 for none.
    int readoutSample() const { return m_cursor; }
    void setReadoutSample(int index);

    // Paints the chart's contents (grid, labels, curves, legend) inside the
    // frame.
    void paintContents(QPainter &painter) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    void updateReadout();
    int nearestSample(double x) const;

    QString m_unit;
    QLabel *m_readout;
    QVector<double> m_frequencies;
    QVector<Line> m_lines;
    Scale m_scale;
    double m_marker = 0.0;
    QString m_emptyText;
    int m_cursor = -1;
};
