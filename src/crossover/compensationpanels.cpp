// SPDX-License-Identifier: GPL-3.0-or-later
#include "crossover/compensationpanels.h"

#include "crossover/circuitpicture.h"
#include "crossover/compensation.h"
#include "images/pictures.h"
#include "ui/resultlabel.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The form is built here in the initialiser list, so its buttons exist before the connections
// below. m_picture is a reference, so the CircuitPicture passed in must outlive this object.
CompensationPanels::CompensationPanels(QWidget *client, ResultLabel *arvot, CircuitPicture &picture,
                                       QObject *parent)
    : QObject(parent)
    , m_arvot(arvot)
    , m_picture(picture)
    , m_form(CompensationForm::build(client))
{
    // Each button is tied to its own slot with this as context, so the connections end when the
    // panels are destroyed.
    connect(m_form.laskesarja, &QPushButton::clicked, this,
            &CompensationPanels::computeSeriesResonance);
    connect(m_form.lasketasaus, &QPushButton::clicked, this,
            &CompensationPanels::computeEqualisation);
    connect(m_form.kuva1, &QPushButton::clicked, this,
            &CompensationPanels::showSeriesResonancePicture);
    connect(m_form.kuva2, &QPushButton::clicked, this,
            &CompensationPanels::showEqualisationPicture);
}

QList<QWidget *> CompensationPanels::keyboardOrder() const
{
    return m_form.keyboardOrder();
}

Response::DriverTexts CompensationPanels::driverTexts() const
{
    // Aggregate initialisation fills DriverTexts in member order. This list must follow that
    // order, which setDriverTexts names field by field as resarja, fs, qes, qms, re, le.
    return {m_form.resarja->text(),  m_form.fsarja->text(), m_form.qessarja->text(),
            m_form.qmssarja->text(), m_form.re->text(),     m_form.le->text()};
}

void CompensationPanels::setDriverTexts(const Response::DriverTexts &texts)
{
    m_form.resarja->setText(texts.resarja);
    m_form.fsarja->setText(texts.fs);
    m_form.qessarja->setText(texts.qes);
    m_form.qmssarja->setText(texts.qms);
    m_form.re->setText(texts.re);
    m_form.le->setText(texts.le);
}

std::optional<Response::SeriesResonance>
CompensationPanels::seriesResonance(const Response::DriverTexts &texts, const QLocale &locale)
{
    // This is the same calculation a Laske click runs, so values restored from texts match what
    // the panel would show. The label text is dropped.
    return Compensation::seriesResonanceResult(texts.resarja, texts.fs, texts.qes, texts.qms,
                                               locale)
        .values;
}

std::optional<Response::Equalisation>
CompensationPanels::equalisation(const Response::DriverTexts &texts, const QLocale &locale)
{
    return Compensation::equalisationResult(texts.re, texts.le, locale).values;
}

void CompensationPanels::computeSeriesResonance()
{
    // The boxes are read in the default locale, as typed.
    const Compensation::SeriesResonanceResult result = Compensation::seriesResonanceResult(
        m_form.resarja->text(), m_form.fsarja->text(), m_form.qessarja->text(),
        m_form.qmssarja->text(), QLocale());
    m_arvot->setText(result.text);
    // The other network is always nullopt, so the listener can tell which panel spoke. A refusal
    // emits both as nullopt.
    emit resultShown(result.values, std::nullopt);
}

void CompensationPanels::computeEqualisation()
{
    const Compensation::EqualisationResult result = Compensation::equalisationResult(
        m_form.re->text(), m_form.le->text(), QLocale());
    m_arvot->setText(result.text);
    emit resultShown(std::nullopt, result.values);
}

void CompensationPanels::showSeriesResonancePicture()
{
    // The key, the picture file's name and the embedded drawing are passed together, so the
    // drawing is there when the file is not.
    m_picture.showFile(QStringLiteral("sarjaresonanssi"), QStringLiteral("sarjaresonanssi.gif"),
                       &Pictures::seriesResonance);
}

void CompensationPanels::showEqualisationPicture()
{
    m_picture.showFile(QStringLiteral("inpedanssitasaus"), QStringLiteral("inpedanssitasaus.gif"),
                       &Pictures::impedanceEqualisation);
}
