/*
 * Runs one solve at a time, on a worker thread or in slices that Poll drives. Start cancels
 * whatever is under way, so a running solve uses either worker or sliced, not both. The worker
 * writes workerResult before it raises ready, and Poll reads the result only after seeing ready,
 * so the two threads do not touch it together.
 */
#include "manager/BackgroundSolve.h"

#include <system_error>

#include "engine/core/Threads.h"

namespace Quorvel::Manager {

namespace {

// The web build without threads solves in slices; everywhere else a worker thread solves.
constexpr bool HAS_THREADS = Engine::WORK_ON_THREADS;

} // namespace

BackgroundSolve::~BackgroundSolve() {
    Cancel();
}

void BackgroundSolve::Start(const Controller::SolverPosition& position, Controller::SolveBudget budget) {
    Cancel();
    running = true;
    if (HAS_THREADS && !InSlices) {
        cancel = false;
        ready = false;
        try {
            worker = std::thread([this, position, budget] {
                workerResult = Controller::Solver::Solve(position, budget, &cancel);
                ready.store(true, std::memory_order_release);
            });
            return;
        } catch (const std::system_error&) {
            // no thread to be had: slices between frames instead
        }
    }
    sliced = std::make_unique<Controller::Solver>(position, budget);
}

void BackgroundSolve::Cancel() {
    if (worker.joinable()) {
        cancel = true;
        // The join comes before the state is reset because the worker's lambda uses this object's
        // cancel, ready and workerResult; it also holds the destructor until the solve returns.
        worker.join();
    }
    sliced.reset();
    running = false;
}

std::optional<Controller::SolveResult> BackgroundSolve::Poll() {
    if (!running) {
        return std::nullopt;
    }
    if (sliced) {
        if (!sliced->Step(SLICE_POSITIONS)) {
            return std::nullopt;
        }
        Controller::SolveResult result = sliced->Result();
        sliced.reset();
        running = false;
        return result;
    }
    if (!ready.load(std::memory_order_acquire)) {
        return std::nullopt;
    }
    worker.join();
    running = false;
    return std::move(workerResult);
}

} // namespace Quorvel::Manager
