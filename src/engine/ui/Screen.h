#pragma once

#include <cstdint>
#include <optional>

#include "engine/math/Rect.h"

namespace Engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

// The display as the game sees it: its size in pixels, the safe area, the frame rate it asks for
// and the orientation it requests. The backend sets the size; the desktop window is portrait-shaped,
// so the orientation request is only recorded.
class Screen {
public:
    static constexpr int DEFAULT_FRAME_RATE = 60;
    // A safe area narrower or lower than this share of the screen is ignored.
    static constexpr float MIN_SAFE_AREA_SHARE = 0.5f;

    int Width() const { return width; }
    int Height() const { return height; }
    // The part of the screen not covered by cut-outs, in pixels, origin bottom left: the whole
    // screen, or the simulated cut-out given to SetSafeAreaOverride (clipped to the screen). An
    // area too small for a usable board (see MIN_SAFE_AREA_SHARE) is ignored with one warning.
    Rect SafeArea() const;
    void SetSafeAreaOverride(std::optional<Rect> area);

    // Frames per second the loop paces itself to; 0 or less restores the default.
    int TargetFrameRate() const { return targetFrameRate; }
    void SetTargetFrameRate(int framesPerSecond);

    ScreenOrientation Orientation() const { return orientation; }
    void SetOrientation(ScreenOrientation value) { orientation = value; }
    bool AutorotateToPortrait() const { return autorotateToPortrait; }
    void SetAutorotateToPortrait(bool allowed) { autorotateToPortrait = allowed; }

    // Backend side. Sizes below 1 are taken as 1.
    void SetSize(int pixelWidth, int pixelHeight);
    // Bumped whenever the size or the safe area changes.
    std::uint64_t Version() const { return version; }

private:
    int width = 1080;
    int height = 1920;
    std::optional<Rect> safeAreaOverride;
    mutable bool unusableAreaReported = false;
    int targetFrameRate = DEFAULT_FRAME_RATE;
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    bool autorotateToPortrait = true;
    std::uint64_t version = 1;
};

} // namespace Engine
