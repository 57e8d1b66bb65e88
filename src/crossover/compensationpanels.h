// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "crossover/compensationform.h"
#include "response/responsedesign.h"

#include <QList>
#include <QObject>

class CircuitPicture;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QWidget;
class ResultLabel;

// The two driver impedance compensation panels of the main window: the series
// resonance circuit (Frame6) and the impedance equalisation (Frame7). They
// write into the window's component label and show their drawings in the
// circuit picture box.
class CompensationPanels : public QObject
{
    Q_OBJECT

public:
    CompensationPanels(QWidget *client, ResultLabel *arvot, CircuitPicture &picture,
                       QObject *parent = nullptr);

    // The panels' controls in the order the keyboard visits them: the
    // series resonance boxes top down and its buttons, then the same in the
    // impedance equalisation.
    QList<QWidget *> keyboardOrder() const;

    // The driver boxes of both panels as they read now.
    Response::DriverTexts driverTexts() const;
    // Puts a way's driver texts into the boxes of both panels.
    void setDriverTexts(const Response::DriverTexts &texts);

    // The networks the panels compute for a driver, as their results show
    // them; std::nullopt where the panel would refuse the texts.
    static std::optional<Response::SeriesResonance>
    seriesResonance(const Response::DriverTexts &texts, const QLocale &locale);
    static std::optional<Response::Equalisation> equalisation(const Response::DriverTexts &texts,
                                                              const QLocale &locale);

signals:
    // A panel shows a result, or a refusal, in the component label: the
    // series resonance circuit's or the equalisation's values, or neither.
    void resultShown(const std::optional<Response::SeriesResonance> &series,
                     const std::optional<Response::Equalisation> &equalisation);

private:
    void computeSeriesResonance();
    void computeEqualisation();
    void showSeriesResonancePicture();
    void showEqualisationPicture();

    ResultLabel *m_arvot;
    CircuitPicture &m_picture;
    CompensationForm m_form;
};
