/*
 * Turns SDL events into pointer samples and key presses and holds them until the next frame.
 * Translate lets one source at a time, the mouse or a single finger, own the pointer, converts its
 * coordinates to screen pixels with the origin at the bottom left, and passes them to the Push
 * methods. Those keep the queue well formed: a Down is closed by an Up or a Cancel before another
 * Down follows. BeginFrame then moves what has gathered into the current frame's state.
 */
#include "engine/ui/Input.h"

#include <SDL.h>

namespace Engine {

namespace {
// Leaves `key` untouched when it returns false, so the caller must test the result before reading
// it.
bool MapKey(SDL_Keycode code, Key& key) {
    switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        key = Key::Escape;
        return true;
    case SDLK_d:
        key = Key::D;
        return true;
    case SDLK_SPACE:
        key = Key::Space;
        return true;
    case SDLK_RETURN:
        key = Key::Return;
        return true;
    case SDLK_BACKSPACE:
        key = Key::Backspace;
        return true;
    case SDLK_KP_ENTER:
        key = Key::Return;
        return true;
    case SDLK_LEFT:
        key = Key::Left;
        return true;
    case SDLK_RIGHT:
        key = Key::Right;
        return true;
    case SDLK_UP:
        key = Key::Up;
        return true;
    case SDLK_DOWN:
        key = Key::Down;
        return true;
    case SDLK_TAB:
        key = Key::Tab;
        return true;
    case SDLK_h:
        key = Key::H;
        return true;
    case SDLK_m:
        key = Key::M;
        return true;
    case SDLK_n:
        key = Key::N;
        return true;
    case SDLK_s:
        key = Key::S;
        return true;
    case SDLK_u:
        key = Key::U;
        return true;
    case SDLK_z:
        key = Key::Z;
        return true;
    default:
        return false;
    }
}

Input::LeftButton SdlLeftButton() {
    Input::LeftButton button;
    // SDL_GetMouseState gives the state SDL has built up from its events, while
    // SDL_GetGlobalMouseState asks the system. They differ when SDL has missed a release.
    button.Believed = (SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK) != 0;
    button.Real = (SDL_GetGlobalMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK) != 0;
    return button;
}

} // namespace

void Input::checkStaleButton() {
    if (owner != Source::None) {
        return;
    }
    const LeftButton button = leftButtonProbe ? leftButtonProbe() : SdlLeftButton();
    if (!button.Believed) {
        staleLeftButton = false;
    } else if (!button.Real) {
        // SDL still counts the button as down though it is up, so it will not report the next
        // press, just its release. The flag lets Translate make a click out of that lone release.
        staleLeftButton = true;
    }
    // Both down: the button is held now (say, the click that brings the focus back), which says
    // nothing about whether SDL had lost a release before.
}

void Input::SetPixelMapping(int width, int height, float perPointX, float perPointY) {
    pixelWidth = width;
    pixelHeight = height;
    pixelsPerPointX = perPointX;
    pixelsPerPointY = perPointY;
}

Vector2 Input::FingerToScreen(float x, float y) const {
    // SDL gives finger positions as 0 to 1 with y downwards. On 1080 x 1920 pixels, (0.5, 0.25)
    // becomes (540, 1440).
    return {x * static_cast<float>(pixelWidth), (1.0f - y) * static_cast<float>(pixelHeight)};
}

Vector2 Input::MouseToScreen(int x, int y) const {
    // The half aims at the middle of the point. With 2 pixels per point and a height of 1920, the
    // mouse at (10, 20) becomes (21, 1879).
    return {(static_cast<float>(x) + 0.5f) * pixelsPerPointX,
            static_cast<float>(pixelHeight) - (static_cast<float>(y) + 0.5f) * pixelsPerPointY};
}

void Input::Translate(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // SDL can also report a touch as mouse events under this id; taking them would count the
        // same touch twice.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
            return;
        }
        if (event.type == SDL_MOUSEBUTTONDOWN) {
            // A press that arrives shows that SDL no longer believes the button is held.
            staleLeftButton = false;
            if (owner == Source::Finger) {
                return;
            }
            owner = Source::Mouse;
            PushPointerDown(MouseToScreen(event.button.x, event.button.y));
        } else if (owner == Source::Mouse) {
            owner = Source::None;
            PushPointerUp(MouseToScreen(event.button.x, event.button.y));
        } else if (owner == Source::None && staleLeftButton) {
            // The release of a press SDL did not pass on.
            staleLeftButton = false;
            // Both halves are queued at the release point, so the event system sees an ordinary
            // click there.
            const Vector2 at = MouseToScreen(event.button.x, event.button.y);
            PushPointerDown(at);
            PushPointerUp(at);
        }
        return;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID || (owner != Source::None && owner != Source::Mouse)) {
            return;
        }
        // The cheap tests come first, so the system is asked for the button state only when a
        // motion claims a held button that no source owns.
        if (owner == Source::None && !staleLeftButton && (event.motion.state & SDL_BUTTON_LMASK) != 0) {
            checkStaleButton();
        }
        PushPointerMove(MouseToScreen(event.motion.x, event.motion.y));
        return;
    case SDL_FINGERDOWN:
        // Another finger while one is down is ignored; the same finger again lost its release.
        if (owner == Source::Mouse || (owner == Source::Finger && event.tfinger.fingerId != ownerFinger)) {
            return;
        }
        // If the same finger was already down, PushPointerDown cancels its unfinished press first.
        owner = Source::Finger;
        ownerFinger = event.tfinger.fingerId;
        PushPointerDown(FingerToScreen(event.tfinger.x, event.tfinger.y));
        return;
    case SDL_FINGERMOTION:
        if (owner == Source::Finger && event.tfinger.fingerId == ownerFinger) {
            PushPointerMove(FingerToScreen(event.tfinger.x, event.tfinger.y));
        }
        return;
    case SDL_FINGERUP:
        if (owner == Source::Finger && event.tfinger.fingerId == ownerFinger) {
            owner = Source::None;
            PushPointerUp(FingerToScreen(event.tfinger.x, event.tfinger.y));
        }
        return;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
            event.window.event == SDL_WINDOWEVENT_HIDDEN || event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
            // The release may go to another window. Should it still arrive here, it finds no owner
            // and is dropped unless the button was marked stale meanwhile.
            CancelPointer();
        } else if (event.window.event == SDL_WINDOWEVENT_SHOWN ||
                   event.window.event == SDL_WINDOWEVENT_RESTORED ||
                   event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                   event.window.event == SDL_WINDOWEVENT_ENTER) {
            checkStaleButton();
        }
        return;
    case SDL_KEYDOWN: {
        Key key;
        // A held arrow walks on; any other key held down is one press.
        if (MapKey(event.key.keysym.sym, key) && (event.key.repeat == 0 || key == Key::Left ||
                                                  key == Key::Right || key == Key::Up || key == Key::Down)) {
            const unsigned modifiers = ((event.key.keysym.mod & KMOD_SHIFT) != 0 ? SHIFT_HELD : NO_MODIFIER) |
                                       ((event.key.keysym.mod & KMOD_CTRL) != 0 ? CTRL_HELD : NO_MODIFIER);
            PushKeyDown(key, modifiers);
        }
        return;
    }
    default:
        return;
    }
}

void Input::PushPointerDown(Vector2 screen) {
    // EventSystem::Down ignores a press while one is on, so the old one has to be ended first.
    // This is not CancelPointer, which would also clear the owner Translate has just set.
    cancelHeld();
    position = screen;
    held = true;
    pending.push_back({PointerSample::Phase::Down, screen});
}

void Input::PushPointerMove(Vector2 screen) {
    // The position is kept up to date without a press too, but such a move queues no sample.
    position = screen;
    if (held) {
        pending.push_back({PointerSample::Phase::Move, screen});
    }
}

void Input::PushPointerUp(Vector2 screen) {
    position = screen;
    if (!held) {
        return;
    }
    held = false;
    pending.push_back({PointerSample::Phase::Up, screen});
}

void Input::CancelPointer() {
    owner = Source::None;
    cancelHeld();
}

void Input::cancelHeld() {
    if (!held) {
        return;
    }
    // Clearing the flag here means a late Up adds nothing after the Cancel.
    held = false;
    pending.push_back({PointerSample::Phase::Cancel, position});
}

void Input::PushKeyDown(Key key, unsigned modifiers) {
    // Count is no key and would index past the arrays. A key pushed twice before a frame is one
    // press with the later modifiers.
    if (key != Key::Count) {
        pendingKeys[static_cast<std::size_t>(key)] = true;
        pendingModifiers[static_cast<std::size_t>(key)] = modifiers;
    }
}

bool Input::HasPending() const {
    if (!pending.empty()) {
        return true;
    }
    for (bool k : pendingKeys) {
        if (k) {
            return true;
        }
    }
    return false;
}

void Input::BeginFrame() {
    // Emptying `current` before the swap keeps last frame's samples from coming back as pending
    // ones, and the two vectors go on reusing their memory.
    current.clear();
    current.swap(pending);
    keysDown = pendingKeys;
    // Cleared after the copy, so a press shows in `keysDown` for a single frame unless it is
    // pushed again.
    pendingKeys.fill(false);
    keyModifiers = pendingModifiers;
    pendingModifiers.fill(NO_MODIFIER);
}

} // namespace Engine
