// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Measured driver data in the field's two text formats: frequency response
// (frequency in hertz, level in dB, phase in degrees) and impedance
// (frequency, magnitude in ohms, phase in degrees). Files are read
// leniently, as measurement programs and other crossover tools write them,
// and written strictly, so that any tool reads them back.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>
#include <complex>
#include <optional>

namespace Measurement {

enum class Kind {
    Response,  // level in dB
    Impedance, // magnitude in ohms
};

// A curve read from a file or computed: rising frequencies, each with its
// magnitude and its phase (degrees, unwrapped: no jumps of a whole turn).
struct Data {
    Kind kind = Kind::Response;
    QVector<double> frequencies;
    QVector<double> magnitudes; // dB or ohms
    QVector<double> phases;     // degrees
    bool phaseRebuilt = false;  // the file had no phase: minimum phase from the magnitude
};

// The fewest usable rows a file must have.
constexpr int fewestRows = 10;

struct ReadResult {
    std::optional<Data> data; // std::nullopt when the file was refused
    QString error;            // why it was refused: names the file and the line
    QStringList notes;        // rows left out of an accepted file, one line per reason
};

// Reads a file's bytes. `fileName` is used in the messages only.
//
// Accepted: lines ending in LF, CR LF or CR; comment and header lines
// (starting with '*', '#', ';', '"', or any text that does not begin with
// two numbers) skipped; fields separated by blanks, tabs, semicolons or
// commas, a comma being a decimal mark where it does not separate; text
// after the numbers ignored. A row whose frequency is not above the last
// kept one, or whose values cannot be used, is left out with a note that
// counts such rows and names the line of the first ("mittaus.frd: 3 riviä
// ohitettu, koska arvo ei kelpaa (ensimmäinen rivillä 52)."). A value cannot
// be used when it is no finite number ("nan", "inf", "-1.#IND", "1e999") or
// out of range: a frequency not above 0 Hz or above 1 MHz, a level beyond
// ±300 dB, an impedance not above 0 or above 1 MΩ, a phase beyond
// ±100000 degrees; the same rule for both kinds of file. Without a phase on
// every row the phase is rebuilt as minimum phase from the magnitude.
//
// Refused (no data, an error): binary content, fewer than `fewestRows`
// usable rows, or frequencies that never rise.
ReadResult read(const QByteArray &bytes, const QString &fileName, Kind kind);

// The frequencies files are written at: 10 Hz to 40 kHz, 48 points per
// octave, ending at 40 kHz.
QVector<double> exportFrequencies();

// The text of a file: header lines starting with '*' (the program, `title`
// and the columns), then one row per frequency with a finite value:
// frequency, magnitude and phase (wrapped to -180...180 degrees), separated
// by a blank, '.' as the decimal mark, LF line ends.
QByteArray write(const Data &data, const QString &title);

// The minimum phase (degrees) of a magnitude given at rising frequencies as
// natural logarithms of the magnitude, by the Hilbert transform of the
// log-magnitude over log-frequency (Bode's gain-phase integral). The
// magnitude is taken as linear in log-frequency between the points and as
// going on with the slope of its first and last segment beyond them.
QVector<double> minimumPhase(const QVector<double> &frequencies,
                             const QVector<double> &logMagnitudes);

// A curve on another frequency grid, as complex values: 10^(dB/20) at the
// phase for a response, ohms at the phase for an impedance. Between points
// the magnitude (dB, or log-ohms) and the phase are interpolated linearly in
// log-frequency. Outside the curve's range a value is NaN, or with
// `continueFlat` the nearest end's value, marked in `extended`.
struct Sampled {
    QVector<std::complex<double>> values;
    QVector<bool> extended; // true where the value was continued beyond the range
};
Sampled sample(const Data &data, const QVector<double> &frequencies, bool continueFlat);

// A curve from complex values: magnitudes in dB (Response) or ohms
// (Impedance), unwrapped phases; non-finite values are left out.
Data fromComplex(Kind kind, const QVector<double> &frequencies,
                 const QVector<std::complex<double>> &values);

} // namespace Measurement
