#include "engine/render/WindowBackend.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#if defined(__unix__) && !defined(__APPLE__)
#include <unistd.h>
#endif

#include "engine/core/TaskRunner.h"
#include "engine/render/RendererChoice.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"
#include "platform/Log.h"
#include "platform/SessionBus.h"

namespace Engine {

void WindowBackend::PrepareProcess() {
#if defined(__unix__) && !defined(__APPLE__) && !defined(__EMSCRIPTEN__)
    // The game takes no typed text, so the X input method needs no compose table: reading the
    // locale's table, a character at a time, cost several milliseconds before the first frame. A
    // table the player chose is still read.
    if (std::getenv("XCOMPOSEFILE") == nullptr) {
        setenv("XCOMPOSEFILE", "/dev/null", 0);
    }
    // The video system asks the session bus for an input method and keeps the screen saver off
    // through it, waiting without limit for a bus that accepts and stays silent: it is shown only a
    // bus that has let a client in within a short time, and none that does not.
    Platform::SessionBus::ShowLibrariesOnlyAWorkingBus(BUS_CHECK_TIMEOUT);
#endif
}

WindowBackend::WindowBackend(const std::string& title, int width, int height, TaskRunner& tasks) {
    // One touch is one action: SDL must not turn touches into mouse clicks (Input also ignores
    // any it still sends) nor mouse clicks into touches.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
    const bool software = RendererChoice::ForThisMachine() == RendererChoice::Kind::Software;
    if (software) {
        // Normal priority: SDL's own environment variables still win.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Platform::Log::Error(std::string("Engine.WindowBackend - cannot start the video system : ") +
                             SDL_GetError());
        return;
    }
    // Hidden until the first frame is drawn; made for OpenGL when that renderer will be used, since
    // SDL would otherwise replace the window by a new one to fit it.
    window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN |
                                  (software ? 0u : static_cast<Uint32>(SDL_WINDOW_OPENGL)));
    if (window == nullptr) {
        Platform::Log::Error(std::string("Engine.WindowBackend - cannot open the window : ") +
                             SDL_GetError());
        return;
    }
    if (!software) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    }
    if (renderer == nullptr && !software) {
        Platform::Log::Warning(
            std::string("Engine.WindowBackend - no accelerated renderer, using software : ") +
            SDL_GetError());
    }
    if (renderer == nullptr) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer != nullptr && software) {
        // The window's picture is new memory: cleared now, while the scene is still being put
        // together, the first frame does not wait for the system to hand it over page by page.
        ClearSurface(tasks);
    }
    SDL_RendererInfo info;
    if (renderer == nullptr) {
        Platform::Log::Error(std::string("Engine.WindowBackend - cannot make a renderer : ") +
                             SDL_GetError());
    } else if (SDL_GetRendererInfo(renderer, &info) == 0) {
        Platform::Log::Info(std::string("Engine.WindowBackend - renderer : ") + info.name);
        drawsIntoWindow = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
}

void WindowBackend::ClearSurface(TaskRunner& tasks) {
    // In bands, on the helpers that are free: each page of shared memory is slow to come (1080x1920: about 17
    // against 13 ms for the window to be ready, medians of 12 runs).
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == nullptr || surface->pixels == nullptr || surface->h <= 0 || surface->pitch <= 0) {
        return;
    }
    auto* pixels = static_cast<unsigned char*>(surface->pixels);
    const auto pitch = static_cast<std::size_t>(surface->pitch);
    const auto rows = static_cast<std::size_t>(surface->h);
    constexpr std::size_t BANDS = 16;
    tasks.ForEach(BANDS, [&](std::size_t band) {
        const std::size_t first = rows * band / BANDS;
        const std::size_t last = rows * (band + 1) / BANDS;
        std::memset(pixels + first * pitch, 0, (last - first) * pitch);
    });
}

WindowBackend::~WindowBackend() {
    if (renderer != nullptr) {
        SDL_DestroyRenderer(renderer);
    }
    if (window != nullptr) {
        SDL_DestroyWindow(window);
    }
    // The video system stays up until the process ends: shutting it down unloads the GL driver,
    // whose caches would then read as leaks, and a later window starts faster.
}

void WindowBackend::UpdateSize(Input& input, Screen& screen) {
    int pixelWidth = 0;
    int pixelHeight = 0;
    int pointWidth = 0;
    int pointHeight = 0;
    SDL_GetRendererOutputSize(renderer, &pixelWidth, &pixelHeight);
    SDL_GetWindowSize(window, &pointWidth, &pointHeight);
    screen.SetSize(pixelWidth, pixelHeight);
    input.SetPixelMapping(
        pixelWidth, pixelHeight,
        pointWidth > 0 ? static_cast<float>(pixelWidth) / static_cast<float>(pointWidth) : 1.0f,
        pointHeight > 0 ? static_cast<float>(pixelHeight) / static_cast<float>(pointHeight) : 1.0f);
}

bool WindowBackend::Pump(Input& input, Screen& screen, bool& redraw) {
    bool open = true;
    if (!sized) {
        sized = true;
        UpdateSize(input, screen);
    }
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
            open = false;
        } else if (event.type == SDL_WINDOWEVENT) {
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                UpdateSize(input, screen);
                redraw = true;
            } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                       event.window.event == SDL_WINDOWEVENT_RESTORED) {
                redraw = true;
            }
            // A lost focus or a hidden window ends a held press.
            input.Translate(event);
        } else {
            input.Translate(event);
        }
    }
    return open;
}

void WindowBackend::Present(const std::vector<PixelRect>* areas) {
    if (!shown) {
        shown = true;
        SDL_ShowWindow(window);
        areas = nullptr;
    }
    if (drawsIntoWindow && areas != nullptr && !areas->empty()) {
        // The software renderer draws into the window's picture, which keeps what was presented:
        // sending the X server only the changed places saves copying the whole frame each time.
        SDL_RenderFlush(renderer);
        rectangles.clear();
        for (const PixelRect& area : *areas) {
            rectangles.push_back(SDL_Rect{area.X, area.Y, area.Width, area.Height});
        }
        if (SDL_UpdateWindowSurfaceRects(window, rectangles.data(), static_cast<int>(rectangles.size())) ==
            0) {
            return;
        }
    }
    SDL_RenderPresent(renderer);
}

void WindowBackend::WaitForEvents(double seconds) {
    if (seconds < 0.0) {
        SDL_WaitEvent(nullptr);
        return;
    }
    int ms = static_cast<int>(std::ceil(seconds * 1000.0));
    if (ms > 0) {
        SDL_WaitEventTimeout(nullptr, ms);
    }
}

Picture WindowBackend::Capture() const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    Picture picture(width, height);
    if (width > 0 && height > 0 &&
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, picture.Pixels(), width * 4) != 0) {
        Platform::Log::Warning(std::string("Engine.WindowBackend - cannot read the frame back : ") +
                               SDL_GetError());
        return {};
    }
    // The window has no transparency: make the picture opaque.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            picture.At(x, y) |= 0xFF000000u;
        }
    }
    return picture;
}

} // namespace Engine
