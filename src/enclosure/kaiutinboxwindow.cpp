// SPDX-License-Identifier: GPL-3.0-or-later
#include "enclosure/kaiutinboxwindow.h"

#include "common/numbertext.h"
#include "common/twips.h"
#include "enclosure/bandpassbox.h"
#include "enclosure/chartgeometry.h"
#include "enclosure/closedbox.h"
#include "enclosure/reflexbox.h"
#include "enclosure/responsechart.h"
#include "ui/picturebutton.h"
#include "ui/placement.h"
#include "ui/resultlabel.h"
#include "ui/windowlinks.h"
#include "ui/windowprint.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QWindow>

#include <utility>

using BoxCalculation::Outcome;

KaiutinboxWindow::KaiutinboxWindow(WindowLinks &windows)
    : FormWindow(QStringLiteral("kaiutinbox"), QStringLiteral("Kovra 2.0 - Laske kaiutinkotelo"),
                 8175, 7350, Border::FixedSingle)
    , m_windows(windows)
    , m_form(KaiutinboxForm::build(client()))
{
    QMenu *tiedosto = addMenu(QStringLiteral("tiedosto"), QStringLiteral("&Tiedosto"));
    QAction *print = addMenuItem(tiedosto, QStringLiteral("print"), QStringLiteral("T&ulosta"));
    connect(print, &QAction::triggered, this,
            [this] { WindowPrint::printAfterDialog(this, client()); });

    connect(m_form.Suljettu, &QPushButton::clicked, this, &KaiutinboxWindow::computeClosed);
    connect(m_form.Refleksi, &QPushButton::clicked, this, &KaiutinboxWindow::computeReflex);
    connect(m_form.bandpas, &QPushButton::clicked, this, &KaiutinboxWindow::computeBandpass);
    connect(m_form.Styhjenna, &QPushButton::clicked, this, &KaiutinboxWindow::clearClosed);
    connect(m_form.Rtyhjenna, &QPushButton::clicked, this, &KaiutinboxWindow::clearReflex);
    connect(m_form.btyhjenna, &QPushButton::clicked, this, &KaiutinboxWindow::clearBandpass);
    connect(m_form.Command1, &QPushButton::clicked, this, &KaiutinboxWindow::clearChart);
    connect(m_form.Image1, &PictureButton::clicked, this, [this] { m_windows.showLaatikko(); });
    connect(m_form.Image2, &PictureButton::clicked, this, [this] { m_windows.showParametrit(); });

    // Another window of the program taking the focus, even after a detour
    // through another program, makes the next activation a return.
    const auto focusChanged = [this](QWindow *focused) {
        if (!focused)
            return;
        const QWidgetList tops = QApplication::topLevelWidgets();
        for (const QWidget *top : tops) {
            if (top->windowHandle() == focused) {
                if (!isOwn(top))
                    m_keepOnReturn = false;
                return;
            }
        }
    };
    m_focusWatch = connect(qApp, &QGuiApplication::focusWindowChanged, this, focusChanged);
}

// Focus changes while the window is being torn down are none of its concern.
KaiutinboxWindow::~KaiutinboxWindow()
{
    disconnect(m_focusWatch);
}

// This window itself or one of its dialogs and menus.
bool KaiutinboxWindow::isOwn(const QWidget *widget) const
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (w == this)
            return true;
    }
    return false;
}

void KaiutinboxWindow::load()
{
    if (QWidget *opener = m_windows.kovra2())
        centreOver(this, opener);
    ristikko();
}

bool KaiutinboxWindow::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
        // A window manager may keep a new window from becoming active; the
        // defaults are there from the first showing all the same.
        if (!std::exchange(m_shown, true))
            activate();
        break;
    case QEvent::WindowDeactivate: {
        // The window now active is already known here; none when the user
        // has gone to another program.
        const QWidget *now = QApplication::activeWindow();
        m_keepOnReturn = !now || isOwn(now);
        break;
    }
    case QEvent::WindowActivate:
        if (!std::exchange(m_keepOnReturn, false))
            activate();
        break;
    default: break;
    }
    return FormWindow::event(event);
}

// Each time the window becomes active: the Qtc default and the S list in the
// decimal style of the user's locale.
void KaiutinboxWindow::activate()
{
    const QString pointText = NumberText::general(ClosedBox::defaultQtc, QLocale::c()); // "0.707"
    const bool pointStyle = NumberText::isNumeric(pointText, QLocale());
    m_form.Sqtcarvo->setText(
        pointStyle ? pointText : QString(pointText).replace(QLatin1Char('.'), QLatin1Char(',')));
    m_form.sarvo->clear();
    if (pointStyle)
        m_form.sarvo->addItems(
            {QStringLiteral("0.7"), QStringLiteral("0.6"), QStringLiteral("0.5")});
    else
        m_form.sarvo->addItems(
            {QStringLiteral("0,7"), QStringLiteral("0,6"), QStringLiteral("0,5")});
    m_form.sarvo->setCurrentIndex(0);
}

// Shows what a calculation came to; true when it computed results to keep
// and a curve to draw. A refusal keeps the results and the chart.
bool KaiutinboxWindow::showOutcome(Outcome outcome, const QString &text)
{
    m_form.tulos->setText(text);
    return outcome == Outcome::Computed;
}

void KaiutinboxWindow::computeClosed()
{
    const ClosedBox::Result result = ClosedBox::calculate({m_form.Svasarvo->text(),
                                                           m_form.Sqtsarvo->text(),
                                                           m_form.Sfsarvo->text(),
                                                           m_form.Sqtcarvo->text()},
                                                          QLocale());
    if (!showOutcome(result.outcome, result.text))
        return;
    m_kept.Sfctulos = result.Sfctulos;
    m_kept.Sf3tulos = result.Sf3tulos;
    PiirraSuljettu();
}

void KaiutinboxWindow::computeReflex()
{
    const ReflexBox::Result result = ReflexBox::calculate({m_form.Rvasarvo->text(),
                                                           m_form.Rqtsarvo->text(),
                                                           m_form.Rfsarvo->text(),
                                                           m_form.Rdvarvo->text()},
                                                          QLocale());
    if (!showOutcome(result.outcome, result.text))
        return;
    m_kept.Rfbtulos = result.Rfbtulos;
    m_kept.Rvbtulos = result.Rvbtulos;
    m_kept.Rf3tulos = result.Rf3tulos;
    piirrarefleksi();
}

void KaiutinboxWindow::computeBandpass()
{
    const BandpassBox::Result result = BandpassBox::calculate(
        {m_form.bvasarvo->text(), m_form.bqtsarvo->text(), m_form.bfsarvo->text(),
         m_form.fl->text(), m_form.bdvarvo->text(), m_form.sarvo->currentText()},
        QLocale());
    if (!showOutcome(result.outcome, result.text))
        return;
    m_kept.bfbtulos = result.bfbtulos;
    m_kept.bvrtulos = result.bvrtulos;
    m_kept.bvftulos = result.bvftulos;
    piirrabandpass();
}

void KaiutinboxWindow::clearClosed()
{
    m_form.Svasarvo->clear();
    m_form.Sqtsarvo->clear();
    m_form.Sfsarvo->clear();
    m_form.Sqtcarvo->setText(NumberText::general(ClosedBox::defaultQtc, QLocale()));
}

void KaiutinboxWindow::clearReflex()
{
    m_form.Rvasarvo->clear();
    m_form.Rqtsarvo->clear();
    m_form.Rfsarvo->clear();
    m_form.Rdvarvo->clear();
}

// The wanted lower -3 dB frequency fl stays.
void KaiutinboxWindow::clearBandpass()
{
    m_form.bvasarvo->clear();
    m_form.bqtsarvo->clear();
    m_form.bfsarvo->clear();
    m_form.bdvarvo->clear();
    m_form.sarvo->setCurrentIndex(0);
}

void KaiutinboxWindow::clearChart()
{
    m_form.Picture1->erase();
    ristikko();
}

void KaiutinboxWindow::ristikko()
{
    m_form.Picture1->ristikko();
    m_form.Label1->move(Twips::point(80, 3400));
    m_form.Label2->move(Twips::point(2500, 3400));
    m_form.Label1->setText(QStringLiteral("10Hz"));
    m_form.Label2->setText(QStringLiteral("100Hz"));
    m_form.Label1->adjustSize();
    m_form.Label2->adjustSize();
}

void KaiutinboxWindow::PiirraSuljettu()
{
    ristikko();
    m_form.Picture1->drawCurve(ClosedBox::level(m_form.Sqtcarvo->text(), m_kept.Sfctulos,
                                                QLocale()),
                               ChartGeometry::closedColour(),
                               m_form.Frame1->title()
                                   + QStringLiteral(", -3 dB %1 Hz").arg(m_kept.Sf3tulos));
}

void KaiutinboxWindow::piirrarefleksi()
{
    ristikko();
    m_form.Picture1->drawCurve(ReflexBox::level(m_form.Rvasarvo->text(), m_form.Rqtsarvo->text(),
                                                m_form.Rfsarvo->text(), m_kept.Rvbtulos,
                                                m_kept.Rfbtulos, QLocale()),
                               ChartGeometry::reflexColour(),
                               m_form.Frame3->title()
                                   + QStringLiteral(", -3 dB %1 Hz").arg(m_kept.Rf3tulos));
}

void KaiutinboxWindow::piirrabandpass()
{
    ristikko();
    m_form.Picture1->drawCurve(BandpassBox::level(m_form.bvasarvo->text(), m_form.bqtsarvo->text(),
                                                  m_form.bfsarvo->text(), m_kept.bfbtulos,
                                                  m_kept.bvrtulos, m_kept.bvftulos, QLocale()),
                               ChartGeometry::bandpassColour(),
                               m_form.Frame4->title()
                                   + QStringLiteral(", alempi -3 dB %1 Hz").arg(m_form.fl->text()));
}
