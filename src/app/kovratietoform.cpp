// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/kovratietoform.h"

#include "common/twips.h"
#include "images/pictures.h"
#include "ui/controls.h"
#include "ui/drawnpicture.h"

#include <QLabel>
#include <QPushButton>

// Every control is a child of client, so Qt deletes them with it. The pointers in the returned
// struct do not own them.
KovratietoForm KovratietoForm::build(QWidget *client)
{
    // Value-initialised, so each pointer starts null until its control is created.
    KovratietoForm f{};
    QLabel *icon = f.picIcon = new QLabel(client);
    icon->setObjectName(QStringLiteral("picIcon"));
    DrawnPicture::show(icon, &Pictures::logo);
    // Placed 120 twips from the top-left corner, at the picture's own pixel size.
    icon->setGeometry(QRect(Twips::point(120, 120), Pictures::logo().size()));
    // The background is filled with the palette's Base colour behind the drawn logo.
    icon->setAutoFillBackground(true);
    icon->setBackgroundRole(QPalette::Base);
    icon->setAccessibleName(QStringLiteral("Kovran logo"));

    f.lblTitle = Controls::label(client, QStringLiteral("lblTitle"),
                                 QStringLiteral("Application Title"),
                                 Twips::rect(3120, 240, 3885, 480), Qt::AlignHCenter);
    // The title font starts from the client's font, so only its size and weight differ.
    QFont titleFont = client->font();
    titleFont.setPointSize(18);
    titleFont.setBold(true);
    f.lblTitle->setFont(titleFont);
    QPalette titlePalette = f.lblTitle->palette();
    // The title text is set to black whatever the style or theme's text colour.
    titlePalette.setColor(QPalette::WindowText, Qt::black);
    f.lblTitle->setPalette(titlePalette);

    f.lblVersion = Controls::label(client, QStringLiteral("lblVersion"), QStringLiteral("Version"),
                                   Twips::rect(3120, 840, 3885, 225), Qt::AlignHCenter);
    // The contact labels are not stored in the form, because nothing changes them after they are
    // built.
    Controls::label(client, QStringLiteral("Label1"), QStringLiteral("Yhteystiedot:"),
                    Twips::rect(120, 1560, 3615, 255));
    Controls::label(client, QStringLiteral("Label3"),
                    QStringLiteral("Sähköposti: kovra@example.com"),
                    Twips::rect(120, 1800, 3615, 255));
    Controls::label(client, QStringLiteral("Label4"),
                    QStringLiteral("Kotisivu: www.example.com/kovra"),
                    Twips::rect(120, 2040, 4095, 255));

    // OK is both the default button (Enter) and the cancel button (Esc, which
    // QDialog maps to reject()).
    f.cmdOK = Controls::button(client, QStringLiteral("cmdOK"), QStringLiteral("OK"),
                               Twips::rect(5400, 1920, 1260, 345));
    // Being default means Enter presses OK wherever the focus is inside the dialog.
    f.cmdOK->setAutoDefault(true);
    f.cmdOK->setDefault(true);
    return f;
}
