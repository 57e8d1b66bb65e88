// SPDX-License-Identifier: GPL-3.0-or-later
#include "response/vasteform.h"

#include "common/twips.h"
#include "response/responseplot.h"
#include "ui/controls.h"

#include <QGroupBox>
#include <QLabel>

namespace {

// Frames of 9360 x 3780 twips, the chart inside and its readout under it.
ResponsePlot *chart(QGroupBox *frame, const QString &name, const QString &unit, QLabel **readout,
                    const QString &readoutName)
{
    *readout = Controls::label(frame, readoutName, QString(), Twips::rect(120, 3360, 9120, 285));
    auto *plot = new ResponsePlot(frame, name, unit, *readout);
    plot->setGeometry(Twips::rect(120, 300, 9120, 3000));
    plot->setAccessibleName(frame->title());
    (*readout)->setAccessibleName(frame->title() + QStringLiteral(": lukema"));
    return plot;
}

} // namespace

VasteForm VasteForm::build(QWidget *client)
{
    VasteForm f;
    f.Frame1 = Controls::frame(client, QStringLiteral("Frame1"), QStringLiteral("Taajuusvaste"),
                               Twips::rect(120, 60, 9360, 3780));
    f.vastekuva = chart(f.Frame1, QStringLiteral("vastekuva"), QStringLiteral("dB"), &f.vastelukema,
                        QStringLiteral("vastelukema"));
    // Beside the legend, under its five rows.
    const QRectF legend = f.vastekuva->legendArea();
    f.rajat = Controls::label(f.vastekuva, QStringLiteral("rajat"), QString(),
                              QRect(int(legend.left()), int(legend.bottom()) - 64,
                                    int(legend.width()), 64));
    f.rajat->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    f.rajat->setAccessibleName(QStringLiteral("-3 dB taajuudet"));

    f.Frame2 = Controls::frame(client, QStringLiteral("Frame2"), QStringLiteral("Impedanssi"),
                               Twips::rect(120, 3960, 9360, 3780));
    f.impedanssikuva = chart(f.Frame2, QStringLiteral("impedanssikuva"), QStringLiteral("Ω"),
                             &f.impedanssilukema, QStringLiteral("impedanssilukema"));
    return f;
}

QList<QWidget *> VasteForm::keyboardOrder() const
{
    return {vastekuva, impedanssikuva};
}
