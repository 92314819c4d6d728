#pragma once

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

namespace Engine {

class TaskRunner;

// The result of work given to a TaskRunner. Get() runs the work on the calling thread when no
// helper has begun it yet, so that waiting for a queued task never waits for a free thread.
template <class T> class Task {
public:
    Task() = default;
    Task(Task&&) noexcept = default;
    Task& operator=(Task&&) noexcept = default;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    bool Valid() const { return state != nullptr; }
    // The work's result (its exception rethrown); once, on a valid task.
    T Get();

private:
    friend class TaskRunner;
    struct State {
        std::atomic<bool> Claimed{false};
        std::packaged_task<T()> Work;
        std::future<T> Result;
        // Runs the work unless another thread took it; true when this call ran it.
        bool Claim() {
            if (Claimed.exchange(true)) {
                return false;
            }
            Work();
            return true;
        }
    };
    Task(std::shared_ptr<State> state, TaskRunner* runner) : state(std::move(state)), runner(runner) {}
    std::shared_ptr<State> state;
    TaskRunner* runner = nullptr;
};

// The one owner of the threads of the program's start-up (docs/threads.md says which objects
// they may touch). The host holds it, builds the scene on it while the window opens, and ends
// its threads before the first frame; from then on, and always in serial mode, work runs on the
// thread that asks for it. Serial mode is the web build's (no threads) and a one-core machine's.
class TaskRunner {
public:
    // Helper threads besides the caller; 0 is serial mode.
    explicit TaskRunner(int helpers);
    // Finish().
    ~TaskRunner();
    TaskRunner(const TaskRunner&) = delete;
    TaskRunner& operator=(const TaskRunner&) = delete;

    // Most helpers worth having: the start-up has about this many pieces of work at once.
    static constexpr int MAX_HELPERS = 6;
    // Fewest helpers where there are threads at all: the start-up has two long pieces at once.
    static constexpr int MIN_HELPERS = 2;
    // Helpers for a machine with `cores` cores (0: unknown): one fewer than the cores, the
    // calling thread being the last, but no fewer than MIN_HELPERS; none on one core or where
    // threads cannot run.
    static int HelpersFor(unsigned cores);
    // HelpersFor the cores this process may use.
    static int HelpersForThisMachine();
    // A serial runner for code that runs without a host (tests, tools, the frames).
    static TaskRunner& Inline();

    int Helpers() const { return helperCount; }
    // Helpers beyond the start-up's long pieces: only with some to spare is work painted ahead that
    // the first picture may not show; with fewer cores it would take the time the window, the felt
    // and the build need.
    int SpareHelpers() const { return std::max(0, helperCount - MIN_HELPERS); }
    // Said when the caller starts waiting for what it needs (the window is open): work done only
    // ahead of need stops where it is (what it has not begun is made later, when asked for).
    void Hurry() { hurried.store(true, std::memory_order_relaxed); }
    bool Hurried() const { return hurried.load(std::memory_order_relaxed); }

    // Queues `work` for the first free helper. Serial: it runs when its Get() is called (and
    // never when nobody asks for it).
    template <class F> Task<std::invoke_result_t<F&>> Start(F work);

    // Calls work(i) for every i in [0, count), each once, on the calling thread and on the
    // helpers free meanwhile; returns once every call has returned, rethrowing the first
    // exception. `work` must be safe to run for different indices at the same time.
    void ForEach(std::size_t count, const std::function<void(std::size_t)>& work);

    // Runs what is still queued on the calling thread, waits for what runs, ends the helpers.
    // Every task started before has then finished; later work runs serially.
    void Finish();

private:
    template <class T> friend class Task;
    void Push(std::function<void()> job);
    // Runs one queued job on the calling thread; false when none was queued.
    bool RunOne();
    void Serve();

    int helperCount;
    std::mutex lock;
    std::condition_variable changed;
    std::deque<std::function<void()>> queue;
    // Set once Finish has begun: the helpers end when the queue is empty. (Plain threads and a
    // flag rather than stop tokens: the browser build's library has none.)
    bool stopping = false;
    std::atomic<bool> hurried{false};
    std::vector<std::thread> helpers;
};

template <class F> Task<std::invoke_result_t<F&>> TaskRunner::Start(F work) {
    using T = std::invoke_result_t<F&>;
    auto state = std::make_shared<typename Task<T>::State>();
    state->Work = std::packaged_task<T()>(std::move(work));
    state->Result = state->Work.get_future();
    if (helperCount > 0) {
        Push([state] { state->Claim(); });
    }
    return Task<T>(std::move(state), this);
}

template <class T> T Task<T>::Get() {
    if (!state->Claim()) {
        // Begun elsewhere: meanwhile this thread takes queued work rather than sit idle.
        while (state->Result.wait_for(std::chrono::seconds(0)) != std::future_status::ready &&
               runner->RunOne()) {
        }
    }
    std::shared_ptr<State> done = std::move(state);
    return done->Result.get();
}

} // namespace Engine
