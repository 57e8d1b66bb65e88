// SPDX-License-Identifier: GPL-3.0-or-later
#include "crossover/compensationform.h"

#include "common/twips.h"
#include "ui/accessibility.h"
#include "ui/controls.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// A caption 375 by 255 twips, right-aligned, placed in its parent's coordinates. It carries the
// tooltip that nameAfter in build() later reads back to describe the box beside it.
QLabel *tipLabel(QWidget *parent, const char *name, const char *caption, int left, int top,
                 const QString &toolTip)
{
    return Controls::label(parent, QString::fromLatin1(name), QString::fromLatin1(caption),
                           Twips::rect(left, top, 375, 255), Qt::AlignRight, toolTip);
}

// A right-aligned text box 975 by 285 twips. Its position is in twips of whichever parent is
// given, either a frame or the window's client area.
QLineEdit *box(QWidget *parent, const char *name, int left, int top)
{
    QLineEdit *b = Controls::textBox(parent, QString::fromLatin1(name),
                                     Twips::rect(left, top, 975, 285), Qt::AlignRight);
    b->raise(); // boxes on the window lie over their frame
    return b;
}

} // namespace

CompensationForm CompensationForm::build(QWidget *client)
{
    // Value-initialised, so every pointer starts out null until build assigns it.
    CompensationForm f{};
    // Both Re labels share this tip. The resarja and re boxes are then told apart only by the
    // frame title that nameAfter puts in front.
    const QString reTip = QStringLiteral("Kaiuttimen DC resistanssi ohmeina");

    QGroupBox *frame6 = Controls::frame(client, QStringLiteral("Frame6"),
                                        QStringLiteral("Sarjaresonanssipiiri"),
                                        Twips::rect(4440, 720, 1695, 2295));
    QLabel *label15 = tipLabel(frame6, "Label15", "Re", 120, 360, reTip);
    f.resarja = box(frame6, "resarja", 600, 360);
    QLabel *fs = tipLabel(frame6, "fs", "fs", 120, 720,
                          QStringLiteral("Elementin resonanssitaajuus hertseinä"));
    QLabel *qes = tipLabel(frame6, "qes", "Qes", 120, 1080,
                           QStringLiteral("Elementin sähköinen hyvyysluku (ei pakollinen!)"));
    QLabel *qms = tipLabel(frame6, "qms", "Qms", 120, 1440,
                           QStringLiteral("Elementin mekaaninen hyvyysluku (ei pakollinen!)"));
    f.kuva1 = Controls::button(frame6, QStringLiteral("kuva1"), QStringLiteral("&Kuva"),
                               Twips::rect(120, 1800, 615, 375));
    f.laskesarja = Controls::button(frame6, QStringLiteral("laskesarja"), QStringLiteral("&Laske"),
                                    Twips::rect(840, 1800, 735, 375));

    QGroupBox *frame7 = Controls::frame(client, QStringLiteral("Frame7"),
                                        QStringLiteral("Impedanssin tasaus"),
                                        Twips::rect(4440, 3120, 1695, 1575));
    QLabel *label16 = tipLabel(frame7, "Label16", "Re", 120, 360, reTip);
    QLabel *label17 = tipLabel(frame7, "Label17", "Le", 120, 720,
                               QStringLiteral("Kaiuttimen induktanssi millihenryinä"));
    f.kuva2 = Controls::button(frame7, QStringLiteral("kuva2"), QStringLiteral("&Kuva"),
                               Twips::rect(120, 1080, 615, 375));
    f.lasketasaus = Controls::button(frame7, QStringLiteral("lasketasaus"),
                                     QStringLiteral("&Laske"), Twips::rect(840, 1080, 735, 375));

    // These boxes belong to the window itself, placed over their frames.
    f.fsarja = box(client, "fsarja", 5040, 1440);
    // Client coordinates line up with the frame's own: 5040 − 4440 = 600 and 1800 − 720 = 1080. So
    // qessarja sits at x 600, y 1080 within Frame6, beside the Qes label and in the column of
    // resarja.
    f.qessarja = box(client, "qessarja", 5040, 1800);
    f.qmssarja = box(client, "qmssarja", 5040, 2160);
    f.re = box(client, "re", 5040, 3360);
    f.le = box(client, "le", 5040, 3720);

    // Each box is named by its label and described by the label's tooltip
    // with the panel it belongs to, as most of them lie outside their frame.
    const auto nameAfter = [](QLineEdit *box, QLabel *label, const QGroupBox *frame) {
        Accessibility::nameAfter(box, label,
                                 frame->title() + QStringLiteral(": ") + label->toolTip());
    };
    nameAfter(f.resarja, label15, frame6);
    nameAfter(f.fsarja, fs, frame6);
    nameAfter(f.qessarja, qes, frame6);
    nameAfter(f.qmssarja, qms, frame6);
    nameAfter(f.re, label16, frame7);
    nameAfter(f.le, label17, frame7);
    // Both buttons read "Kuva" on screen, so only these descriptions say which circuit each one
    // shows.
    f.kuva1->setAccessibleDescription(QStringLiteral("Näyttää sarjaresonanssipiirin kytkennän"));
    f.kuva2->setAccessibleDescription(QStringLiteral("Näyttää impedanssin tasauksen kytkennän"));
    // Each panel's boxes are tied only to its own Laske button. The four series resonance boxes
    // never drive the equalisation, and the two equalisation boxes never drive the series
    // resonance.
    Controls::enterClicks(f.laskesarja, {f.resarja, f.fsarja, f.qessarja, f.qmssarja});
    Controls::enterClicks(f.lasketasaus, {f.re, f.le});
    return f;
}

// Creation order would put kuva1 and laskesarja before fsarja, because the buttons are made in
// Frame6 before the window's boxes. This list gives the visual order instead: all four series
// boxes first, then their buttons.
QList<QWidget *> CompensationForm::keyboardOrder() const
{
    return {resarja, fsarja, qessarja, qmssarja, kuva1, laskesarja, re, le, kuva2, lasketasaus};
}
