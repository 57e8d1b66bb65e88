// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "boxsize/cutlist.h"
#include "boxsize/laatikkoform.h"
#include "ui/formwindow.h"

class WindowLinks;

// The box dimensions window: the missing outer dimension or inner volume of
// a rectangular box.
class LaatikkoWindow : public FormWindow
{
    Q_OBJECT

public:
    explicit LaatikkoWindow(WindowLinks &windows);

    // Load behaviour, run once when the window is created.
    void load();

    // The enclosure designer's box: its net volume (litres), the port's
    // length and inner diameter (cm), as texts. Each fills its box where that
    // is empty.
    void offerDesign(const QString &netVolume, const QString &portLength, const QString &portInner);

    // The last box computed: its dimensions, panels and report; an empty
    // report before the first.
    const CutList::Result &cutList() const { return m_cutList; }
    QString thickness() const;

    // How the panels are put together, as the window says it.
    static QString convention();

    // After the base, the cut list comes back as the last click of "Laske"
    // gave it (see restoreCutList()).
    void restoreProjectData(const QJsonObject &data) override;

private:
    void compute();
    void clear();
    CutList::Result computeFrom(const BoxDimensions::Texts &dimensions) const;
    void showCutList(const CutList::Result &cut);
    void restoreCutList();

    WindowLinks &m_windows;
    LaatikkoForm m_form;
    CutList::Result m_cutList;
};
