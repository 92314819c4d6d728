/*
 * Hands out component type keys from one atomic counter, starting at 0.
 */
#include "engine/core/ComponentType.h"

#include <atomic>

namespace Engine {

std::uint32_t ComponentTypeKey::Next() {
    static std::atomic<std::uint32_t> next{0};
    return next++;
}

} // namespace Engine
