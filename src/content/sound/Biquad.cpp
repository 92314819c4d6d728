/*
 * Computes second-order filter coefficients from a frequency and a Q, and runs samples through
 * them one at a time. The setters replace only the coefficients, through setNormalised; Process
 * alone changes the four remembered samples. A new filter passes its input unchanged until a
 * setter is called.
 */
#include "content/sound/Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Content {
namespace {

// Keeps the corner strictly inside (0, Nyquist) so that no setting can make the filter unstable.
double omega(double sampleRate, double hz) {
    const double nyquist = sampleRate / 2.0;
    // At 44100 Hz the corner is held between 1 and 21609 Hz.
    return 2.0 * std::numbers::pi * std::clamp(hz, 1.0, nyquist * 0.98) / sampleRate;
}

} // namespace

void Biquad::SetBandPass(double sampleRate, double centreHz, double q) {
    const double w = omega(sampleRate, centreHz);
    // The floor on q keeps alpha finite when q is zero or negative.
    const double alpha = std::sin(w) / (2.0 * std::max(q, 0.05));
    setNormalised(alpha, 0.0, -alpha, 1.0 + alpha, -2.0 * std::cos(w), 1.0 - alpha);
}

void Biquad::SetLowPass(double sampleRate, double cornerHz, double q) {
    const double w = omega(sampleRate, cornerHz);
    const double alpha = std::sin(w) / (2.0 * std::max(q, 0.05));
    const double c = std::cos(w);
    setNormalised((1.0 - c) / 2.0, 1.0 - c, (1.0 - c) / 2.0, 1.0 + alpha, -2.0 * c, 1.0 - alpha);
}

void Biquad::SetHighPass(double sampleRate, double cornerHz, double q) {
    const double w = omega(sampleRate, cornerHz);
    const double alpha = std::sin(w) / (2.0 * std::max(q, 0.05));
    const double c = std::cos(w);
    setNormalised((1.0 + c) / 2.0, -(1.0 + c), (1.0 + c) / 2.0, 1.0 + alpha, -2.0 * c, 1.0 - alpha);
}

double Biquad::Process(double input) {
    const double output = b0 * input + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    // The older sample must be moved on before the newer is overwritten, or both would hold the
    // same value.
    x2 = x1;
    x1 = input;
    y2 = y1;
    y1 = output;
    return output;
}

// Dividing by a0 here spares Process a division per sample.
void Biquad::setNormalised(double nb0, double nb1, double nb2, double a0, double na1, double na2) {
    b0 = nb0 / a0;
    b1 = nb1 / a0;
    b2 = nb2 / a0;
    a1 = na1 / a0;
    a2 = na2 / a0;
}

} // namespace Content
