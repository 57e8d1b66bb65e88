// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/examplewindows.h"

#include "app/windowset.h"
#include "boxsize/laatikkowindow.h"
#include "crossover/kovra2window.h"
#include "driver/parametritwindow.h"
#include "enclosure/kaiutinboxwindow.h"
#include "support/formtest.h"
#include "system/jarjestelmawindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>

#include <cmath>
#include <complex>

namespace ExampleWindows {

namespace {

// Unlike a test's own fill, a name that finds no box is passed over silently, so the example goes
// on.
void fill(QWidget *window, const QList<QPair<const char *, const char *>> &texts)
{
    for (const auto &[name, text] : texts)
        FormTest::setText(window, QLatin1String(name), QString::fromUtf8(text));
}

// A name that finds no button does nothing.
void press(QWidget *window, const char *name)
{
    FormTest::press(window, QLatin1String(name));
}

// Types the example into the windows and computes in each; the system
// response window is opened for it.
void fillExample(WindowSet &windows);

} // namespace

// The main window, enclosure designer, parameters and box-dimensions windows are shown first, and
// their events processed, before anything is typed into them.
void openAndFill(WindowSet &windows)
{
    windows.start();
    windows.showKaiutinbox();
    windows.showParametrit();
    windows.showLaatikko();
    windows.showKovratieto();
    QApplication::processEvents();
    // The example texts are written with a point as the decimal separator, so they are typed only
    // where the locale's decimal point is one; otherwise the windows are opened empty.
    if (QLocale().decimalPoint() == QLatin1String("."))
        fillExample(windows);
    // Every other window of the set, opened after the example so that
    // those that start from the others' inputs (the box simulator) start
    // from it.
    for (const QString &name : WindowSet::formNames()) {
        // Only forms that window() does not yet return are shown, so the filled windows stay as
        // they are.
        if (!windows.window(name))
            windows.show(name);
    }
    // Lets the windows shown last handle their pending events before the caller reads them.
    QApplication::processEvents();
}

namespace {

void fillExample(WindowSet &windows)
{
    fill(windows.kovra2(), {{"jakotaajuus", "3000"}, {"kond", "8"}});
    press(windows.kovra2(), "Option5");
    press(windows.kovra2(), "laske");
    // The driver's values go in before Command1 and Command2 are pressed, in that order.
    fill(windows.parametrit(), {{"nimi", "Esimerkki.spf"},
                                {"vasarvo", "60"},
                                {"fsarvo", "30"},
                                {"qtsarvo", "0.35"},
                                {"qesarvo", "0.4"},
                                {"qmsarvo", "4"},
                                {"rearvo", "6"},
                                {"learvo", "0.5"}});
    press(windows.parametrit(), "Command1");
    press(windows.parametrit(), "Command2");
    // Closed, vented and bandpass are designed in that order, so the bandpass is the designer's
    // last box, the one the simulator later starts from.
    fill(windows.kaiutinbox(), {{"Rdvarvo", "5"}, {"bdvarvo", "5"}, {"fl", "40"}});
    press(windows.kaiutinbox(), "Suljettu");
    press(windows.kaiutinbox(), "Refleksi");
    press(windows.kaiutinbox(), "bandpas");
    fill(windows.laatikko(),
         {{"Tilavuus", "50"}, {"Korkeus", "40"}, {"Leveys", "30"}, {"Combo1", "18"}});
    press(windows.laatikko(), "laske");
    // Opened only here, the system window gets a woofer with the parameters window's values and a
    // tweeter matching the tweeter impedance written by writeMeasuredPair.
    windows.showJarjestelma();
    fill(windows.jarjestelma(), {{"bassore", "6"},
                                 {"bassofs", "30"},
                                 {"bassoqes", "0.4"},
                                 {"bassoqms", "4"},
                                 {"bassole", "0.5"},
                                 {"bassoherkkyys", "88"},
                                 {"diskanttire", "5.6"},
                                 {"diskanttifs", "900"},
                                 {"diskanttiqes", "1.2"},
                                 {"diskanttiqms", "3"},
                                 {"diskanttile", "0.05"},
                                 {"diskanttiherkkyys", "91"},
                                 {"diskanttitaso", "3"}});
    press(windows.jarjestelma(), "laske");
}

} // namespace

QStringList writeMeasuredPair(const QString &folder)
{
    using Complex = std::complex<double>;
    constexpr double pi = 3.14159265358979323846;
    // A second-order section in normalised s = j f/fc: high-pass s²/(s²+s/q+1) or low-pass
    // 1/(s²+s/q+1); at f = fc the denominator is j/q, so either has magnitude q.
    const auto second = [](double f, double fc, double q, bool highPass) {
        const Complex s(0.0, f / fc);
        return (highPass ? s * s : Complex(1.0)) / (s * s + s / q + 1.0);
    };
    // A T/S impedance: Re + j w Le + the motional parallel resonance.
    const auto impedance = [](double f, double re, double le, double fs, double qes, double qms) {
        const double w = 2.0 * pi * f;
        const double ws = 2.0 * pi * fs;
        // A parallel resistor Re·Qms/Qes, inductor Re/(ws·Qes) and capacitor Qes/(ws·Re); their
        // reactances cancel at f = fs, so the impedance there is Re + Re·Qms/Qes plus the j·w·Le
        // term.
        const Complex y = 1.0 / (re * qms / qes) + 1.0 / Complex(0.0, w * re / (ws * qes))
                          + Complex(0.0, w * qes / (ws * re));
        return Complex(re, w * le) + 1.0 / y;
    };
    // An empty path marks a file that could not be opened or fully written, so the returned list
    // keeps four entries in order.
    const auto write = [&](const QString &name, const QByteArray &text) {
        QFile file(QDir(folder).filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            return QString();
        return file.fileName();
    };
    QByteArray wooferFrd = "* Measurement data measured by Mittausohjelma\r\n"
                           "* Format is frequency, SPL, phase\r\n"
                           "* Freq(Hz)\tSPL(dB)\tPhase(degrees)\r\n";
    QByteArray wooferZma = "Freq;Ohm;Deg\n";
    QByteArray tweeterFrd = "\"Tweeter on baffle, 2.83 V / 1 m\"\n";
    QByteArray tweeterZma = "# tweeter impedance\n";
    // 48 points per octave, 529 in all: the last is 10·2^(528/48) = 10·2^11 = 20480 Hz.
    for (int i = 0; i <= 528; ++i) { // 10 Hz to 20.48 kHz
        const double f = 10.0 * std::pow(2.0, i / 48.0);
        // The woofer: closed-box roll-off, a cone break-up at 4.5 kHz, a
        // little excess delay.
        const Complex b(0.0, f / 4500.0);
        // A resonant peak at 4.5 kHz: at b = j the fraction is 1, so the gain there is 1.9, about
        // +5.6 dB.
        const Complex breakUp = 1.0 + 0.9 * (b / 6.0) / (b * b + b / 6.0 + 1.0);
        const Complex woofer = std::pow(10.0, 88.0 / 20.0) * second(f, 42.0, 0.8, true)
                               * second(f, 2200.0, 0.55, false) * breakUp
                               * std::polar(1.0, -2.0 * pi * f * 0.00005);
        wooferFrd += QByteArray::number(f, 'f', 3) + '\t'
                     + QByteArray::number(20.0 * std::log10(std::abs(woofer)), 'f', 3) + '\t'
                     + QByteArray::number(std::arg(woofer) * 180.0 / pi, 'f', 3) + "\r\n";
        // Re 6 Ω, Le 0.5 mH, fs 38 Hz: the peak at fs is 6 + 6·4/0.45 ≈ 59.3 Ω, plus the Le term.
        const Complex zw = impedance(f, 6.0, 0.5e-3, 38.0, 0.45, 4.0);
        // Numbers are formed with points and then every point becomes a comma, which works because
        // the fields are separated by semicolons.
        wooferZma += QByteArray(QByteArray::number(f, 'f', 3) + ';'
                                + QByteArray::number(std::abs(zw), 'f', 3) + ';'
                                + QByteArray::number(std::arg(zw) * 180.0 / pi, 'f', 2) + '\n')
                         .replace('.', ',');
        // Re 5.6 Ω, fs 900 Hz: the peak at fs is 5.6 + 5.6·3/1.2 = 19.6 Ω, plus the Le term.
        const Complex zt = impedance(f, 5.6, 0.05e-3, 900.0, 1.2, 3.0);
        tweeterZma += QByteArray::number(f, 'f', 3) + ' ' + QByteArray::number(std::abs(zt), 'f', 3)
                      + ' ' + QByteArray::number(std::arg(zt) * 180.0 / pi, 'f', 2) + '\n';
        // From 200 Hz up only, two columns without phase.
        if (f >= 200.0) {
            // 91 dB, a high-pass at 1 kHz (Q 0.9) and a first-order roll-off above 30 kHz.
            const Complex tweeter = std::pow(10.0, 91.0 / 20.0) * second(f, 1000.0, 0.9, true)
                                    / Complex(1.0, f / 30000.0);
            // A ±0.8 dB ripple, sinusoidal in log frequency and zero at 200 Hz.
            const double ripple = 0.8 * std::sin(std::log(f / 200.0) * 3.0);
            tweeterFrd += QByteArray::number(f, 'f', 3) + ' '
                          + QByteArray::number(20.0 * std::log10(std::abs(tweeter)) + ripple, 'f',
                                               3)
                          + '\n';
        }
    }
    return {write(QStringLiteral("basso.frd"), wooferFrd),
            write(QStringLiteral("basso.zma"), wooferZma),
            write(QStringLiteral("diskantti.frd"), tweeterFrd),
            write(QStringLiteral("diskantti.zma"), tweeterZma)};
}

} // namespace ExampleWindows
