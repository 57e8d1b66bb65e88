// SPDX-License-Identifier: GPL-3.0-or-later
#include "crossover/kovra2window.h"

#include "common/inputcheck.h"
#include "common/twips.h"
#include "crossover/circuitdescription.h"
#include "crossover/circuitpicture.h"
#include "crossover/compensationpanels.h"
#include "crossover/optioninterlocks.h"
#include "crossover/selectiontable.h"
#include "images/pictures.h"
#include "ui/picturebutton.h"
#include "ui/resultlabel.h"
#include "ui/windowlinks.h"
#include "ui/windowprint.h"

#include <QAction>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

Kovra2Window::Kovra2Window(WindowLinks &windows)
    : FormWindow(QStringLiteral("Kovra2"), QStringLiteral("Kovra 2.0"), 9750, 6675,
                 Border::FixedSingle)
    , m_windows(windows)
{
    QMenu *tiedosto = addMenu(QStringLiteral("tiedosto"), QStringLiteral("&Tiedosto"));
    addProjectItems(tiedosto);
    QAction *print = addMenuItem(tiedosto, QStringLiteral("print"), QStringLiteral("T&ulosta"));
    QAction *viiva = tiedosto->addSeparator();
    viiva->setObjectName(QStringLiteral("viiva"));
    QAction *lopeta = addMenuItem(tiedosto, QStringLiteral("lopeta"), QStringLiteral("&Lopeta"));
    QMenu *nayta = addMenu(QStringLiteral("nayta"), QStringLiteral("&Näytä"));
    QAction *suodinvaste = addMenuItem(nayta, QStringLiteral("suodinvaste"),
                                       QStringLiteral("Suotimen &vaste"));
    QAction *kotelosimulointi = addMenuItem(nayta, QStringLiteral("kotelosimulointi"),
                                            QStringLiteral("&Kotelon simulointi"));
    QMenu *ohje = addMenu(QStringLiteral("ohje"), QStringLiteral("&Ohje"));
    QAction *tietoja = addMenuItem(ohje, QStringLiteral("Tietoja"),
                                   QStringLiteral("&Tietoja Kovrasta..."));

    connect(print, &QAction::triggered, this, [this] { WindowPrint::printAtOnce(this, client()); });
    connect(lopeta, &QAction::triggered, this, [this] { m_windows.quit(); });
    connect(tietoja, &QAction::triggered, this, [this] { m_windows.showKovratieto(); });
    connect(suodinvaste, &QAction::triggered, this, [this] { m_windows.showVaste(); });
    connect(kotelosimulointi, &QAction::triggered, this, [this] { m_windows.showSimulointi(); });

    m_image1 = new PictureButton(QStringLiteral("Image1"), &Pictures::buttonMitoitus,
                                 Twips::rect(120, 120, 1215, 495),
                                 QStringLiteral("Kaiutinkotelon laskentaohjelma"), client());
    connect(m_image1, &PictureButton::pressed, this, [this] { m_windows.showKaiutinbox(); });

    m_form = CrossoverForm::build(client());
    m_picture = std::make_unique<CircuitPicture>(m_form.suodin);
    // The diagrams do not tell the filter type, so its name follows the
    // type options too.
    m_picture->setNamer([this](const QString &key) {
        using SelectionTable::FilterType;
        const FilterType type = m_form.option2->isChecked()   ? FilterType::Bessel
                                : m_form.option3->isChecked() ? FilterType::LinkwitzRiley
                                                              : FilterType::Butterworth;
        return CircuitDescription::name(key, type);
    });
    connect(m_form.typeGroup, &QButtonGroup::buttonToggled, this, [this] { m_picture->rename(); });
    m_interlocks = new OptionInterlocks(m_form, *m_picture, this);
    m_compensation = new CompensationPanels(client(), m_form.arvot, *m_picture, this);

    // The keyboard follows the eye: the crossover design first, then the two
    // compensation panels and the picture button that opens the enclosure
    // designer, and from there back to the first.
    QList<QWidget *> order = m_form.keyboardOrder();
    order += m_compensation->keyboardOrder();
    order += m_image1;
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(m_form.laske, &QPushButton::clicked, this, &Kovra2Window::compute);
    connect(m_form.tyhjenna, &QPushButton::clicked, this, &Kovra2Window::clear);
    connect(m_compensation, &CompensationPanels::resultShown, this,
            &Kovra2Window::compensationShown);
}

Kovra2Window::~Kovra2Window() = default;

void Kovra2Window::load()
{
    m_form.combo1->addItem(QStringLiteral("nF"));
    m_form.combo1->addItem(QStringLiteral("uF"));
    m_form.combo1->setCurrentIndex(0);

    m_interlocks->select(m_form.pas);
    m_interlocks->select(m_form.option1);
    m_interlocks->select(m_form.option4);
    m_interlocks->select(m_form.ali);

    // The drawing from the picture file replaces the embedded one when
    // it can be read.
    m_picture->showFile(m_picture->key(), QStringLiteral("pas6dbali.gif"), m_picture->drawing());
}

QString Kovra2Window::pictureKey() const
{
    return m_picture->key();
}

QImage Kovra2Window::pictureImage() const
{
    return m_picture->image();
}

void Kovra2Window::compute()
{
    const std::optional<SelectionTable::Selection> selection = m_interlocks->selection();
    if (!selection)
        return;
    const QString frequency = m_form.jakotaajuus->text();
    const QString second = m_form.kond->text();
    const SelectionTable::Answer answer = SelectionTable::answer(*selection, frequency, second,
                                                                 m_form.combo1->currentText(),
                                                                 m_unitMultiplier, QLocale());
    m_unitMultiplier = answer.unitMultiplier;
    if (!answer.text)
        return;
    m_form.arvot->setText(*answer.text);
    if (InputCheck::isRefusal(*answer.text))
        return; // the curves stay as they were
    const std::optional<Response::Crossover> section = Response::crossover(*selection, frequency,
                                                                           second, m_unitMultiplier,
                                                                           QLocale());
    if (!section)
        return;
    m_design.setWay(*section);
    m_design.driver = m_compensation->driverTexts();
    emit designChanged();
}

// A compensation panel's result, or its refusal, which changes nothing here.
void Kovra2Window::compensationShown(const QString &text)
{
    const QLocale locale;
    const auto series = Response::seriesResonanceShown(text, locale);
    const auto equalisation = Response::equalisationShown(text, locale);
    if (!series && !equalisation)
        return;
    if (series)
        m_design.series = series;
    if (equalisation)
        m_design.equalisation = equalisation;
    m_design.driver = m_compensation->driverTexts();
    emit designChanged();
}

void Kovra2Window::clear()
{
    m_form.jakotaajuus->clear();
    m_form.kond->clear();
}

// The project's items at the head of "&Tiedosto", then a line.
void Kovra2Window::addProjectItems(QMenu *tiedosto)
{
    QAction *uusi = addMenuItem(tiedosto, QStringLiteral("uusiprojekti"),
                                QStringLiteral("&Uusi projekti"));
    QAction *avaa = addMenuItem(tiedosto, QStringLiteral("avaaprojekti"),
                                QStringLiteral("&Avaa projekti\u2026"));
    avaa->setShortcut(QKeySequence::Open);
    QAction *tallenna = addMenuItem(tiedosto, QStringLiteral("tallennaprojekti"),
                                    QStringLiteral("&Tallenna projekti"));
    tallenna->setShortcut(QKeySequence::Save);
    QAction *nimella = addMenuItem(tiedosto, QStringLiteral("tallennanimella"),
                                   QStringLiteral("Tallenna projekti &nimellä\u2026"));
    QMenu *viimeisimmat = tiedosto->addMenu(QStringLiteral("Viimeisimmät"));
    viimeisimmat->setObjectName(QStringLiteral("viimeisimmat"));
    viimeisimmat->menuAction()->setObjectName(QStringLiteral("viimeisimmat"));
    tiedosto->addSeparator()->setObjectName(QStringLiteral("projektiviiva"));

    connect(uusi, &QAction::triggered, this, [this] { m_windows.newProject(); });
    connect(avaa, &QAction::triggered, this, [this] { m_windows.openProject(); });
    connect(tallenna, &QAction::triggered, this, [this] { m_windows.saveProject(); });
    connect(nimella, &QAction::triggered, this, [this] { m_windows.saveProjectAs(); });
    // The recent projects as they are when the menu opens: "&1 name", the
    // full path as the tip.
    const auto fillRecent = [this, viimeisimmat] {
        viimeisimmat->clear();
        const QStringList paths = m_windows.recentProjects();
        for (qsizetype i = 0; i < paths.size(); ++i) {
            const QString path = paths.at(i);
            QString shown = QFileInfo(path).fileName();
            shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
            QAction *item = viimeisimmat->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(shown));
            item->setObjectName(QStringLiteral("viimeisin%1").arg(i + 1));
            item->setToolTip(QDir::toNativeSeparators(path));
            item->setStatusTip(QDir::toNativeSeparators(path));
            connect(item, &QAction::triggered, this, [this, path] { m_windows.openProject(path); });
        }
        viimeisimmat->setToolTipsVisible(true);
        viimeisimmat->setEnabled(!paths.isEmpty());
    };
    connect(tiedosto, &QMenu::aboutToShow, this, fillRecent);
    fillRecent();
}

void Kovra2Window::closeEvent(QCloseEvent *event)
{
    if (!m_windows.askToSaveChanges()) {
        event->ignore();
        return;
    }
    event->accept();
    m_windows.closeSecondaries();
}
