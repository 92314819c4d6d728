#pragma once

#include <cassert>
#include <thread>

namespace Engine {

// Which thread may use an object that is not safe to share (see docs/threads.md). Debug builds
// assert on each use; release builds keep nothing.
class ThreadCheck {
public:
#ifdef NDEBUG
    void Bind() {}
    bool OnOwner() {
        return true;
    }
#else
    // The calling thread owns the object from now on (a hand-over, after a join or a future).
    void Bind() {
        owner = std::this_thread::get_id();
    }
    // True on the owning thread; the first caller becomes the owner when none was bound.
    bool OnOwner() {
        if (owner == std::thread::id()) {
            Bind();
        }
        return owner == std::this_thread::get_id();
    }

private:
    std::thread::id owner;
#endif
};

} // namespace Engine
