#include "app/kovratieto.h"

#include "common/twips.h"
#include "common/version.h"
#include "images/pictures.h"
#include "ui/controls.h"
#include "ui/drawnpicture.h"
#include "ui/placement.h"
#include "ui/windowlinks.h"

#include <QLabel>
#include <QPushButton>

KovratietoDialog::KovratietoDialog(WindowLinks &windows, QWidget *mainWindow)
    : QDialog(mainWindow,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                  | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_windows(windows)
{
    setObjectName(QStringLiteral("kovratieto"));
    setWindowTitle(QStringLiteral("About MyApp"));
    setModal(false);
    setFixedSize(Twips::size(6870, 2385));
    setSizeGripEnabled(false);

    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("picIcon"));
    DrawnPicture::show(icon, &Pictures::logo);
    icon->setGeometry(QRect(Twips::point(120, 120), Pictures::logo().size()));
    icon->setAutoFillBackground(true);
    icon->setBackgroundRole(QPalette::Base);
    icon->setAccessibleName(QStringLiteral("Kovran logo"));

    m_title = Controls::label(this, QStringLiteral("lblTitle"), QStringLiteral("Application Title"),
                              Twips::rect(3120, 240, 3885, 480), Qt::AlignHCenter);
    QFont titleFont = font();
    titleFont.setPointSize(18);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    QPalette titlePalette = m_title->palette();
    titlePalette.setColor(QPalette::WindowText, Qt::black);
    m_title->setPalette(titlePalette);

    m_version = Controls::label(this, QStringLiteral("lblVersion"), QStringLiteral("Version"),
                                Twips::rect(3120, 840, 3885, 225), Qt::AlignHCenter);
    Controls::label(this, QStringLiteral("Label1"), QStringLiteral("Yhteystiedot:"),
                    Twips::rect(120, 1560, 3615, 255));
    Controls::label(this, QStringLiteral("Label3"), QStringLiteral("Sähköposti: kovra@example.com"),
                    Twips::rect(120, 1800, 3615, 255));
    Controls::label(this, QStringLiteral("Label4"), QStringLiteral("Kotisivu: www.example.com/kovra"),
                    Twips::rect(120, 2040, 4095, 255));

    // OK is both the default button (Enter) and the cancel button (Esc, which
    // QDialog maps to reject()); either closes and so destroys the window.
    auto *ok = Controls::button(this, QStringLiteral("cmdOK"), QStringLiteral("OK"),
                                Twips::rect(5400, 1920, 1260, 345));
    ok->setAutoDefault(true);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void KovratietoDialog::load()
{
    if (m_windows.mainWindow())
        centreOver(this, m_windows.mainWindow());
    setWindowTitle(QStringLiteral("About ") + applicationTitle());
    m_version->setText(QStringLiteral("Version %1.%2.%3")
                           .arg(KovraVersion::majorNumber)
                           .arg(KovraVersion::minorNumber)
                           .arg(KovraVersion::revision));
    m_title->setText(applicationTitle());
}
