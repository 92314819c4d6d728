#pragma once

namespace Content {

// A second-order filter section (direct form I) for shaping the card sounds. Coefficients may be
// changed between samples: the state is kept, so a swept band stays smooth.
class Biquad {
public:
    // Band-pass with 0 dB at the centre.
    void SetBandPass(double sampleRate, double centreHz, double q);
    void SetLowPass(double sampleRate, double cornerHz, double q);
    void SetHighPass(double sampleRate, double cornerHz, double q);

    double Process(double input);

private:
    void setNormalised(double b0, double b1, double b2, double a0, double a1, double a2);

    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
    double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
};

} // namespace Content
