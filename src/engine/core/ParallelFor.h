#pragma once

#include <cstddef>
#include <functional>

namespace Engine {

// Calls `work(i)` for every i in [0, count) on up to `maxThreads` threads at once, the calling one
// included: fewer on a machine with fewer cores, or when no more threads can be started. Each
// index is taken once, in rising order; returns once every call has returned. `work` must be safe
// to run for different indices at the same time.
void ParallelFor(std::size_t count, int maxThreads, const std::function<void(std::size_t)>& work);

} // namespace Engine
