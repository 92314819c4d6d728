#pragma once

#include <cstdint>

namespace Engine {

// Base of everything a Ref<T> may point at (scene objects and components). Each target owns a
// slot in one process-wide table; destroying the target bumps the slot's generation, which is
// how every Ref to it learns that it is gone. Index plus generation: cheap to copy and to test.
class RefTarget {
public:
    RefTarget();
    virtual ~RefTarget();
    RefTarget(const RefTarget&) = delete;
    RefTarget& operator=(const RefTarget&) = delete;

    std::uint32_t HandleIndex() const { return handleIndex; }
    std::uint32_t HandleGeneration() const { return handleGeneration; }

    // True while the target that took (index, generation) still lives.
    static bool IsAlive(std::uint32_t index, std::uint32_t generation);
    // The table is the scene's and not safe to share: the calling thread uses it from now on
    // (the one that builds the scene, then the frames' thread; debug builds assert it).
    static void BindTableToThisThread();

private:
    std::uint32_t handleIndex;
    std::uint32_t handleGeneration;
};

} // namespace Engine
