#pragma once

#include <QImage>
#include <QString>

class QLabel;

// The picture box that shows the circuit of the selection or a compensation
// drawing, and the name of the drawing it shows ("picpas6dbali",
// "sarjaresonanssi", "inpedanssitasaus"; empty before the first picture).
class CircuitPicture
{
public:
    explicit CircuitPicture(QLabel *box);

    void show(const QString &key, const QImage &image);
    QString key() const { return m_key; }
    QImage image() const { return m_image; }

private:
    QLabel *m_box;
    QString m_key;
    QImage m_image;
};
