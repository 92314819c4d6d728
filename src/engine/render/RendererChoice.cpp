/*
 * Picks SDL's accelerated or software renderer from an environment override and, on Linux, from
 * the presence of a render node.
 */
#include "engine/render/RendererChoice.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace Engine {

RendererChoice::Kind RendererChoice::Choose(const char* driverOverride, bool graphicsDevice) {
    // An empty override counts as unset; any value other than exactly "software" gives
    // Accelerated, even without a device.
    if (driverOverride != nullptr && *driverOverride != '\0') {
        return std::string_view(driverOverride) == "software" ? Kind::Software : Kind::Accelerated;
    }
    return graphicsDevice ? Kind::Accelerated : Kind::Software;
}

RendererChoice::Kind RendererChoice::ForThisMachine() {
#ifdef __linux__
    bool graphicsDevice = false;
    std::error_code error;
    // A directory that cannot be opened sets error, which ends the loop with no device found.
    for (std::filesystem::directory_iterator it("/dev/dri", error), end; !error && it != end;
         it.increment(error)) {
        if (it->path().filename().string().rfind("renderD", 0) == 0) {
            graphicsDevice = true;
            break;
        }
    }
#else
    const bool graphicsDevice = true;
#endif
    return Choose(std::getenv("SDL_RENDER_DRIVER"), graphicsDevice);
}

} // namespace Engine
