#pragma once

#include <string>
#include <vector>

#include "engine/render/Picture.h"
#include "platform/Services.h"

namespace SoundTest {

// What a test can tell about a clip without listening to it. Levels are of full scale.
struct ClipFigures {
    double Seconds = 0.0;
    double Peak = 0.0;
    double Rms = 0.0;
    // Magnitude-weighted mean frequency of the whole clip.
    double CentroidHz = 0.0;
    // Shares of the clip's energy below 80 Hz and above 10 kHz.
    double LowShare = 0.0;
    double HighShare = 0.0;
    // How long the 1 ms loudness stays within 20 dB of its loudest.
    double LoudSeconds = 0.0;
    // Loudest sample of the first 0.5 ms and of the last 2 ms.
    double StartPeak = 0.0;
    double EndPeak = 0.0;
};

ClipFigures Measure(const Platform::AudioClip& clip);

// Correlation of the two clips at zero lag, over the shorter length (1: the same waveform).
double Correlation(const Platform::AudioClip& a, const Platform::AudioClip& b);

// A 16-bit mono WAV file, for listening later.
bool WriteWav(const Platform::AudioClip& clip, const std::string& path);

// The clips' spectrograms (0 to 11 kHz up, about 1 ms a column of 3 pixels) one under another.
Engine::Picture Spectrograms(const std::vector<Platform::AudioClip>& clips);

} // namespace SoundTest
