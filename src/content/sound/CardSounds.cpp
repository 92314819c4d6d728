/*
 * Turns two constant tables of numbers into card clips and hands them, with the win chime, to the
 * sound manager. Each table row becomes a CardSoundShape, each shape is rendered to a clip, and
 * each clip is registered as a SoundClip. Rendering may be spread over a task runner because no
 * clip depends on another; registering follows in the caller, in table order. Names and seeds come
 * only from the row's index, so moving a row gives it another name and seed.
 */
#include "content/sound/CardSounds.h"

#include <string>
#include <vector>

#include "content/sound/CardSoundSynth.h"
#include "content/sound/WinChime.h"
#include "sound/SoundManager.h"

namespace Content {
namespace {

// The tables fill this by position and every field is a float, so a changed field order would
// still compile while the numbers land in the wrong places. Length, Attack, Decay and SnapAt are
// seconds; Bright, Dull, SnapHz, BodyHz and Top are hertz.
struct Flick {
    float Length, Attack, Decay, Bright, Dull, Q, SnapAt, SnapLevel, SnapHz, BodyHz, BodyLevel, Top, Peak;
};

// Each row varies length, brightness, where the card lands and how hard, so that eight draws in a
// row do not sound like one sample.
constexpr Flick DRAWS[] = {
    {0.080f, 0.003f, 0.018f, 3400.0f, 2200.0f, 0.9f, 0.030f, 0.60f, 1900.0f, 240.0f, 0.25f, 9000.0f, 0.72f},
    {0.092f, 0.004f, 0.022f, 3000.0f, 1900.0f, 1.0f, 0.040f, 0.55f, 1700.0f, 210.0f, 0.30f, 8500.0f, 0.70f},
    {0.072f, 0.003f, 0.015f, 3800.0f, 2500.0f, 0.8f, 0.025f, 0.70f, 2200.0f, 280.0f, 0.20f, 9500.0f, 0.74f},
    {0.100f, 0.005f, 0.025f, 2800.0f, 1700.0f, 1.1f, 0.046f, 0.50f, 1600.0f, 190.0f, 0.32f, 8000.0f, 0.66f},
    {0.085f, 0.003f, 0.020f, 3600.0f, 2300.0f, 0.9f, 0.035f, 0.75f, 2000.0f, 260.0f, 0.22f, 9000.0f, 0.70f},
    {0.078f, 0.004f, 0.017f, 3200.0f, 2000.0f, 0.85f, 0.028f, 0.65f, 1800.0f, 230.0f, 0.28f, 8500.0f, 0.68f},
    {0.105f, 0.004f, 0.026f, 3100.0f, 2100.0f, 1.0f, 0.050f, 0.45f, 1500.0f, 200.0f, 0.35f, 8000.0f, 0.64f},
    {0.084f, 0.003f, 0.019f, 3700.0f, 2400.0f, 0.95f, 0.033f, 0.62f, 2100.0f, 300.0f, 0.20f, 9500.0f, 0.72f},
};

// Slower rise, longer and darker: a card pushed across the felt that settles with a tap.
constexpr Flick DISTRIBUTES[] = {
    {0.135f, 0.012f, 0.040f, 2100.0f, 1100.0f, 0.8f, 0.085f, 0.60f, 1300.0f, 170.0f, 0.40f, 6000.0f, 0.68f},
    {0.125f, 0.010f, 0.036f, 2300.0f, 1300.0f, 0.85f, 0.076f, 0.55f, 1400.0f, 190.0f, 0.35f, 6500.0f, 0.66f},
    {0.145f, 0.015f, 0.045f, 1900.0f, 1000.0f, 0.75f, 0.092f, 0.65f, 1200.0f, 150.0f, 0.45f, 5500.0f, 0.70f},
    {0.130f, 0.011f, 0.038f, 2200.0f, 1200.0f, 0.8f, 0.080f, 0.50f, 1350.0f, 180.0f, 0.40f, 6000.0f, 0.64f},
};

// N is deduced from the table, so an added row gives one more shape without any count to update.
template <std::size_t N>
std::vector<CardSoundShape> shapes(const Flick (&rows)[N], const char* prefix, std::uint32_t seedBase) {
    std::vector<CardSoundShape> out;
    out.reserve(N);
    for (std::size_t i = 0; i < N; ++i) {
        const Flick& r = rows[i];
        CardSoundShape s;
        s.Name = std::string(prefix) + std::to_string(i + 1);
        // A fixed seed per row keeps a sound the same on every run, while the step gives each row
        // its own. With base 1001 the fourth row (i = 3) gets 1001 + 3 * 7919 = 24758.
        s.Seed = seedBase + static_cast<std::uint32_t>(i) * 7919u;
        s.LengthSeconds = r.Length;
        s.AttackSeconds = r.Attack;
        s.DecaySeconds = r.Decay;
        s.BrightHz = r.Bright;
        s.DullHz = r.Dull;
        s.BandQ = r.Q;
        s.SnapAtSeconds = r.SnapAt;
        s.SnapLevel = r.SnapLevel;
        s.SnapHz = r.SnapHz;
        s.BodyHz = r.BodyHz;
        s.BodyLevel = r.BodyLevel;
        s.TopHz = r.Top;
        s.PeakLevel = r.Peak;
        out.push_back(std::move(s));
    }
    return out;
}

// The sounds are made while the scene is put together, on the way to the first frame.
std::vector<Platform::AudioClip> render(const std::vector<CardSoundShape>& list, Engine::TaskRunner& tasks) {
    // Full size from the start: each task writes only its own slot, so clips may finish in any
    // order and still match their shapes. ForEach must have run every task before it returns, as
    // the tasks refer to locals of this call.
    std::vector<Platform::AudioClip> out(list.size());
    tasks.ForEach(list.size(), [&](std::size_t i) { out[i] = CardSoundSynth::Render(list[i]); });
    return out;
}

std::vector<SoundClip> registerAll(const std::vector<Platform::AudioClip>& clips) {
    std::vector<SoundClip> out;
    out.reserve(clips.size());
    for (const Platform::AudioClip& clip : clips) {
        out.push_back(SoundClip::Register(clip));
    }
    return out;
}

} // namespace

std::vector<CardSoundShape> CardSounds::DrawShapes() {
    return shapes(DRAWS, "card-draw-", 1001u);
}

// With four rows, base 5003 gives seeds that meet none of the draw table's eight.
std::vector<CardSoundShape> CardSounds::DistributeShapes() {
    return shapes(DISTRIBUTES, "card-distribute-", 5003u);
}

std::vector<Platform::AudioClip> CardSounds::DrawClips(Engine::TaskRunner& tasks) {
    return render(DrawShapes(), tasks);
}

std::vector<Platform::AudioClip> CardSounds::DistributeClips(Engine::TaskRunner& tasks) {
    return render(DistributeShapes(), tasks);
}

// Returns only when all is rendered and registered. The chime is a single clip and is rendered by
// the caller, not on the task runner.
void CardSounds::Fill(SoundManager& manager, Engine::TaskRunner& tasks) {
    manager.CardDrawClips = registerAll(DrawClips(tasks));
    manager.CardDistributeClips = registerAll(DistributeClips(tasks));
    manager.WinClip = SoundClip::Register(WinChime::Render());
}

} // namespace Content
