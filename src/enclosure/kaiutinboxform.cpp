// SPDX-License-Identifier: GPL-3.0-or-later
#include "enclosure/kaiutinboxform.h"

#include "common/numbertext.h"
#include "common/twips.h"
#include "enclosure/chartgeometry.h"
#include "enclosure/closedbox.h"
#include "enclosure/responsechart.h"
#include "images/pictures.h"
#include "ui/accessibility.h"
#include "ui/controls.h"
#include "ui/picturebutton.h"
#include "ui/resultlabel.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The one alignment shared by every label and text box built below.
const Qt::Alignment right = Qt::AlignRight;

// A frame whose caption takes its curve's colour. The colour is set on the
// frame only; its controls get the ordinary text colours back.
void colourCaption(QGroupBox *frame, const QColor &colour)
{
    // The ordinary palette is saved before the change so that the children can be given its
    // colours back.
    const QPalette ordinary = frame->palette();
    QPalette captioned = ordinary;
    captioned.setColor(QPalette::WindowText, colour);
    captioned.setColor(QPalette::Text, colour);
    frame->setPalette(captioned);
    // Qt passes a widget's palette on to its children, so without this loop the labels and boxes
    // would take the caption colour too. Only children that already exist are reached, so this
    // must run after the frame's controls are built.
    for (QWidget *child : frame->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        QPalette own = child->palette();
        own.setColor(QPalette::WindowText, ordinary.color(QPalette::WindowText));
        own.setColor(QPalette::Text, ordinary.color(QPalette::Text));
        child->setPalette(own);
    }
}

// A bold caption for the frame only; its controls keep the ordinary weight.
void boldCaption(QGroupBox *frame)
{
    // Same pattern as colourCaption: the bold font would otherwise reach the frame's controls, and
    // only children that exist at the call are reset.
    QFont bold = frame->font();
    bold.setBold(true);
    frame->setFont(bold);
    for (QWidget *child : frame->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        QFont own = child->font();
        own.setBold(false);
        child->setFont(own);
    }
}

} // namespace

// Widgets are parented to `client` or to a frame, so Qt deletes them with their parent. The
// returned form only holds pointers to them. Each frame is made before its controls, and its
// caption is styled after them.
KaiutinboxForm KaiutinboxForm::build(QWidget *client)
{
    using namespace Controls;
    using Accessibility::nameAfter;
    using Twips::rect;
    KaiutinboxForm f{};

    // The geometry passes through Twips::rect, the same as for every control below.
    f.Image1 = new PictureButton(QStringLiteral("Image1"), &Pictures::buttonKotelo,
                                 rect(120, 120, 1215, 495),
                                 QStringLiteral("Laske kotelo kaiuttimelle"), client);
    f.Image2 = new PictureButton(QStringLiteral("Image2"), &Pictures::buttonParametrit,
                                 rect(1440, 120, 1215, 495),
                                 QStringLiteral("Kaiuttimen parametrit(Thiele/Small)"), client);

    // Closed box.
    f.Frame1 = frame(client, QStringLiteral("Frame1"), QStringLiteral("Suljettu kotelo"),
                     rect(120, 720, 2055, 2415));
    QLabel *Svas = label(f.Frame1, QStringLiteral("Svas"), QStringLiteral("Vas"),
                         rect(360, 360, 375, 255), right,
                         QStringLiteral("Ekvivalenttitilavuus(l)"));
    f.Svasarvo = textBox(f.Frame1, QStringLiteral("Svasarvo"), rect(840, 360, 855, 285), right);
    QLabel *Sqts = label(f.Frame1, QStringLiteral("Sqts"), QStringLiteral("Qts"),
                         rect(360, 720, 375, 255), right, QStringLiteral("Kokonaishyvyysluku"));
    f.Sqtsarvo = textBox(f.Frame1, QStringLiteral("Sqtsarvo"), rect(840, 720, 855, 285), right);
    QLabel *Sfs = label(f.Frame1, QStringLiteral("Sfs"), QStringLiteral("fs"),
                        rect(360, 1080, 375, 255), right, QStringLiteral("Resonanssitaajuus"));
    f.Sfsarvo = textBox(f.Frame1, QStringLiteral("Sfsarvo"), rect(840, 1080, 855, 285), right);
    QLabel *Sqtc = label(f.Frame1, QStringLiteral("Sqtc"), QStringLiteral("Qtot"),
                         rect(360, 1440, 375, 255), right,
                         QStringLiteral("Koteloidun elementin hyvyysluku"));
    f.Sqtcarvo = textBox(f.Frame1, QStringLiteral("Sqtcarvo"), rect(840, 1440, 855, 285), right);
    // Formatted with QLocale::c(), not with the user's locale.
    f.Sqtcarvo->setText(NumberText::general(ClosedBox::defaultQtc, QLocale::c()));
    f.Styhjenna = button(f.Frame1, QStringLiteral("Styhjenna"), QStringLiteral("&Tyhjennä"),
                         rect(120, 1920, 855, 375));
    f.Suljettu = button(f.Frame1, QStringLiteral("Suljettu"), QStringLiteral("&Laske"),
                        rect(1080, 1920, 855, 375));
    // Must follow the frame's last control; see colourCaption.
    colourCaption(f.Frame1, ChartGeometry::closedColour());

    // Results.
    f.Frame2 = frame(client, QStringLiteral("Frame2"), QStringLiteral("Tulokset"),
                     rect(2280, 720, 3615, 2415));
    // One result label serves all three calculations; each calculation's text goes here.
    f.tulos = new ResultLabel(QStringLiteral("tulos"), rect(120, 240, 3375, 2055), f.Frame2);
    // Which -3 dB the line gives: the alignment formula's, not the model's.
    f.tulos->setToolTip(
        QStringLiteral("-3 dB taajuus: mitoituskaavasta laskettu (suljettu: Qtc ja fc, refleksi: "
                       "f3 = fs·(Vas/Vb)^0,44). Kotelon simulointi antaa -3 dB:n mallin vasteesta "
                       "(Le ja vuodot mukana), joten luvut eroavat hieman."));

    // Reflex box.
    f.Frame3 = frame(client, QStringLiteral("Frame3"), QStringLiteral("Refleksikotelo"),
                     rect(6000, 720, 2055, 2415));
    QLabel *Rvas = label(f.Frame3, QStringLiteral("Rvas"), QStringLiteral("Vas"),
                         rect(240, 360, 495, 255), right, QStringLiteral("Ekvivalenttitilavuus"));
    f.Rvasarvo = textBox(f.Frame3, QStringLiteral("Rvasarvo"), rect(840, 360, 975, 285), right);
    QLabel *Rqts = label(f.Frame3, QStringLiteral("Rqts"), QStringLiteral("Qts"),
                         rect(120, 720, 615, 255), right, QStringLiteral("Kokonaishyvyysluku"));
    f.Rqtsarvo = textBox(f.Frame3, QStringLiteral("Rqtsarvo"), rect(840, 720, 975, 285), right);
    QLabel *Rfs = label(f.Frame3, QStringLiteral("Rfs"), QStringLiteral("fs"),
                        rect(120, 1080, 615, 255), right, QStringLiteral("Resonanssitaajuus"));
    f.Rfsarvo = textBox(f.Frame3, QStringLiteral("Rfsarvo"), rect(840, 1080, 975, 285), right);
    QLabel *Rdv = label(f.Frame3, QStringLiteral("Rdv"), QStringLiteral("Dv"),
                        rect(240, 1440, 495, 255), right,
                        QStringLiteral("Refleksiputken sisähalkaisija (cm)"));
    f.Rdvarvo = textBox(f.Frame3, QStringLiteral("Rdvarvo"), rect(840, 1440, 975, 285), right);
    f.Rtyhjenna = button(f.Frame3, QStringLiteral("Rtyhjenna"), QStringLiteral("&Tyhjennä"),
                         rect(120, 1920, 855, 375));
    f.Refleksi = button(f.Frame3, QStringLiteral("Refleksi"), QStringLiteral("&Laske"),
                        rect(1080, 1920, 855, 375));
    colourCaption(f.Frame3, ChartGeometry::reflexColour());
    // Frame3 alone also gets a bold caption, after its colour is set.
    boldCaption(f.Frame3);

    // Bandpass box.
    f.Frame4 = frame(client, QStringLiteral("Frame4"), QStringLiteral("4-asteen Bandpass"),
                     rect(6000, 3240, 2055, 3135));
    QLabel *bvas = label(f.Frame4, QStringLiteral("bvas"), QStringLiteral("Vas"),
                         rect(240, 360, 495, 255), right, QStringLiteral("Ekvivalenttitilavuus"));
    f.bvasarvo = textBox(f.Frame4, QStringLiteral("bvasarvo"), rect(840, 360, 975, 285), right);
    QLabel *bqts = label(f.Frame4, QStringLiteral("bqts"), QStringLiteral("Qts"),
                         rect(240, 720, 495, 255), right, QStringLiteral("Kokonaishyvyysluku"));
    f.bqtsarvo = textBox(f.Frame4, QStringLiteral("bqtsarvo"), rect(840, 720, 975, 285), right);
    QLabel *bfs = label(f.Frame4, QStringLiteral("bfs"), QStringLiteral("fs"),
                        rect(240, 1080, 495, 255), right, QStringLiteral("Resonanssitaajuus"));
    f.bfsarvo = textBox(f.Frame4, QStringLiteral("bfsarvo"), rect(840, 1080, 975, 285), right);
    QLabel *fllab = label(f.Frame4, QStringLiteral("fllab"), QStringLiteral("fl"),
                          rect(240, 1440, 495, 255), right, QStringLiteral("Alempi -3dB taajuus"));
    f.fl = textBox(f.Frame4, QStringLiteral("fl"), rect(840, 1440, 975, 285), right);
    QLabel *bdv = label(f.Frame4, QStringLiteral("bdv"), QStringLiteral("Dv"),
                        rect(240, 1800, 495, 255), right,
                        QStringLiteral("Refleksiputken sisähalkaisija (cm)"));
    f.bdvarvo = textBox(f.Frame4, QStringLiteral("bdvarvo"), rect(840, 1800, 975, 285), right);
    QLabel *sLabel = label(f.Frame4, QStringLiteral("s"), QStringLiteral("S"),
                           rect(360, 2160, 375, 255), right, QStringLiteral("Kerroin S"));
    // The S box is a combo box; calculate() accepts only the three factors that factorB knows.
    f.sarvo = comboBox(f.Frame4, QStringLiteral("sarvo"), rect(840, 2160, 975, 315), true);
    f.btyhjenna = button(f.Frame4, QStringLiteral("btyhjenna"), QStringLiteral("&Tyhjennä"),
                         rect(120, 2640, 855, 375));
    f.bandpas = button(f.Frame4, QStringLiteral("bandpas"), QStringLiteral("&Laske"),
                       rect(1080, 2640, 855, 375));
    colourCaption(f.Frame4, ChartGeometry::bandpassColour());

    // Response chart.
    f.Frame5 = frame(client, QStringLiteral("Frame5"), QStringLiteral("Taajuusvaste"),
                     rect(120, 3240, 5775, 3975));
    // The chart is built directly rather than through a Controls helper, so its name and geometry
    // are set by hand, and its accessible name is taken from the frame's title.
    f.Picture1 = new ResponseChart(f.Frame5);
    f.Picture1->setObjectName(QStringLiteral("Picture1"));
    f.Picture1->setGeometry(rect(120, 240, 5535, 3135));
    f.Picture1->setAccessibleName(f.Frame5->title());
    f.Command1 = button(f.Frame5, QStringLiteral("Command1"), QStringLiteral("&Tyhjennä kuva"),
                        rect(4440, 3480, 1215, 375));
    // Both labels start with empty text and zero size.
    f.Label1 = label(f.Frame5, QStringLiteral("Label1"), QString(), rect(80, 3400, 0, 0));
    f.Label2 = label(f.Frame5, QStringLiteral("Label2"), QString(), rect(2500, 3400, 0, 0));

    // Each box is named by its label and described by what the label's
    // tooltip says, with the unit.
    nameAfter(f.Svasarvo, Svas, QStringLiteral("Ekvivalenttitilavuus litroina"));
    // Where a label's tooltip already describes the box it is reused; the others are given their
    // own text with the unit.
    nameAfter(f.Sqtsarvo, Sqts, Sqts->toolTip());
    nameAfter(f.Sfsarvo, Sfs, QStringLiteral("Resonanssitaajuus hertseinä"));
    nameAfter(f.Sqtcarvo, Sqtc, Sqtc->toolTip());
    nameAfter(f.Rvasarvo, Rvas, QStringLiteral("Ekvivalenttitilavuus litroina"));
    nameAfter(f.Rqtsarvo, Rqts, Rqts->toolTip());
    nameAfter(f.Rfsarvo, Rfs, QStringLiteral("Resonanssitaajuus hertseinä"));
    nameAfter(f.Rdvarvo, Rdv, QStringLiteral("Refleksiputken sisähalkaisija senttimetreinä"));
    nameAfter(f.bvasarvo, bvas, QStringLiteral("Ekvivalenttitilavuus litroina"));
    nameAfter(f.bqtsarvo, bqts, bqts->toolTip());
    nameAfter(f.bfsarvo, bfs, QStringLiteral("Resonanssitaajuus hertseinä"));
    nameAfter(f.fl, fllab, QStringLiteral("Alempi -3dB taajuus hertseinä"));
    nameAfter(f.bdvarvo, bdv, QStringLiteral("Refleksiputken sisähalkaisija senttimetreinä"));
    nameAfter(f.sarvo, sLabel, sLabel->toolTip());
    // Each Laske button is paired with exactly the inputs of its own group.
    enterClicks(f.Suljettu, {f.Svasarvo, f.Sqtsarvo, f.Sfsarvo, f.Sqtcarvo});
    enterClicks(f.Refleksi, {f.Rvasarvo, f.Rqtsarvo, f.Rfsarvo, f.Rdvarvo});
    enterClicks(f.bandpas, {f.bvasarvo, f.bqtsarvo, f.bfsarvo, f.fl, f.bdvarvo, f.sarvo});

    // The result comes after the last group, before the chart; the picture
    // buttons, which the design leaves out of the order, come last.
    const QList<QWidget *> order = {
        f.Svasarvo, f.Sqtsarvo, f.Sfsarvo, f.Sqtcarvo, f.Suljettu,  f.Styhjenna, f.Rvasarvo,
        f.Rqtsarvo, f.Rfsarvo,  f.Rdvarvo, f.Refleksi, f.Rtyhjenna, f.bvasarvo,  f.bqtsarvo,
        f.bfsarvo,  f.fl,       f.bdvarvo, f.sarvo,    f.bandpas,   f.btyhjenna, f.tulos,
        f.Picture1, f.Command1, f.Image1,  f.Image2,
    };
    Controls::setKeyboardOrder(order);
    // Focus starts in the first box of the closed-box group, the first in the order.
    f.Svasarvo->setFocus();
    return f;
}
