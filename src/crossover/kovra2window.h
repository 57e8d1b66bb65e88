// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "crossover/crossoverform.h"
#include "response/responsedesign.h"
#include "ui/formwindow.h"

#include <QImage>
#include <memory>

class CircuitPicture;
class CompensationPanels;
class OptionInterlocks;
class PictureButton;
class QMenu;
class WindowLinks;

// The main window: crossover designer and driver impedance compensation.
class Kovra2Window : public FormWindow
{
    Q_OBJECT

public:
    explicit Kovra2Window(WindowLinks &windows);
    ~Kovra2Window() override;

    // Load behaviour, run once when the program starts.
    void load();

    // Nanofarads 1000000000, microfarads 1000000; 0 until a computation has
    // seen one of the two units.
    qint32 unitMultiplier() const { return m_unitMultiplier; }

    // The name of the drawing in the circuit picture box and the image shown.
    QString pictureKey() const;
    QImage pictureImage() const;

    // What the last successful computations give the response window: the
    // crossover, the driver boxes as they were then, and the compensation
    // networks the panels last showed.
    const Response::Design &responseDesign() const { return m_design; }

    // The last successful section of that way (Pictures::Side::LowPass the
    // woofer's, HighPass the tweeter's), std::nullopt for a way never
    // computed.
    std::optional<Response::Crossover> way(Pictures::Side side) const { return m_design.way(side); }

signals:
    // A crossover or compensation computation gave a result, or a way's
    // section changed otherwise.
    void designChanged();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void addProjectItems(QMenu *tiedosto);
    void compute();
    void clear();
    void compensationShown(const QString &text);

    WindowLinks &m_windows;
    PictureButton *m_image1;
    CrossoverForm m_form;
    std::unique_ptr<CircuitPicture> m_picture;
    OptionInterlocks *m_interlocks;
    CompensationPanels *m_compensation;
    qint32 m_unitMultiplier = 0;
    Response::Design m_design;
};
