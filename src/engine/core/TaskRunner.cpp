#include "engine/core/TaskRunner.h"

#include <algorithm>
#include <exception>
#include <system_error>

#include "engine/core/Threads.h"
#include "platform/UsableCores.h"

namespace Engine {

namespace {

// Without threads (the browser build) everything runs where it is asked for.
constexpr bool THREADS_AVAILABLE = WORK_ON_THREADS;

// One ForEach: shared with the helpers' jobs, which may start after the loop has returned and
// then find no index left (and do not touch `Work`).
struct Loop {
    Loop(std::size_t count, const std::function<void(std::size_t)>& work)
        : Count(count), Left(count), Work(&work) {}
    const std::size_t Count;
    std::atomic<std::size_t> Next{0};
    std::atomic<std::size_t> Left;
    const std::function<void(std::size_t)>* Work;
    std::mutex Lock;
    std::condition_variable Done;
    std::exception_ptr Failure;

    void Take() {
        for (std::size_t i = Next++; i < Count; i = Next++) {
            try {
                (*Work)(i);
            } catch (...) {
                const std::lock_guard<std::mutex> guard(Lock);
                if (!Failure) {
                    Failure = std::current_exception();
                }
            }
            if (--Left == 0) {
                const std::lock_guard<std::mutex> guard(Lock);
                Done.notify_all();
            }
        }
    }
};

} // namespace

TaskRunner::TaskRunner(int helpers) : helperCount(THREADS_AVAILABLE ? std::max(0, helpers) : 0) {
    for (int i = 0; i < helperCount; ++i) {
        try {
            this->helpers.emplace_back([this] { Serve(); });
        } catch (const std::system_error&) {
            break; // no more threads to be had: the others and the callers do the work
        }
    }
    helperCount = static_cast<int>(this->helpers.size());
}

TaskRunner::~TaskRunner() {
    Finish();
}

int TaskRunner::HelpersFor(unsigned cores) {
    if (!THREADS_AVAILABLE || cores <= 1) {
        return 0;
    }
    // At least two: the felt and the scene's build each keep one busy while the calling thread
    // mostly waits for the window system (two cores, 1080x1920: the first picture after 36 ms
    // with two helpers, 47 ms with one; medians of 15 runs).
    return std::min(std::max(static_cast<int>(cores) - 1, MIN_HELPERS), MAX_HELPERS);
}

int TaskRunner::HelpersForThisMachine() {
    return HelpersFor(Platform::UsableCores());
}

TaskRunner& TaskRunner::Inline() {
    static TaskRunner serial(0);
    return serial;
}

void TaskRunner::Push(std::function<void()> job) {
    {
        const std::lock_guard<std::mutex> guard(lock);
        queue.push_back(std::move(job));
    }
    changed.notify_one();
}

bool TaskRunner::RunOne() {
    std::function<void()> job;
    {
        const std::lock_guard<std::mutex> guard(lock);
        if (queue.empty()) {
            return false;
        }
        job = std::move(queue.front());
        queue.pop_front();
    }
    job();
    return true;
}

void TaskRunner::Serve() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock<std::mutex> guard(lock);
            // Woken by a job or by the stop; the queue is emptied before a helper ends.
            changed.wait(guard, [this] { return stopping || !queue.empty(); });
            if (queue.empty()) {
                return;
            }
            job = std::move(queue.front());
            queue.pop_front();
        }
        job();
    }
}

void TaskRunner::ForEach(std::size_t count, const std::function<void(std::size_t)>& work) {
    if (helperCount == 0 || count <= 1) {
        for (std::size_t i = 0; i < count; ++i) {
            work(i);
        }
        return;
    }
    auto loop = std::make_shared<Loop>(count, work);
    const std::size_t jobs = std::min(count - 1, static_cast<std::size_t>(helperCount));
    for (std::size_t j = 0; j < jobs; ++j) {
        Push([loop] { loop->Take(); });
    }
    loop->Take();
    {
        std::unique_lock<std::mutex> guard(loop->Lock);
        loop->Done.wait(guard, [&] { return loop->Left.load() == 0; });
    }
    if (loop->Failure) {
        std::rethrow_exception(loop->Failure);
    }
}

void TaskRunner::Finish() {
    while (RunOne()) {
        // this thread helps empty the queue
    }
    {
        const std::lock_guard<std::mutex> guard(lock);
        stopping = true;
    }
    changed.notify_all();
    for (std::thread& helper : helpers) {
        helper.join(); // each helper runs what is left in the queue first
    }
    helpers.clear();
    helperCount = 0;
    while (RunOne()) {
        // work queued by a job that ran while the helpers were ending
    }
}

} // namespace Engine
