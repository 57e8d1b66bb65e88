// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/windowset.h"

#include "app/kovratieto.h"
#include "boxsize/laatikkowindow.h"
#include "crossover/kovra2window.h"
#include "driver/parametritwindow.h"
#include "enclosure/kaiutinboxwindow.h"
#include "response/vastewindow.h"
#include "ui/placement.h"

#include <QCoreApplication>

namespace {

template <class Window, class Create>
Window *showWindow(QPointer<Window> &slot, Create create)
{
    if (!slot) {
        Window *window = create();
        window->setAttribute(Qt::WA_DeleteOnClose);
        slot = window;
        window->load();
    }
    slot->show();
    slot->raise();
    slot->activateWindow();
    return slot;
}

template <class Window>
void closeIfOpen(const QPointer<Window> &window)
{
    if (window)
        window->close();
}

} // namespace

WindowSet::WindowSet() = default;

WindowSet::~WindowSet()
{
    delete m_vaste.data();
    delete m_kovratieto.data();
    delete m_laatikko.data();
    delete m_parametrit.data();
    delete m_kaiutinbox.data();
    delete m_kovra2.data();
}

Kovra2Window *WindowSet::kovra2() const
{
    return m_kovra2;
}
KaiutinboxWindow *WindowSet::kaiutinbox() const
{
    return m_kaiutinbox;
}
ParametritWindow *WindowSet::parametrit() const
{
    return m_parametrit;
}
LaatikkoWindow *WindowSet::laatikko() const
{
    return m_laatikko;
}
KovratietoDialog *WindowSet::kovratieto() const
{
    return m_kovratieto;
}
VasteWindow *WindowSet::vaste() const
{
    return m_vaste;
}

Kovra2Window *WindowSet::start()
{
    if (!m_kovra2) {
        m_kovra2 = new Kovra2Window(*this);
        m_kovra2->load();
        centreOnScreen(m_kovra2);
    }
    m_kovra2->show();
    m_kovra2->raise();
    m_kovra2->activateWindow();
    return m_kovra2;
}

KaiutinboxWindow *WindowSet::showKaiutinbox()
{
    return showWindow(m_kaiutinbox, [this] { return new KaiutinboxWindow(*this); });
}

ParametritWindow *WindowSet::showParametrit()
{
    return showWindow(m_parametrit, [this] { return new ParametritWindow(*this); });
}

LaatikkoWindow *WindowSet::showLaatikko()
{
    return showWindow(m_laatikko, [this] { return new LaatikkoWindow(*this); });
}

KovratietoDialog *WindowSet::showKovratieto()
{
    return showWindow(m_kovratieto, [this] { return new KovratietoDialog(*this, m_kovra2); });
}

VasteWindow *WindowSet::showVaste()
{
    const bool fresh = !m_vaste;
    VasteWindow *vaste = showWindow(m_vaste, [this] { return new VasteWindow(*this); });
    if (fresh && m_kovra2) {
        vaste->setDesign(m_kovra2->responseDesign());
        QObject::connect(m_kovra2, &Kovra2Window::designChanged, vaste,
                         [this, vaste] { vaste->setDesign(m_kovra2->responseDesign()); });
    }
    return vaste;
}

ParametritWindow *WindowSet::openSpeakerFile(const QString &path)
{
    showKaiutinbox();
    ParametritWindow *parametrit = showParametrit();
    parametrit->openSpeakerFile(path);
    return parametrit;
}

void WindowSet::closeSecondaries()
{
    closeIfOpen(m_kovratieto);
    closeIfOpen(m_kaiutinbox);
    closeIfOpen(m_parametrit);
    closeIfOpen(m_laatikko);
    closeIfOpen(m_vaste);
}

void WindowSet::quit()
{
    QCoreApplication::exit(0);
}
