#include "crossover/kovra2window.h"

#include "app/picturebutton.h"
#include "app/windowprint.h"
#include "app/windowset.h"
#include "common/twips.h"
#include "images/pictures.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>

Kovra2Window::Kovra2Window(WindowSet &windows)
    : FormWindow(QStringLiteral("Kovra2"), QStringLiteral("Kovra 2.0"), 9750, 6675,
                 Border::FixedSingle)
    , m_windows(windows)
{
    QMenu *tiedosto = addMenu(QStringLiteral("tiedosto"), QStringLiteral("&Tiedosto"));
    QAction *print = addMenuItem(tiedosto, QStringLiteral("print"), QStringLiteral("T&ulosta"));
    QAction *viiva = tiedosto->addSeparator();
    viiva->setObjectName(QStringLiteral("viiva"));
    QAction *lopeta = addMenuItem(tiedosto, QStringLiteral("lopeta"), QStringLiteral("&Lopeta"));
    QMenu *ohje = addMenu(QStringLiteral("ohje"), QStringLiteral("&Ohje"));
    QAction *tietoja = addMenuItem(ohje, QStringLiteral("Tietoja"),
                                   QStringLiteral("&Tietoja Kovrasta..."));

    connect(print, &QAction::triggered, this, [this] { WindowPrint::printAtOnce(client()); });
    connect(lopeta, &QAction::triggered, this, [] { WindowSet::quit(); });
    connect(tietoja, &QAction::triggered, this, [this] { m_windows.showKovratieto(); });

    m_image1 = new PictureButton(QStringLiteral("Image1"), Pictures::buttonMitoitus(),
                                 Twips::rect(120, 120, 1215, 495),
                                 QStringLiteral("Kaiutinkotelon laskentaohjelma"), client());
    connect(m_image1, &PictureButton::pressed, this, [this] { m_windows.showKaiutinbox(); });
}

void Kovra2Window::load()
{
}

void Kovra2Window::closeEvent(QCloseEvent *event)
{
    event->accept();
    m_windows.closeSecondaries();
}
