// SPDX-License-Identifier: GPL-3.0-or-later
#include "boxsize/laatikkowindow.h"

#include "boxsize/boxdimensions.h"
#include "design/designmodel.h"
#include "ui/placement.h"
#include "ui/windowdialog.h"
#include "ui/windowlinks.h"
#include "ui/windowprint.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Panel thicknesses in mm, added to the combo by load(). Item 0, "15", is the one clear() goes
// back to.
const char *const thicknesses[] = {"15", "18", "21", "25", "28"};

// QLineEdit::setText clears the undo history and moves the cursor to the end. Skipping equal texts
// keeps both intact in the boxes the click didn't change.
void setIfChanged(QLineEdit *box, const QString &text)
{
    if (box->text() != text)
        box->setText(text);
}

} // namespace

// m_form is built in the initialiser list from client(), so its pointers are usable in the body.
// The menu and connections are added after it.
LaatikkoWindow::LaatikkoWindow(WindowLinks &windows)
    : FormWindow(QStringLiteral("laatikko"), QStringLiteral("Kovra2 - Kotelo"), 8160, 6120,
                 Border::Sizable)
    , m_windows(windows)
    , m_form(LaatikkoForm::build(client()))
{
    QMenu *tiedosto = addMenu(QStringLiteral("tiedosto"), QStringLiteral("&Tiedosto"));
    QAction *print = addMenuItem(tiedosto, QStringLiteral("print"), QStringLiteral("&Tulosta"));
    connect(print, &QAction::triggered, this,
            [this] { WindowPrint::printAfterDialog(this, client()); });

    connect(m_form.laske, &QPushButton::clicked, this, &LaatikkoWindow::compute);
    connect(m_form.Command1, &QPushButton::clicked, this, &LaatikkoWindow::clear);
    // The result label opens with the convention text alone. showCutList() and clear() both put
    // that same text first as well.
    m_form.levyt->setText(convention());
}

QString LaatikkoWindow::convention()
{
    return QStringLiteral("Etu- ja takalevy ovat koko kotelon levyiset ja korkuiset, sivut ovat "
                          "etu- ja takalevyn välissä, kansi ja pohja sivujen välissä. Pituus on "
                          "syvyys edestä taakse.");
}

QString LaatikkoWindow::thickness() const
{
    return m_form.Combo1->currentText();
}

// An offer never overwrites. A box the user has filled keeps its text, and an empty offered text
// leaves an empty box empty. For example, offering "40" to an empty nettotilavuus fills it, but
// offering it to a box holding "35" does nothing.
void LaatikkoWindow::offerDesign(const QString &netVolume, const QString &portLength,
                                 const QString &portInner)
{
    const auto offer = [](QLineEdit *box, const QString &text) {
        if (box->text().isEmpty() && !text.isEmpty())
            box->setText(text);
    };
    offer(m_form.nettotilavuus, netVolume);
    offer(m_form.putkenpituus, portLength);
    offer(m_form.putkenhalkaisija, portInner);
}

// The combo is filled here, not in the constructor. clear() relies on item 0 existing, so it needs
// load() to have run. The window is centred over the kaiutinbox window only when that window
// exists.
void LaatikkoWindow::load()
{
    if (QWidget *opener = m_windows.kaiutinbox())
        centreOver(this, opener);
    for (const char *item : thicknesses)
        m_form.Combo1->addItem(QLatin1String(item));
    m_form.Combo1->setCurrentIndex(0);
    m_form.Tilavuus->setFocus();
}

// The click of "Laske" on these four dimension texts and the window's
// other boxes.
CutList::Result LaatikkoWindow::computeFrom(const BoxDimensions::Texts &dimensions) const
{
    // The braced values follow CutList::Texts field by field: net volume, port length, port inner
    // diameter, wall, driver, bracing, kerf. Reordering either side would send a text to the wrong
    // quantity.
    const CutList::Texts contents{
        m_form.nettotilavuus->text(), m_form.putkenpituus->text(),  m_form.putkenhalkaisija->text(),
        m_form.seinama->text(),       m_form.ajuritilavuus->text(), m_form.tuenta->text(),
        m_form.sahaus->text()};
    // The default QLocale is passed, so numbers are read in the application's locale.
    return CutList::compute(dimensions, m_form.Combo1->currentText(), contents, QLocale());
}

void LaatikkoWindow::compute()
{
    // The four texts go in the same order as BoxDimensions::Texts: tilavuus, pituus, leveys,
    // korkeus.
    const CutList::Result cut = computeFrom({m_form.Tilavuus->text(), m_form.Pituus->text(),
                                             m_form.Leveys->text(), m_form.Korkeus->text()});
    const BoxDimensions::Result &result = cut.dimensions;
    // On a refusal nothing else changes. The boxes, the label, m_cutList and the design's panels
    // all keep the previous result.
    if (!result.refusal.isEmpty()) {
        // The window has no result label: the refusal comes as a message.
        // Nothing follows it, so the window may be gone once it returns.
        WindowDialog<QMessageBox> box(QMessageBox::Warning, windowTitle(), result.refusal,
                                      QMessageBox::Ok, this);
        box.exec();
        return;
    }
    showCutList(cut);
}

void LaatikkoWindow::showCutList(const CutList::Result &cut)
{
    // The computed texts are written back, which fills the one empty dimension. Boxes whose text
    // is already the same are left alone.
    const BoxDimensions::Texts &after = cut.dimensions.texts;
    setIfChanged(m_form.Pituus, after.pituus);
    setIfChanged(m_form.Leveys, after.leveys);
    setIfChanged(m_form.Korkeus, after.korkeus);
    setIfChanged(m_form.Tilavuus, after.tilavuus);
    // The result is stored before the label and the design are updated, so cutList() already
    // returns this click's result.
    m_cutList = cut;
    m_form.levyt->setText(convention() + QStringLiteral("\n\n")
                          + cut.report.join(QLatin1Char('\n')));
    // An empty report means the box isn't whole yet, so the design drops its panels. Otherwise the
    // design gets the cut together with the combo's current thickness text.
    if (cut.report.isEmpty())
        m_windows.design().setPanels(std::nullopt);
    else
        m_windows.design().setPanels(Design::Panels{cut, thickness()});
}

// The base class restores the box texts first, and restoreCutList() then reads them back. Swapping
// the two calls would make it work on the old texts.
void LaatikkoWindow::restoreProjectData(const QJsonObject &data)
{
    FormWindow::restoreProjectData(data);
    restoreCutList();
}

// The project holds the four dimensions as the click left them, not which of
// them it filled in: that is the one the three others give back exactly. With
// one still empty, or none given back (a box changed after the click), there
// was no cut list of these boxes to show.
void LaatikkoWindow::restoreCutList()
{
    const BoxDimensions::Texts saved{m_form.Tilavuus->text(), m_form.Pituus->text(),
                                     m_form.Leveys->text(), m_form.Korkeus->text()};
    using T = BoxDimensions::Texts;
    // An array of pointers to members lets one loop empty and test each of the four fields in
    // turn.
    QString T::*const boxes[] = {&T::tilavuus, &T::pituus, &T::leveys, &T::korkeus};
    for (QString T::*box : boxes) {
        if ((saved.*box).isEmpty())
            return;
    }
    // Each field is emptied in turn and the click is recomputed, and the first field that gives
    // back all four saved texts is taken. For example, with 50, 40, 30 and 45 saved, if emptying
    // tilavuus gives back 50 exactly, the volume was the computed one. If no field matches, the
    // label keeps only the convention.
    for (QString T::*missing : boxes) {
        BoxDimensions::Texts given = saved;
        (given.*missing).clear();
        const CutList::Result cut = computeFrom(given);
        if (cut.dimensions.refusal.isEmpty() && cut.dimensions.texts == saved) {
            showCutList(cut);
            return;
        }
    }
}

// Only the four dimensions and the thickness are reset. The contents and kerf boxes keep their
// texts.
void LaatikkoWindow::clear()
{
    m_form.Tilavuus->clear();
    m_form.Korkeus->clear();
    m_form.Leveys->clear();
    m_form.Pituus->clear();
    m_form.Combo1->setCurrentIndex(0);
    // The combo is editable, and setCurrentIndex(0) does nothing when index 0 is already current.
    // Setting the edit text as well removes any thickness the user typed.
    m_form.Combo1->setEditText(m_form.Combo1->itemText(0));
    m_cutList = {};
    m_form.levyt->setText(convention());
    // The design loses its panels, just as it does in showCutList() for an empty report.
    m_windows.design().setPanels(std::nullopt);
    m_form.Tilavuus->setFocus();
}
