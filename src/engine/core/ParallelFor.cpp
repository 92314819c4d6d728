/*
 * Shares out the indices through one atomic counter, so a thread that gets quick items simply
 * takes more of them; the calling thread works too and then joins its helpers.
 */
#include "engine/core/ParallelFor.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

namespace Engine {

void ParallelFor(std::size_t count, int maxThreads, const std::function<void(std::size_t)>& work) {
    std::atomic<std::size_t> next{0};
    auto take = [&] {
        for (std::size_t i = next++; i < count; i = next++) {
            work(i);
        }
    };
    const auto cores = static_cast<std::size_t>(std::max(1u, std::thread::hardware_concurrency()));
    // With count 10, 8 cores and maxThreads 4 this gives 4: three helpers and the caller. With
    // count 0 no helper starts and take returns at once.
    const std::size_t threads =
        std::min({count, cores, static_cast<std::size_t>(std::max(1, maxThreads))});
    std::vector<std::thread> helpers;
    for (std::size_t t = 1; t < threads; ++t) {
        try {
            helpers.emplace_back(take);
        } catch (const std::system_error&) {
            break; // no more threads to be had: the others take the rest
        }
    }
    take();
    for (std::thread& helper : helpers) {
        helper.join();
    }
}

} // namespace Engine
