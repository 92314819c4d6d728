#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "engine/render/DamageRegions.h"
#include "engine/render/Picture.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Window;

namespace Engine {

class Input;
class Screen;
class TaskRunner;

// A resizable, high-DPI aware SDL window with linear texture filtering: a vsynced accelerated
// renderer, or SDL's software one where RendererChoice says so. The window appears with its first
// presented frame.
class WindowBackend {
public:
    // Settings of the process the video system reads when it starts: called before the window is
    // made and before any other thread runs (it may change the environment).
    static void PrepareProcess();
    // How long the session bus may take to let a client in before the video system starts.
    static constexpr std::chrono::milliseconds BUS_CHECK_TIMEOUT{500};

    // `tasks` clears the window's picture while the window opens.
    WindowBackend(const std::string& title, int width, int height, TaskRunner& tasks);
    ~WindowBackend();
    WindowBackend(const WindowBackend&) = delete;
    WindowBackend& operator=(const WindowBackend&) = delete;

    // False (with an error line) when the window or its renderer could not be made.
    bool Ok() const { return renderer != nullptr; }
    SDL_Renderer* Renderer() const { return renderer; }

    // Hands the waiting events to the input, keeps the screen size (in output pixels) current and
    // sets `redraw` when the window needs drawing again. False once the window was closed.
    bool Pump(Input& input, Screen& screen, bool& redraw);
    // Shows the frame drawn. With `areas` (the places that changed since the last frame shown) only
    // those go to the screen where the window keeps its picture (SDL's software renderer); the whole
    // frame does otherwise, and for the first frame.
    void Present(const std::vector<PixelRect>* areas = nullptr);
    // Sleeps until an event arrives or `seconds` pass (forever when negative).
    void WaitForEvents(double seconds);
    // The last rendered (not yet presented) frame.
    Picture Capture() const;

private:
    // Clears the software renderer's window picture to black, a few bands at once.
    void ClearSurface(TaskRunner& tasks);
    void UpdateSize(Input& input, Screen& screen);

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool sized = false;
    bool shown = false;
    bool drawsIntoWindow = false;     // SDL's software renderer: it draws into the window's picture
    std::vector<SDL_Rect> rectangles; // the areas of the last present, reused
};

} // namespace Engine
