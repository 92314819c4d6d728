/*
 * Turns audio clips into things a test or a person can check: figures, a similarity number, a WAV
 * file and a spectrogram picture. Measure and Spectrograms both scale the samples with toUnit and
 * pass them to fft, which works in place and needs a length that is a power of two; Measure pads
 * to one, and Spectrograms uses fixed frames of 512. Correlation and WriteWav work on the raw
 * 16-bit samples. The functions share no state and leave the clip unchanged.
 */
#include "game/sound/ClipProbe.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <numbers>

namespace SoundTest {
namespace {

using Complex = std::complex<double>;

// Iterative radix-2 forward transform without scaling, so magnitudes grow with the length; the
// callers use only ratios of them. A length of 1 passes through unchanged.
void fft(std::vector<Complex>& a) {
    const std::size_t n = a.size();
    // Puts the input in bit-reversed order, which the passes below rely on. j counts with its
    // carry running from the top bit down: for n 8 it goes 4, 2, 6, 1, 5, 3, 7.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; (j & bit) != 0; bit >>= 1) {
            j ^= bit;
        }
        j ^= bit;
        // Swapping only when i < j moves each pair once; without the test the second visit would
        // undo the first.
        if (i < j) {
            std::swap(a[i], a[j]);
        }
    }
    // Joins neighbouring transforms of half the length into one of len, doubling until one covers
    // the whole array.
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const double angle = -2.0 * std::numbers::pi / static_cast<double>(len);
        const Complex step(std::cos(angle), std::sin(angle));
        for (std::size_t i = 0; i < n; i += len) {
            Complex w(1.0, 0.0);
            for (std::size_t k = 0; k < len / 2; ++k) {
                const Complex u = a[i + k];
                const Complex v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= step;
            }
        }
    }
}

std::vector<double> toUnit(const Platform::AudioClip& clip) {
    std::vector<double> out;
    out.reserve(clip.Samples.size());
    for (std::int16_t s : clip.Samples) {
        // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1.
        out.push_back(static_cast<double>(s) / 32768.0);
    }
    return out;
}

// The end is cut to the clip's length, and an empty range gives 0.
double peakOf(const std::vector<double>& x, std::size_t from, std::size_t to) {
    double peak = 0.0;
    for (std::size_t i = from; i < std::min(to, x.size()); ++i) {
        peak = std::max(peak, std::abs(x[i]));
    }
    return peak;
}

// Low byte first, whatever the byte order of the machine, as WAV stores its numbers.
void put16(std::FILE* f, unsigned v) {
    std::fputc(static_cast<int>(v & 0xff), f);
    std::fputc(static_cast<int>((v >> 8) & 0xff), f);
}
void put32(std::FILE* f, unsigned v) {
    put16(f, v & 0xffff);
    put16(f, v >> 16);
}

} // namespace

ClipFigures Measure(const Platform::AudioClip& clip) {
    ClipFigures f;
    const std::vector<double> x = toUnit(clip);
    // Leaves the figures at zero, since the code below divides by both the length and the rate.
    if (x.empty() || clip.SampleRate <= 0) {
        return f;
    }
    const double rate = clip.SampleRate;
    f.Seconds = static_cast<double>(x.size()) / rate;
    f.Peak = peakOf(x, 0, x.size());
    double energy = 0.0;
    for (double s : x) {
        energy += s * s;
    }
    f.Rms = std::sqrt(energy / static_cast<double>(x.size()));
    f.StartPeak = peakOf(x, 0, static_cast<std::size_t>(0.0005 * rate));
    // The min keeps the unsigned subtraction from wrapping: a 50 sample clip is shorter than the
    // 88 samples of 2 ms at 44100 Hz, so the whole clip is searched.
    f.EndPeak = peakOf(x, x.size() - std::min(x.size(), static_cast<std::size_t>(0.002 * rate)), x.size());

    // The next power of two, with the rest left at zero: 3969 samples become 4096, which makes a
    // bin about 10.8 Hz wide at 44100 Hz.
    std::size_t n = 1;
    while (n < x.size()) {
        n <<= 1;
    }
    std::vector<Complex> spectrum(n);
    std::copy(x.begin(), x.end(), spectrum.begin());
    fft(spectrum);
    const double binHz = rate / static_cast<double>(n);
    double magnitudeSum = 0.0, weighted = 0.0, power = 0.0, low = 0.0, high = 0.0;
    // Bin 0 is the constant offset and has no pitch, so it is skipped. Above n / 2 the spectrum of
    // real samples only mirrors the lower half.
    for (std::size_t k = 1; k <= n / 2; ++k) {
        const double hz = static_cast<double>(k) * binHz;
        const double m = std::abs(spectrum[k]);
        magnitudeSum += m;
        weighted += m * hz;
        power += m * m;
        low += hz < 80.0 ? m * m : 0.0;
        high += hz > 10000.0 ? m * m : 0.0;
    }
    // Silence has nothing to weigh, so its centroid and shares stay 0 and are not divided by zero.
    if (magnitudeSum > 0.0) {
        f.CentroidHz = weighted / magnitudeSum;
        f.LowShare = low / power;
        f.HighShare = high / power;
    }

    const auto window = static_cast<std::size_t>(0.001 * rate);
    std::vector<double> loudness;
    // Only whole windows count: at 44100 Hz a window is 44 samples, and a shorter remainder at the
    // end is ignored.
    for (std::size_t i = 0; i + window <= x.size(); i += window) {
        double e = 0.0;
        for (std::size_t j = i; j < i + window; ++j) {
            e += x[j] * x[j];
        }
        loudness.push_back(std::sqrt(e / static_cast<double>(window)));
    }
    const double loudest = loudness.empty() ? 0.0 : *std::max_element(loudness.begin(), loudness.end());
    // Counts the windows at or above a tenth of the loudest, wherever they lie; a quiet gap
    // between two bursts adds nothing.
    f.LoudSeconds = 0.001 * static_cast<double>(std::count_if(loudness.begin(), loudness.end(),
                                                              [&](double l) { return l >= loudest * 0.1; }));
    return f;
}

double Correlation(const Platform::AudioClip& a, const Platform::AudioClip& b) {
    const std::size_t n = std::min(a.Samples.size(), b.Samples.size());
    double ab = 0.0, aa = 0.0, bb = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double x = a.Samples[i], y = b.Samples[i];
        ab += x * y;
        aa += x * x;
        bb += y * y;
    }
    // Dividing by both energies takes the level out: a quieter copy still gives 1, an inverted one
    // -1. If either clip is silent over the shared length the result is 0.
    return aa > 0.0 && bb > 0.0 ? ab / std::sqrt(aa * bb) : 0.0;
}

bool WriteWav(const Platform::AudioClip& clip, const std::string& path) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file) {
        return false;
    }
    std::FILE* f = file.get();
    const auto bytes = static_cast<unsigned>(clip.Samples.size() * 2);
    const auto rate = static_cast<unsigned>(clip.SampleRate);
    std::fputs("RIFF", f);
    // The size of what follows this field: 4 for WAVE, 24 for the format chunk, 8 for the data
    // header, then the samples. 3969 samples give 7938 + 36 = 7974.
    put32(f, 36 + bytes);
    std::fputs("WAVEfmt ", f);
    put32(f, 16);
    put16(f, 1); // PCM
    put16(f, 1); // mono
    put32(f, rate);
    // Bytes per second, followed by bytes per sample and bits per sample. They have to agree with
    // the two bytes that put16 writes for a sample.
    put32(f, rate * 2);
    put16(f, 2);
    put16(f, 16);
    std::fputs("data", f);
    put32(f, bytes);
    for (std::int16_t s : clip.Samples) {
        put16(f, static_cast<std::uint16_t>(s));
    }
    // The stream's error flag stays set once raised, so one check here covers the writes above.
    return std::ferror(f) == 0;
}

Engine::Picture Spectrograms(const std::vector<Platform::AudioClip>& clips) {
    constexpr std::size_t WINDOW = 512; // bins of 86 Hz
    constexpr std::size_t HOP = 44;     // about 1 ms a column
    constexpr int ROWS = 128;           // 0 to 11 kHz
    constexpr int COLUMN_WIDTH = 3;
    constexpr int GAP = 6;
    // Starts at 1 so that the picture has some width even for an empty list. A clip of 3969
    // samples needs 91 columns, 273 pixels.
    std::size_t widest = 1;
    for (const auto& c : clips) {
        widest = std::max(widest, c.Samples.size() / HOP + 1);
    }
    const int height = static_cast<int>(clips.size()) * (ROWS + GAP);
    Engine::Picture picture(static_cast<int>(widest) * COLUMN_WIDTH, height, 0xff402020u);
    for (std::size_t c = 0; c < clips.size(); ++c) {
        const std::vector<double> x = toUnit(clips[c]);
        const int top = static_cast<int>(c) * (ROWS + GAP);
        const std::size_t columns = x.size() / HOP + 1;
        std::vector<double> db(columns * ROWS);
        for (std::size_t column = 0; column < columns; ++column) {
            std::vector<Complex> frame(WINDOW);
            for (std::size_t i = 0; i < WINDOW; ++i) {
                // Centred on the column's time.
                const auto at =
                    static_cast<std::ptrdiff_t>(column * HOP + i) - static_cast<std::ptrdiff_t>(WINDOW / 2);
                // The Hann window fades the frame towards its ends, so that cutting it out of the
                // clip does not smear energy over distant rows.
                const double hann =
                    0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) / WINDOW);
                frame[i] = at >= 0 && static_cast<std::size_t>(at) < x.size()
                               ? x[static_cast<std::size_t>(at)] * hann
                               : 0.0;
            }
            fft(frame);
            for (int row = 0; row < ROWS; ++row) {
                // The added 1e-9 keeps silence from becoming minus infinity: it ends at -180 dB.
                db[column * ROWS + static_cast<std::size_t>(row)] =
                    20.0 * std::log10(std::abs(frame[static_cast<std::size_t>(row)]) + 1e-9);
            }
        }
        // Taken for each clip on its own, so colours cannot be compared between clips to judge
        // loudness.
        const double loudest = *std::max_element(db.begin(), db.end());
        for (std::size_t column = 0; column < columns; ++column) {
            for (int row = 0; row < ROWS; ++row) {
                // The clip's loudest cell is white, 48 dB under it black, through red and yellow.
                const double level = std::clamp(
                    (db[column * ROWS + static_cast<std::size_t>(row)] - loudest + 48.0) / 48.0, 0.0, 1.0);
                // The three channels fill one after another as level rises: 24 dB under the
                // loudest is level 0.5, which gives red 255, green 127 and blue 0.
                const auto r = static_cast<std::uint32_t>(std::clamp(level * 3.0, 0.0, 1.0) * 255.0);
                const auto g = static_cast<std::uint32_t>(std::clamp(level * 3.0 - 1.0, 0.0, 1.0) * 255.0);
                const auto b = static_cast<std::uint32_t>(std::clamp(level * 3.0 - 2.0, 0.0, 1.0) * 255.0);
                for (int dx = 0; dx < COLUMN_WIDTH; ++dx) {
                    // Picture rows run downwards, so row 0, the lowest frequency, goes to the
                    // bottom line of the clip's band.
                    picture.At(static_cast<int>(column) * COLUMN_WIDTH + dx, top + ROWS - 1 - row) =
                        0xff000000u | r | (g << 8) | (b << 16);
                }
            }
        }
    }
    picture.Touch();
    return picture;
}

} // namespace SoundTest
