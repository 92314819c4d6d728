#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <thread>

#include "controller/solver/Solver.h"

namespace Quorvel::Manager {

// One solve that never holds up a frame: on a worker thread, or, where no thread can be had (a
// single-threaded build), in small slices, one each time it is polled.
class BackgroundSolve {
public:
    // Positions one slice searches: about a millisecond.
    static constexpr std::uint64_t SLICE_POSITIONS = 2000;

    BackgroundSolve() = default;
    ~BackgroundSolve();
    BackgroundSolve(const BackgroundSolve&) = delete;
    BackgroundSolve& operator=(const BackgroundSolve&) = delete;

    // Cancels any solve under way and starts this one.
    void Start(const Controller::SolverPosition& position, Controller::SolveBudget budget);
    // Stops the solve under way; its answer is never given.
    void Cancel();
    bool Running() const { return running; }
    // Called once a frame: runs a slice when there is no thread; the answer, once, when ready.
    std::optional<Controller::SolveResult> Poll();

    // Slices even where threads exist, from the next Start on: the answer then comes at the same
    // poll in every run, however loaded the machine.
    bool InSlices = false;

private:
    bool running = false;
    // The worker's side.
    std::thread worker;
    std::atomic<bool> cancel{false};
    std::atomic<bool> ready{false};
    Controller::SolveResult workerResult;
    // The slices' side.
    std::unique_ptr<Controller::Solver> sliced;
};

} // namespace Quorvel::Manager
