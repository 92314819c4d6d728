#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/math/Vector2.h"

union SDL_Event;

namespace Engine {

enum class Key { Escape, D, Space, Return, Backspace, Left, Right, Up, Down, Tab, H, M, N, S, U, Z, Count };

// Keys held with a key press, as bits.
enum KeyModifier : unsigned { NO_MODIFIER = 0, SHIFT_HELD = 1, CTRL_HELD = 2 };

// One step of the single pointer, in screen pixels (origin bottom left). Cancel ends a press whose
// release will never come (the window lost the focus or was hidden while it was held).
struct PointerSample {
    enum class Phase { Down, Move, Up, Cancel };
    Phase What;
    Vector2 Position;
};

// Keys and the one pointer. Mouse and touch both drive that pointer: whichever presses first owns
// it until it is released, and the mouse events SDL synthesises from touches are ignored, so one
// touch is one action. Samples gathered between frames are handed to the frame that follows.
// A press is never left hanging: losing the window's focus, the window being hidden, or a new
// press of the same mouse or finger while the pointer is held cancels the held press.
//
// A mouse release lost while the window was hidden leaves SDL believing the button is still down:
// it then drops the next press and passes on only its release. When the window comes back (or the
// pointer moves) with no press held, the left button as SDL believes it is compared with the
// button as it is; if only SDL holds it, the lone release that follows is taken as a whole tap.
class Input {
public:
    // The left mouse button as SDL believes it is, and as it really is.
    struct LeftButton {
        bool Believed = false;
        bool Real = false;
    };

    // The one place where SDL's mouse, finger and key events become samples.
    void Translate(const SDL_Event& event);
    // How window coordinates map to pixels: the renderer's output size and pixels per window point.
    void SetPixelMapping(int pixelWidth, int pixelHeight, float pixelsPerPointX, float pixelsPerPointY);

    // Direct feeding, for tests and tools (Translate ends here too). A press while the pointer is
    // down cancels the held press first (its release was lost); a release while it is up is
    // ignored, and a move while it is up only moves it.
    void PushPointerDown(Vector2 screen);
    void PushPointerMove(Vector2 screen);
    void PushPointerUp(Vector2 screen);
    // Ends a held press without a release (nothing when the pointer is up).
    void CancelPointer();
    void PushKeyDown(Key key, unsigned modifiers = NO_MODIFIER);
    // Where the left button's state comes from; by default SDL's own state and the global one
    // (the same two where the platform cannot tell them apart). For tests.
    void SetLeftButtonProbe(std::function<LeftButton()> probe) { leftButtonProbe = std::move(probe); }

    // True in the frame in which the key went down.
    bool GetKeyDown(Key key) const { return keysDown[static_cast<std::size_t>(key)]; }
    // The modifiers (KeyModifier bits) held when the key went down this frame.
    unsigned ModifiersOf(Key key) const { return keyModifiers[static_cast<std::size_t>(key)]; }
    bool PointerHeld() const { return held; }
    Vector2 PointerPosition() const { return position; }
    // This frame's pointer samples in order.
    const std::vector<PointerSample>& Samples() const { return current; }
    bool HasPending() const;

    // Called by the scene at the start of a frame.
    void BeginFrame();

private:
    enum class Source { None, Mouse, Finger };
    Vector2 FingerToScreen(float x, float y) const;
    Vector2 MouseToScreen(int x, int y) const;
    void cancelHeld();
    // With no press held: notes whether SDL believes the left button down while it is up.
    void checkStaleButton();

    std::vector<PointerSample> pending;
    std::vector<PointerSample> current;
    std::array<bool, static_cast<std::size_t>(Key::Count)> pendingKeys{};
    std::array<bool, static_cast<std::size_t>(Key::Count)> keysDown{};
    std::array<unsigned, static_cast<std::size_t>(Key::Count)> pendingModifiers{};
    std::array<unsigned, static_cast<std::size_t>(Key::Count)> keyModifiers{};
    bool held = false;
    Vector2 position;
    Source owner = Source::None;
    std::int64_t ownerFinger = 0;
    int pixelWidth = 1080;
    int pixelHeight = 1920;
    float pixelsPerPointX = 1.0f;
    float pixelsPerPointY = 1.0f;
    std::function<LeftButton()> leftButtonProbe;
    // SDL believes the left button down while it is up: its next press will not be passed on.
    bool staleLeftButton = false;
};

} // namespace Engine
