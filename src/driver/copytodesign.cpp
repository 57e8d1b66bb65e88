// SPDX-License-Identifier: GPL-3.0-or-later
#include "driver/copytodesign.h"

#include "common/numbertext.h"

namespace CopyToDesign {

namespace {

// Decides which windows receive a driver's parameter texts. allNumeric stops at the first text
// that fails NumberText::isNumeric. plan() tests the designer's three texts first, but only when
// the designer is shown; it adds the panels' texts only if panelsAccept passes.
bool allNumeric(std::initializer_list<const QString *> texts, const QLocale &locale)
{
    for (const QString *text : texts) {
        if (!NumberText::isNumeric(*text, locale))
            return false;
    }
    return true;
}

} // namespace

Plan plan(const Parameters &p, bool designerShown, bool mainWindowShown, const QLocale &locale)
{
    Plan plan;
    if (designerShown) {
        // Returning here leaves panels empty as well, even when the main window is shown.
        if (!allNumeric({&p.vas, &p.fs, &p.qts}, locale))
            return plan;
        plan.designer = DesignerTexts{p.vas, p.fs, p.qts};
    }
    if (mainWindowShown && panelsAccept(p, locale))
        plan.panels = panelTexts(p);
    return plan;
}

bool panelsAccept(const Parameters &p, const QLocale &locale)
{
    return allNumeric({&p.qes, &p.fs, &p.qms, &p.le, &p.re}, locale);
}

Design::DriverTexts panelTexts(const Parameters &p)
{
    // Re fills both resarja and re, so the series resonance and equalisation panels get the same
    // text.
    return {p.re, p.fs, p.qes, p.qms, p.re, p.le};
}

} // namespace CopyToDesign
