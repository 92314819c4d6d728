#pragma once

namespace Engine {

// Which SDL renderer a window gets. Without a graphics device, OpenGL runs in software on the
// processor (threads, a code generator of some 50 MB) and is slower for a 2D board than SDL's own
// software renderer, which then presents straight to the window without OpenGL.
class RendererChoice {
public:
    enum class Kind { Accelerated, Software };

    // `driverOverride`: SDL_RENDER_DRIVER from the environment (nullptr when unset), which the
    // player may use to force a driver; `graphicsDevice`: whether a GPU render node exists.
    static Kind Choose(const char* driverOverride, bool graphicsDevice);
    // The choice for this machine.
    static Kind ForThisMachine();
};

} // namespace Engine
