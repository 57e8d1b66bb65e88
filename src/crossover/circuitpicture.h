// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/drawnpicture.h"

#include <QImage>
#include <QString>

#include <functional>

class QLabel;

// The picture box that shows the circuit of the selection or a compensation
// drawing, and the name of the drawing it shows ("picpas6dbali",
// "sarjaresonanssi", "inpedanssitasaus"; empty before the first picture).
// Drawings are shown at the device pixel ratio of the box's screen.
class CircuitPicture
{
public:
    explicit CircuitPicture(QLabel *box);

    void show(const QString &key, DrawnPicture::Draw draw);
    // The picture file of that name where PictureFile looks for it (the
    // working folder, then the program's folder), its high-DPI variant where
    // the screen asks for one; the drawing when no such file can be read.
    void showFile(const QString &key, const QString &fileName, DrawnPicture::Draw drawing);

    // The accessible name of the box follows what it shows: `namer` turns
    // the key of the picture into the name; rename() asks it again, for
    // what the key alone does not tell.
    using Namer = std::function<QString(const QString &key)>;
    void setNamer(Namer namer);
    void rename();

    QString key() const { return m_key; }
    DrawnPicture::Draw drawing() const { return m_draw; }
    // The picture as shown, at the box's device pixel ratio.
    QImage image() const;

private:
    QLabel *m_box;
    QString m_key;
    DrawnPicture::Draw m_draw;
    Namer m_namer;
};
