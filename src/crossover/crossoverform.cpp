// SPDX-License-Identifier: GPL-3.0-or-later
#include "crossover/crossoverform.h"

#include "common/twips.h"
#include "formulas/selectiontable.h"
#include "ui/accessibility.h"
#include "ui/controls.h"
#include "ui/resultlabel.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Of the options of a group only the selected one is a Tab stop.
void tabStopAt(QButtonGroup *group, QAbstractButton *selected)
{
    // TabFocus is added to the selected option and removed from the others, leaving the other
    // policy bits as they were. For example, StrongFocus (TabFocus | ClickFocus) becomes
    // ClickFocus on an unselected option, so it can still be clicked.
    for (QAbstractButton *o : group->buttons()) {
        const Qt::FocusPolicy policy = o->focusPolicy();
        o->setFocusPolicy(o == selected ? Qt::FocusPolicy(policy | Qt::TabFocus)
                                        : Qt::FocusPolicy(policy & ~Qt::TabFocus));
    }
}

// One exclusive group of options. The keyboard enters a group at its
// selected option, also where code selected it, and the arrow keys move
// within the group.
QButtonGroup *exclusiveGroup(QGroupBox *frame, std::initializer_list<QRadioButton *> options)
{
    // The group is parented to its frame, so it is deleted with it.
    auto *group = new QButtonGroup(frame);
    group->setExclusive(true);
    for (QRadioButton *o : options)
        group->addButton(o);
    // buttonToggled fires twice for one change: false for the option left, then true for the one
    // selected, and only the true call acts. Until some option is checked the handler never runs,
    // so every option keeps its initial policy.
    QObject::connect(group, &QButtonGroup::buttonToggled, group,
                     [group](QAbstractButton *option, bool checked) {
                         if (checked)
                             tabStopAt(group, option);
                     });
    return group;
}

} // namespace

CrossoverForm CrossoverForm::build(QWidget *client)
{
    using Controls::option;
    using Twips::rect;
    CrossoverForm f{};

    // Frames are placed in client-area twips, and each control inside a frame is placed in twips
    // relative to that frame.
    f.frame5 = Controls::frame(client, QStringLiteral("Frame5"), QStringLiteral("Tapa"),
                               rect(120, 720, 1815, 975));
    f.pas = option(f.frame5, QStringLiteral("pas"), QStringLiteral("Passiivinen"),
                   rect(120, 360, 1455, 255));
    f.akt = option(f.frame5, QStringLiteral("akt"), QStringLiteral("Aktiivinen"),
                   rect(120, 600, 1575, 255));

    f.frame1 = Controls::frame(client, QStringLiteral("Frame1"), QStringLiteral("Suodintyyppi"),
                               rect(120, 1800, 1815, 1215));
    // Type captions come from SelectionTable::filterTypeName, so the options read as the filter
    // types are named there.
    f.option1 = option(f.frame1, QStringLiteral("Option1"),
                       SelectionTable::filterTypeName(SelectionTable::FilterType::Butterworth),
                       rect(120, 360, 1575, 255));
    f.option2 = option(f.frame1, QStringLiteral("Option2"),
                       SelectionTable::filterTypeName(SelectionTable::FilterType::Bessel),
                       rect(120, 600, 1575, 255));
    f.option3 = option(f.frame1, QStringLiteral("Option3"),
                       SelectionTable::filterTypeName(SelectionTable::FilterType::LinkwitzRiley),
                       rect(120, 840, 1575, 255));

    f.frame2 = Controls::frame(client, QStringLiteral("Frame2"), QStringLiteral("Jyrkkyys"),
                               rect(120, 3120, 1815, 1575));
    f.option4 = option(f.frame2, QStringLiteral("Option4"), QStringLiteral("6dB/oktaavi"),
                       rect(120, 360, 1575, 255));
    f.option5 = option(f.frame2, QStringLiteral("Option5"), QStringLiteral("12dB/oktaavi"),
                       rect(120, 600, 1455, 255));
    f.option6 = option(f.frame2, QStringLiteral("Option6"), QStringLiteral("18db/oktaavi"),
                       rect(120, 840, 1575, 255));
    f.option7 = option(f.frame2, QStringLiteral("Option7"), QStringLiteral("24dB/oktaavi"),
                       rect(120, 1080, 1575, 255));

    f.frame3 = Controls::frame(client, QStringLiteral("Frame3"), QStringLiteral("Komponenttiarvot"),
                               rect(2040, 720, 2295, 3975));
    // arvot fills Frame3 with an even margin: 120 + 2055 = 2175 of 2295 wide, and 240 + 3615 =
    // 3855 of 3975 high. That leaves 120 twips on the right and at the bottom, matching the left
    // margin.
    f.arvot = new ResultLabel(QStringLiteral("arvot"), rect(120, 240, 2055, 3615), f.frame3);

    f.frame4 = Controls::frame(client, QStringLiteral("Frame4"), QString(),
                               rect(6240, 720, 3375, 3975));
    f.label8 = Controls::label(f.frame4, QStringLiteral("Label8"), QStringLiteral("Jakotaajuus:"),
                               rect(600, 720, 1095, 255), Qt::AlignRight);
    f.jakotaajuus = Controls::textBox(f.frame4, QStringLiteral("jakotaajuus"),
                                      rect(1800, 720, 615, 285));
    // Designed 120, 1080, 1575 wide; "Elementin impedanssi:" needs a few
    // pixels more in our font, so the label reaches further left, up to the
    // frame's line, while its right edge and the gap to the box stay.
    f.label9 = Controls::label(f.frame4, QStringLiteral("Label9"),
                               QStringLiteral("Kondensaattorin arvo:"), rect(30, 1080, 1665, 255),
                               Qt::AlignRight);
    f.kond = Controls::textBox(f.frame4, QStringLiteral("kond"), rect(1800, 1080, 615, 285));
    // combo1 starts at 1800 + 615 + 105 = 2520, the same 105-twip gap that separates the labels
    // ending at 1695 from the boxes at 1800.
    f.combo1 = Controls::comboBox(f.frame4, QStringLiteral("Combo1"), rect(2520, 1080, 735, 315),
                                  true);
    f.yli = option(f.frame4, QStringLiteral("yli"), QStringLiteral("Ylipäästösuodin"),
                   rect(360, 1560, 2295, 255));
    f.ali = option(f.frame4, QStringLiteral("ali"), QStringLiteral("Alipäästösuodin"),
                   rect(360, 1920, 2535, 255));
    f.tyhjenna = Controls::button(f.frame4, QStringLiteral("tyhjenna"), QStringLiteral("&Tyhjennä"),
                                  rect(360, 2520, 1215, 495));
    f.laske = Controls::button(f.frame4, QStringLiteral("laske"), QStringLiteral("&Laske"),
                               rect(1800, 2520, 1215, 495));

    f.label14 = Controls::label(client, QStringLiteral("Label14"), QStringLiteral("Kytkentä:"),
                                rect(120, 4800, 1575, 255));
    // suodin shows the circuit picture at its natural size from the top left, clipped to 5895 by
    // 1455 twips rather than scaled.
    f.suodin = new QLabel(client);
    f.suodin->setObjectName(QStringLiteral("suodin"));
    f.suodin->setGeometry(rect(120, 5040, 5895, 1455));
    f.suodin->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    f.suodin->setScaledContents(false);
    f.suodin->setFrameShape(QFrame::NoFrame);
    // Without autoFillBackground the Window background role would not be painted behind the
    // picture.
    f.suodin->setAutoFillBackground(true);
    f.suodin->setBackgroundRole(QPalette::Window); // the menu colour

    // The groups are formed only after every option exists, one group per frame, with each option
    // in exactly one group.
    f.methodGroup = exclusiveGroup(f.frame5, {f.pas, f.akt});
    f.typeGroup = exclusiveGroup(f.frame1, {f.option1, f.option2, f.option3});
    f.slopeGroup = exclusiveGroup(f.frame2, {f.option4, f.option5, f.option6, f.option7});
    f.sideGroup = exclusiveGroup(f.frame4, {f.yli, f.ali});

    // The frame of the inputs has no caption on screen.
    f.frame4->setAccessibleName(QStringLiteral("Jakosuotimen laskenta"));
    Accessibility::nameAfter(f.jakotaajuus, f.label8, QStringLiteral("hertseinä"));
    // label9 already shows the active caption, but this call also gives kond its accessible name,
    // which it otherwise would not have.
    f.captionSecondInput(false);
    // combo1 has no visible label, so its name and description are set directly.
    Accessibility::name(f.combo1, QStringLiteral("Yksikkö"),
                        QStringLiteral("kondensaattorin arvon yksikkö, nF tai uF"));
    // Only the three calculation inputs are tied to Laske, not the options or Tyhjennä.
    Controls::enterClicks(f.laske, {f.jakotaajuus, f.kond, f.combo1});
    return f;
}

// The label's text is set before nameAfter is handed the label, so the visible caption and the
// name given to assistive technology change together. The method is const because it changes
// widgets only through pointers.
void CrossoverForm::captionSecondInput(bool passive) const
{
    if (passive) {
        label9->setText(QStringLiteral("Elementin impedanssi:"));
        Accessibility::nameAfter(kond, label9, QStringLiteral("ohmeina"));
    } else {
        label9->setText(QStringLiteral("Kondensaattorin arvo:"));
        Accessibility::nameAfter(kond, label9,
                                 QStringLiteral("yksikkö valitaan viereisestä luettelosta"));
    }
}

QList<QWidget *> CrossoverForm::keyboardOrder() const
{
    // All nine options are listed, but tabStopAt leaves Tab focus only on each group's selected
    // option, so Tab skips the rest. arvot comes last, so the result can be reached from the
    // keyboard.
    return {pas,         akt,  option1, option2, option3, option4,  option5, option6, option7,
            jakotaajuus, kond, combo1,  yli,     ali,     tyhjenna, laske,   arvot};
}
