// SPDX-License-Identifier: GPL-3.0-or-later
#include "driver/copytodesign.h"

#include "common/numbertext.h"

#include <QLineEdit>
#include <QList>
#include <QWidget>
#include <utility>

namespace CopyToDesign {

namespace {

using Assignment = std::pair<const char *, QString>;

bool shown(const QWidget *window)
{
    return window && window->isVisible();
}

bool allNumeric(std::initializer_list<const QString *> texts, const QLocale &locale)
{
    for (const QString *text : texts) {
        if (!NumberText::isNumeric(*text, locale))
            return false;
    }
    return true;
}

// Finds every target box first, then writes them in order; nothing is
// written when one is missing.
bool fill(QWidget *window, const QList<Assignment> &assignments)
{
    QList<QLineEdit *> boxes;
    for (const Assignment &a : assignments) {
        auto *box = window->findChild<QLineEdit *>(QLatin1String(a.first));
        if (!box)
            return false;
        boxes << box;
    }
    for (qsizetype i = 0; i < boxes.size(); ++i)
        boxes.at(i)->setText(assignments.at(i).second);
    return true;
}

} // namespace

Outcome copy(const Parameters &p, QWidget *designer, QWidget *mainWindow, const QLocale &locale)
{
    Outcome outcome;
    if (shown(designer)) {
        if (!allNumeric({&p.vas, &p.fs, &p.qts}, locale))
            return outcome;
        outcome.designer = fill(designer, {
                                              {"Svasarvo", p.vas},
                                              {"Rvasarvo", p.vas},
                                              {"bvasarvo", p.vas},
                                              {"Sfsarvo", p.fs},
                                              {"Rfsarvo", p.fs},
                                              {"bfsarvo", p.fs},
                                              {"Sqtsarvo", p.qts},
                                              {"Rqtsarvo", p.qts},
                                              {"bqtsarvo", p.qts},
                                          });
    }
    if (shown(mainWindow)) {
        if (!panelsAccept(p, locale))
            return outcome;
        outcome.mainWindow = fill(mainWindow, {
                                                  {"re", p.re},
                                                  {"le", p.le},
                                                  {"fsarja", p.fs},
                                                  {"resarja", p.re},
                                                  {"qmssarja", p.qms},
                                                  {"qessarja", p.qes},
                                              });
    }
    return outcome;
}

bool panelsAccept(const Parameters &p, const QLocale &locale)
{
    return allNumeric({&p.qes, &p.fs, &p.qms, &p.le, &p.re}, locale);
}

Response::DriverTexts panelTexts(const Parameters &p)
{
    return {p.re, p.fs, p.qes, p.qms, p.re, p.le};
}

} // namespace CopyToDesign
