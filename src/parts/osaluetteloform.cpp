// SPDX-License-Identifier: GPL-3.0-or-later
#include "parts/osaluetteloform.h"

#include "common/twips.h"
#include "ui/accessibility.h"
#include "ui/controls.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

// Creates every control as a child of `client`, placed by twip rectangles, and returns the
// pointers in the form by value. The two captions stay local because they are needed afterwards
// only to name their controls for accessibility.
OsaluetteloForm OsaluetteloForm::build(QWidget *client)
{
    OsaluetteloForm f;
    QLabel *sarjaLabel = Controls::label(client, QStringLiteral("Label1"), QStringLiteral("Sarja"),
                                         Twips::rect(120, 165, 600, 255), Qt::AlignRight);
    f.sarja = Controls::comboBox(client, QStringLiteral("sarja"), Twips::rect(840, 120, 975, 315),
                                 false);
    f.sarja->addItems({QStringLiteral("E6"), QStringLiteral("E12"), QStringLiteral("E24")});
    // Index 1 is "E12", the same series ESeries::fromName falls back to, so a new window and an
    // unknown name agree.
    f.sarja->setCurrentIndex(1);
    QLabel *tehoLabel = Controls::label(client, QStringLiteral("Label2"),
                                        QStringLiteral("Teho (W)"),
                                        Twips::rect(2040, 165, 855, 255), Qt::AlignRight);
    f.teho = Controls::textBox(client, QStringLiteral("teho"), Twips::rect(3000, 120, 855, 315),
                               Qt::AlignRight);
    // "100" matches the 100 W that the window's watts() uses while the text is not a number above
    // zero.
    f.teho->setText(QStringLiteral("100"));
    f.teho->setToolTip(QStringLiteral("Vahvistimen teho nimellisimpedanssiin"));
    f.viecsv = Controls::button(client, QStringLiteral("viecsv"), QStringLiteral("Vie CSV…"),
                                Twips::rect(8160, 90, 1320, 375));

    // The table starts with no rows; the window's refresh sets the row count. The column count
    // comes from OsaluetteloColumn::Count, so the header labels and the widths below must keep the
    // enum's order.
    f.osat = new QTableWidget(0, OsaluetteloColumn::Count, client);
    f.osat->setObjectName(QStringLiteral("osat"));
    f.osat->setGeometry(Twips::rect(120, 600, 9360, 4440));
    f.osat->setHorizontalHeaderLabels({QStringLiteral("Osa"), QStringLiteral("Laskettu"),
                                       QStringLiteral("Vakioarvo"), QStringLiteral("Poikkeama"),
                                       QStringLiteral("Teho (W)"), QStringLiteral("DCR (Ω)")});
    f.osat->verticalHeader()->setVisible(false);
    f.osat->setSelectionMode(QAbstractItemView::SingleSelection);
    // These triggers let a typed key start editing at once. Only cells created without the
    // editable flag are protected, which the window does for every column but the coils' DCR.
    f.osat->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                            | QAbstractItemView::AnyKeyPressed);
    // Twips, one per column in enum order: six entries for Count = 6, converted to pixels below.
    const int widths[] = {2400, 1500, 1350, 1200, 1500, 1200};
    for (int c = 0; c < OsaluetteloColumn::Count; ++c)
        f.osat->setColumnWidth(c, Twips::px(widths[c]));
    f.osat->horizontalHeader()->setStretchLastSection(true);
    f.osat->setAccessibleName(QStringLiteral("Osaluettelo"));

    f.selite = Controls::label(
        client, QStringLiteral("selite"),
        QStringLiteral("Vakioarvo: sarjan lähin arvo suhteena. Teho: suurin teho 20 Hz - 20 kHz, "
                       "kun vahvistin antaa tehon nimellisimpedanssiin; yli 10 W merkitty. "
                       "DCR: kelan resistanssi, kirjoita taulukkoon (tyhjä = 0)."),
        Twips::rect(120, 5130, 9360, 510));
    f.selite->setWordWrap(true);

    Accessibility::nameAfter(f.sarja, sarjaLabel, QStringLiteral("vakioarvojen sarja"));
    Accessibility::nameAfter(f.teho, tehoLabel, QStringLiteral("watteina"));
    return f;
}

// Tab order: series, power, export button, then the table. The notes label takes no input and is
// left out.
QList<QWidget *> OsaluetteloForm::keyboardOrder() const
{
    return {sarja, teho, viecsv, osat};
}
