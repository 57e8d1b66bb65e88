#include "crossover/compensationpanels.h"

#include "common/twips.h"
#include "crossover/circuitpicture.h"
#include "crossover/compensation.h"
#include "images/pictures.h"
#include "ui/accessibility.h"
#include "ui/controls.h"
#include "ui/resultlabel.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QLabel *tipLabel(QWidget *parent, const char *name, const char *caption, int left, int top,
                 const QString &toolTip)
{
    return Controls::label(parent, QString::fromLatin1(name), QString::fromLatin1(caption),
                           Twips::rect(left, top, 375, 255), Qt::AlignRight, toolTip);
}

QLineEdit *box(QWidget *parent, const char *name, int left, int top)
{
    QLineEdit *b = Controls::textBox(parent, QString::fromLatin1(name),
                                     Twips::rect(left, top, 975, 285), Qt::AlignRight);
    b->raise(); // boxes on the window lie over their frame
    return b;
}

} // namespace

CompensationPanels::CompensationPanels(QWidget *client, ResultLabel *arvot, CircuitPicture &picture,
                                       QObject *parent)
    : QObject(parent)
    , m_arvot(arvot)
    , m_picture(picture)
{
    const QString reTip = QStringLiteral("Kaiuttimen DC resistanssi ohmeina");

    QGroupBox *frame6 = Controls::frame(client, QStringLiteral("Frame6"),
                                        QStringLiteral("Sarjaresonanssipiiri"),
                                        Twips::rect(4440, 720, 1695, 2295));
    QLabel *label15 = tipLabel(frame6, "Label15", "Re", 120, 360, reTip);
    m_resarja = box(frame6, "resarja", 600, 360);
    QLabel *fs = tipLabel(frame6, "fs", "fs", 120, 720,
                          QStringLiteral("Elementin resonanssitaajuus hertseinä"));
    QLabel *qes = tipLabel(frame6, "qes", "Qes", 120, 1080,
                           QStringLiteral("Elementin sähköinen hyvyysluku (ei pakollinen!)"));
    QLabel *qms = tipLabel(frame6, "qms", "Qms", 120, 1440,
                           QStringLiteral("Elementin mekaaninen hyvyysluku (ei pakollinen!)"));
    m_kuva1 = Controls::button(frame6, QStringLiteral("kuva1"), QStringLiteral("&Kuva"),
                                          Twips::rect(120, 1800, 615, 375));
    m_laskesarja = Controls::button(frame6, QStringLiteral("laskesarja"),
                                               QStringLiteral("&Laske"),
                                               Twips::rect(840, 1800, 735, 375));

    QGroupBox *frame7 = Controls::frame(client, QStringLiteral("Frame7"),
                                        QStringLiteral("Impedanssin tasaus"),
                                        Twips::rect(4440, 3120, 1695, 1575));
    QLabel *label16 = tipLabel(frame7, "Label16", "Re", 120, 360, reTip);
    QLabel *label17 = tipLabel(frame7, "Label17", "Le", 120, 720,
                               QStringLiteral("Kaiuttimen induktanssi millihenryinä"));
    m_kuva2 = Controls::button(frame7, QStringLiteral("kuva2"), QStringLiteral("&Kuva"),
                                          Twips::rect(120, 1080, 615, 375));
    m_lasketasaus = Controls::button(frame7, QStringLiteral("lasketasaus"),
                                                QStringLiteral("&Laske"),
                                                Twips::rect(840, 1080, 735, 375));

    // These boxes belong to the window itself, placed over their frames.
    m_fsarja = box(client, "fsarja", 5040, 1440);
    m_qessarja = box(client, "qessarja", 5040, 1800);
    m_qmssarja = box(client, "qmssarja", 5040, 2160);
    m_re = box(client, "re", 5040, 3360);
    m_le = box(client, "le", 5040, 3720);

    // Each box is named by its label and described by the label's tooltip
    // with the panel it belongs to, as most of them lie outside their frame.
    const auto nameAfter = [](QLineEdit *box, QLabel *label, const QGroupBox *frame) {
        Accessibility::nameAfter(box, label, frame->title() + QStringLiteral(": ")
                                                 + label->toolTip());
    };
    nameAfter(m_resarja, label15, frame6);
    nameAfter(m_fsarja, fs, frame6);
    nameAfter(m_qessarja, qes, frame6);
    nameAfter(m_qmssarja, qms, frame6);
    nameAfter(m_re, label16, frame7);
    nameAfter(m_le, label17, frame7);
    m_kuva1->setAccessibleDescription(QStringLiteral("Näyttää sarjaresonanssipiirin kytkennän"));
    m_kuva2->setAccessibleDescription(QStringLiteral("Näyttää impedanssin tasauksen kytkennän"));
    Controls::enterClicks(m_laskesarja, {m_resarja, m_fsarja, m_qessarja, m_qmssarja});
    Controls::enterClicks(m_lasketasaus, {m_re, m_le});

    connect(m_laskesarja, &QPushButton::clicked, this, &CompensationPanels::laskesarja);
    connect(m_lasketasaus, &QPushButton::clicked, this, &CompensationPanels::lasketasaus);
    connect(m_kuva1, &QPushButton::clicked, this, &CompensationPanels::kuva1);
    connect(m_kuva2, &QPushButton::clicked, this, &CompensationPanels::kuva2);
}

QList<QWidget *> CompensationPanels::keyboardOrder() const
{
    return {m_resarja, m_fsarja, m_qessarja, m_qmssarja, m_kuva1, m_laskesarja,
            m_re,      m_le,     m_kuva2,    m_lasketasaus};
}

Response::DriverTexts CompensationPanels::driverTexts() const
{
    return {m_resarja->text(), m_fsarja->text(), m_qessarja->text(),
            m_qmssarja->text(), m_re->text(),    m_le->text()};
}

void CompensationPanels::laskesarja()
{
    const QString result = Compensation::seriesResonance(
        m_resarja->text(), m_fsarja->text(), m_qessarja->text(), m_qmssarja->text(), QLocale());
    m_arvot->setText(result);
    emit resultShown(result);
}

void CompensationPanels::lasketasaus()
{
    const QString result =
        Compensation::impedanceEqualisation(m_re->text(), m_le->text(), QLocale());
    m_arvot->setText(result);
    emit resultShown(result);
}

void CompensationPanels::kuva1()
{
    m_picture.showFile(QStringLiteral("sarjaresonanssi"), QStringLiteral("sarjaresonanssi.gif"),
                       &Pictures::seriesResonance);
}

void CompensationPanels::kuva2()
{
    m_picture.showFile(QStringLiteral("inpedanssitasaus"), QStringLiteral("inpedanssitasaus.gif"),
                       &Pictures::impedanceEqualisation);
}
