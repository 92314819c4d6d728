/*
 * Keeps the display size, safe area and frame-rate target within usable values. Changing the size
 * or the safe area raises the version, which callers can compare to notice it. The safe area is
 * stored as given and fitted to the current size on each read.
 */
#include "engine/ui/Screen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Log.h"

namespace Engine {

Rect Screen::SafeArea() const {
    Rect whole{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
    if (!safeAreaOverride) {
        return whole;
    }
    const Rect& a = *safeAreaOverride;
    float x0 = std::clamp(a.XMin(), 0.0f, whole.Width);
    float y0 = std::clamp(a.YMin(), 0.0f, whole.Height);
    // The far edges are clamped from the near ones, so the extent cannot be negative: on a screen
    // 1000 wide, an area from 1200 to 1500 collapses to width 0.
    float x1 = std::clamp(a.XMax(), x0, whole.Width);
    float y1 = std::clamp(a.YMax(), y0, whole.Height);
    // An area that leaves no room for a usable board is a mistake of whoever gave it: the game
    // is better off drawing over a cut-out than drawing nothing useful.
    if (x1 - x0 < whole.Width * MIN_SAFE_AREA_SHARE || y1 - y0 < whole.Height * MIN_SAFE_AREA_SHARE) {
        // Limits the warning to one per override, as this getter may be called often.
        if (!unusableAreaReported) {
            unusableAreaReported = true;
            auto number = [](float v) { return std::to_string(std::lround(v)); };
            Platform::Log::Warning("Engine.Screen.SafeArea - safe area too small for the board, the whole "
                                   "screen is used : " +
                                   number(a.X) + "," + number(a.Y) + "," + number(a.Width) + "," +
                                   number(a.Height) + " in " + std::to_string(width) + "x" +
                                   std::to_string(height));
        }
        return whole;
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void Screen::SetSafeAreaOverride(std::optional<Rect> area) {
    safeAreaOverride = area;
    // A new area may earn its own warning.
    unusableAreaReported = false;
    ++version;
}

void Screen::SetTargetFrameRate(int framesPerSecond) {
    targetFrameRate = framesPerSecond > 0 ? framesPerSecond : DEFAULT_FRAME_RATE;
}

void Screen::SetSize(int pixelWidth, int pixelHeight) {
    pixelWidth = std::max(1, pixelWidth);
    pixelHeight = std::max(1, pixelHeight);
    // Compared after clamping, so asking for 0 twice raises the version at most once.
    if (pixelWidth == width && pixelHeight == height) {
        return;
    }
    width = pixelWidth;
    height = pixelHeight;
    ++version;
}

} // namespace Engine
