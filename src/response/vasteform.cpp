// SPDX-License-Identifier: GPL-3.0-or-later
#include "response/vasteform.h"

#include "common/twips.h"
#include "ui/accessibility.h"
#include "ui/chartframe.h"
#include "ui/controls.h"
#include "ui/responseplot.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// Frames of 9360 x 3780 twips, the chart inside and its readout under it.
constexpr ChartFrame::Rows chartRows{300, 480, 420, 285};

} // namespace

VasteForm VasteForm::build(QWidget *client)
{
    VasteForm f;
    // The level chart sits at the top of the client area, 9360 × 3780 twips.
    const ChartFrame level = ChartFrame::build(client, QStringLiteral("Frame1"),
                                               QStringLiteral("Taajuusvaste"),
                                               Twips::rect(120, 60, 9360, 3780),
                                               QStringLiteral("vastekuva"), QStringLiteral("dB"),
                                               QStringLiteral("vastelukema"), chartRows);
    f.Frame1 = level.frame;
    f.vastekuva = level.plot;
    f.vastelukema = level.readout;
    // Beside the legend, under its five rows.
    const QRectF legend = f.vastekuva->legendArea();
    // The label is a child of the plot, 64 px tall, at the bottom of the legend column.
    f.rajat = Controls::label(f.vastekuva, QStringLiteral("rajat"), QString(),
                              QRect(int(legend.left()), int(legend.bottom()) - 64,
                                    int(legend.width()), 64));
    f.rajat->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    f.rajat->setAccessibleName(QStringLiteral("-3 dB taajuudet"));

    // The impedance chart sits directly below: 60 + 3780 + 120 twips of gap gives 3960.
    const ChartFrame impedance = ChartFrame::build(client, QStringLiteral("Frame2"),
                                                   QStringLiteral("Impedanssi"),
                                                   Twips::rect(120, 3960, 9360, 3780),
                                                   QStringLiteral("impedanssikuva"),
                                                   QStringLiteral("Ω"),
                                                   QStringLiteral("impedanssilukema"), chartRows);
    f.Frame2 = impedance.frame;
    f.impedanssikuva = impedance.plot;
    f.impedanssilukema = impedance.readout;

    // The option row sits under both charts, which end at 3960 + 3780 = 7740 twips.
    f.vakioarvot = new QCheckBox(QStringLiteral("Vakioarvoilla"), client);
    f.vakioarvot->setObjectName(QStringLiteral("vakioarvot"));
    f.vakioarvot->setGeometry(Twips::rect(240, 7830, 1800, 285));
    f.vakioarvot->setToolTip(
        QStringLiteral("Osaluettelon sarjan lähimmät vakioarvot ja kelojen resistanssit (DCR)"));
    QLabel *label = Controls::label(client, QStringLiteral("Label1"),
                                    QStringLiteral("Toleranssi ±%"),
                                    Twips::rect(2160, 7860, 1320, 255), Qt::AlignRight);
    f.toleranssi = Controls::textBox(client, QStringLiteral("toleranssi"),
                                     Twips::rect(3600, 7830, 855, 285), Qt::AlignRight);
    // The tolerance starts at 0, which, as its accessible description says, means no band.
    f.toleranssi->setText(QStringLiteral("0"));
    // The box takes its accessible name from the label to its left.
    Accessibility::nameAfter(f.toleranssi, label, QStringLiteral("prosentteina, 0: ei kaistaa"));
    f.toleranssiselite = Controls::label(client, QStringLiteral("toleranssiselite"),
                                         QStringLiteral(
                                             "Kaista: osien pahin tapaus tällä toleranssilla."),
                                         Twips::rect(4620, 7860, 4860, 255));
    return f;
}

QList<QWidget *> VasteForm::keyboardOrder() const
{
    // Both charts come first in the keyboard order, then the option and the tolerance box; the
    // labels take no focus.
    return {vastekuva, impedanssikuva, vakioarvot, toleranssi};
}
