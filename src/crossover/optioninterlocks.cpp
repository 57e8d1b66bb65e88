// SPDX-License-Identifier: GPL-3.0-or-later
#include "crossover/optioninterlocks.h"

#include "crossover/circuitpicture.h"
#include "crossover/crossoverform.h"
#include "images/pictures.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using Pictures::Method;
using Pictures::Side;
using SelectionTable::FilterType;

// Connects the eleven radio buttons' clicked signals to clicked(), which Qt emits only on user
// clicks, not on setChecked, so select() calls clicked() itself.
OptionInterlocks::OptionInterlocks(const CrossoverForm &form, CircuitPicture &picture,
                                   QObject *parent)
    : QObject(parent)
    , m_form(form)
    , m_picture(picture)
{
    for (QRadioButton *option :
         {form.pas, form.akt, form.option1, form.option2, form.option3, form.option4, form.option5,
          form.option6, form.option7, form.yli, form.ali}) {
        connect(option, &QRadioButton::clicked, this, [this, option] { clicked(option); });
    }
}

void OptionInterlocks::select(QRadioButton *option)
{
    option->setChecked(true);
    clicked(option);
}

// m_depth counts nested runs: when a handler calls select(), clicked() re-enters. Only the
// outermost call emits optionAboutToRun and optionSelected. Example: Linkwitz-Riley clicked while
// passive: depth goes 0→1 and optionAboutToRun(option3) is emitted; selecting option5 goes 1→2,
// draws the circuit and returns to 1 without emitting; then 1→0 emits optionSelected(option3)
// once.
void OptionInterlocks::clicked(QRadioButton *option)
{
    if (m_depth++ == 0)
        emit optionAboutToRun(option);
    if (option == m_form.pas)
        passiveClicked();
    else if (option == m_form.akt)
        activeClicked();
    else if (option == m_form.option1)
        enableSlopes(true, true, true, true);
    else if (option == m_form.option2)
        besselClicked();
    else if (option == m_form.option3)
        linkwitzRileyClicked();
    else
        showCircuit(); // a slope or a side
    if (--m_depth == 0)
        emit optionSelected(option);
}

void OptionInterlocks::passiveClicked()
{
    // The passive method takes no choice from combo1, so its index and text are emptied and it is
    // disabled.
    m_form.captionSecondInput(true);
    m_form.combo1->setCurrentIndex(-1);
    m_form.combo1->clearEditText();
    m_form.combo1->setEnabled(false);
    // Under Linkwitz-Riley the passive method allows only 12 and 24 dB, so the slope moves to 12
    // dB.
    if (m_form.option3->isChecked()) {
        select(m_form.option5);
        enableSlopes(false, true, false, true);
    }
    showCircuit();
}

void OptionInterlocks::activeClicked()
{
    m_form.captionSecondInput(false);
    m_form.combo1->setCurrentIndex(0);
    m_form.combo1->setEditText(m_form.combo1->itemText(0));
    m_form.combo1->setEnabled(true);
    // Under Linkwitz-Riley the active method allows only 24 dB.
    if (m_form.option3->isChecked()) {
        select(m_form.option7);
        enableSlopes(false, false, false, true);
    }
    showCircuit();
}

void OptionInterlocks::besselClicked()
{
    // Bessel excludes 6 dB, so a checked 6 dB slope moves to 12 dB before it is disabled.
    if (m_form.option4->isChecked())
        select(m_form.option5);
    enableSlopes(false, true, true, true);
}

void OptionInterlocks::linkwitzRileyClicked()
{
    if (m_form.pas->isChecked()) {
        select(m_form.option5);
        enableSlopes(false, true, false, true);
    } else {
        select(m_form.option7);
        enableSlopes(false, false, false, true);
    }
}

void OptionInterlocks::enableSlopes(bool six, bool twelve, bool eighteen, bool twentyFour)
{
    m_form.option4->setEnabled(six);
    m_form.option5->setEnabled(twelve);
    m_form.option6->setEnabled(eighteen);
    m_form.option7->setEnabled(twentyFour);
}

void OptionInterlocks::showCircuit()
{
    // The type takes no part in the picture.
    const std::optional<SelectionTable::Selection> s = selection(false);
    // Until a method, side and slope are all checked, no picture is requested.
    if (!s)
        return;
    // The lambda keeps its own copy of the selection, so the circuit can be drawn again later at
    // another ratio.
    m_picture.show(Pictures::circuitName(s->method, s->slopeDb, s->side), [s](qreal ratio) {
        return Pictures::circuit(s->method, s->slopeDb, s->side, ratio);
    });
}

std::optional<SelectionTable::Selection> OptionInterlocks::selection() const
{
    return selection(true);
}

std::optional<SelectionTable::Selection> OptionInterlocks::selection(bool needType) const
{
    const CrossoverForm &f = m_form;
    if (!(f.pas->isChecked() || f.akt->isChecked()) || !(f.yli->isChecked() || f.ali->isChecked()))
        return std::nullopt;
    int slope = 0;
    if (f.option4->isChecked())
        slope = 6;
    else if (f.option5->isChecked())
        slope = 12;
    else if (f.option6->isChecked())
        slope = 18;
    else if (f.option7->isChecked())
        slope = 24;
    else
        return std::nullopt;
    // With needType false and no type checked, Butterworth fills the type. With needType true, a
    // missing type gives std::nullopt instead.
    FilterType type = FilterType::Butterworth;
    if (f.option2->isChecked())
        type = FilterType::Bessel;
    else if (f.option3->isChecked())
        type = FilterType::LinkwitzRiley;
    else if (needType && !f.option1->isChecked())
        return std::nullopt;
    // yli gives the high-pass side; otherwise ali was checked, giving low-pass.
    return SelectionTable::Selection{f.pas->isChecked() ? Method::Passive : Method::Active, type,
                                     slope, f.yli->isChecked() ? Side::HighPass : Side::LowPass};
}
