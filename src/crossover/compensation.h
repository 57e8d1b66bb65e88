#pragma once

// Networks that flatten a driver's impedance, connected across the driver.
// Each calculation takes the texts of its boxes and returns the result text
// for the component label, or std::nullopt when the inputs say to do nothing
// (a required box that is not a number, or only one of the optional Q boxes
// filled). Values are written "0.0###". Inputs that make a divisor zero or a
// value not finite give NumberText::undefinedResult().

#include <QLocale>
#include <QString>
#include <optional>

namespace Compensation {

// Series resonance circuit C, L, Rc tuned to the driver's resonance. With
// both Q boxes empty it is computed from fs alone by laskeilman().
std::optional<QString> seriesResonance(const QString &re, const QString &fs, const QString &qes,
                                       const QString &qms, const QLocale &locale);

// The series resonance circuit from fs alone: C0 = 0.03003 / fs, L0 from C0
// as shown (read back from its text), and Rc repeating the Re text as typed.
// fs must already be numeric.
QString laskeilman(const QString &re, const QString &fs, const QLocale &locale);

// Impedance equalisation Rc and C: Rz = 1.25·Re, Cz = Le / Rz² (Le in mH,
// Cz in uF); Rz is written in the general number form.
std::optional<QString> impedanceEqualisation(const QString &re, const QString &le,
                                             const QLocale &locale);

} // namespace Compensation
