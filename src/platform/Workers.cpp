#include "platform/Workers.h"

#include "platform/Lifelong.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace platform::workers {

namespace {

// A die maker's machine has a handful of cores and the user goes on
// working while a job runs: no more than three helpers.
constexpr unsigned kMostHelpers = 3;

// Set while the thread runs a job: a call from within a job runs alone,
// without asking for the workers its own call may hold.
thread_local bool inJob = false;

// The jobs of one call, on the caller's stack while it runs.
struct Batch {
    const std::function<void(std::size_t)>* job = nullptr;
    std::size_t count = 0;
    std::atomic<std::size_t> next{0};
    std::mutex failureLock;
    std::exception_ptr failure;

    // Runs jobs until none is left to take.
    void Work()
    {
        const bool wasInJob = inJob;
        inJob = true;
        for (std::size_t i; (i = next.fetch_add(1, std::memory_order_relaxed)) < count;) {
            try {
                (*job)(i);
            } catch (...) {
                const std::lock_guard<std::mutex> guard(failureLock);
                if (!failure)
                    failure = std::current_exception();
            }
        }
        inJob = wasInJob;
    }
};

// The workers and the batch handed to them, a lifelong service: once the
// workers have ended at exit, the callers work alone.
struct Team {
    std::mutex callLock; // held by the call that has the workers
    std::mutex lock;
    std::condition_variable wake;
    std::condition_variable left;
    Batch* batch = nullptr;   // the call's, while it hands out jobs
    unsigned generation = 0;  // counts the batches handed over; 0 when the team is made
    unsigned inside = 0;      // workers running jobs of the batch
    bool closing = false;
    std::vector<std::thread> threads;

    bool Start();
    void Close();

    // A worker may first get the lock after the first batch was handed
    // over: it counts from the generation the team was made with, not from
    // the one it finds.
    void Run()
    {
        std::unique_lock<std::mutex> hold(lock);
        unsigned seen = 0;
        for (;;) {
            wake.wait(hold, [&] { return closing || generation != seen; });
            if (closing)
                return;
            seen = generation;
            Batch* const taken = batch;
            if (taken == nullptr)
                continue; // that call has handed out all its jobs already
            ++inside;
            hold.unlock();
            taken->Work();
            hold.lock();
            if (--inside == 0)
                left.notify_all();
        }
    }
};

unsigned WantedHelpers()
{
    const unsigned cores = std::thread::hardware_concurrency();
    return cores > 1 ? std::min(cores - 1, kMostHelpers) : 0;
}

bool Team::Start()
{
    const unsigned wanted = WantedHelpers();
    for (unsigned i = 0; i < wanted; ++i) {
        try {
            threads.emplace_back([this] { Run(); });
        } catch (const std::system_error&) {
            break; // fewer helpers, or none
        }
    }
    return !threads.empty();
}

void Team::Close()
{
    {
        const std::lock_guard<std::mutex> guard(lock);
        closing = true;
    }
    wake.notify_all();
    for (std::thread& thread : threads)
        thread.join();
}

void RunAlone(std::size_t count, const std::function<void(std::size_t)>& job)
{
    Batch batch;
    batch.job = &job;
    batch.count = count;
    batch.Work();
    if (batch.failure)
        std::rethrow_exception(batch.failure);
}

} // namespace

void RunAll(std::size_t count, const std::function<void(std::size_t)>& job)
{
    if (count == 0)
        return;
    Team* const t = count > 1 && !inJob ? Lifelong<Team>::Open() : nullptr;
    if (t == nullptr)
        return RunAlone(count, job);
    std::unique_lock<std::mutex> call(t->callLock, std::try_to_lock);
    if (!call.owns_lock())
        return RunAlone(count, job);
    Batch batch;
    batch.job = &job;
    batch.count = count;
    bool handed = false;
    {
        const std::lock_guard<std::mutex> guard(t->lock);
        if (!t->closing) {
            t->batch = &batch;
            ++t->generation;
            handed = true;
        }
    }
    if (!handed)
        return RunAlone(count, job);
    t->wake.notify_all();
    batch.Work();
    {
        // Every job is taken: no worker joins any more, and those that
        // did are waited for, so the batch may leave the stack.
        std::unique_lock<std::mutex> hold(t->lock);
        t->batch = nullptr;
        t->left.wait(hold, [t] { return t->inside == 0; });
    }
    if (batch.failure)
        std::rethrow_exception(batch.failure);
}

unsigned Helpers()
{
    Team* const t = Lifelong<Team>::Open();
    return t == nullptr ? 0 : static_cast<unsigned>(t->threads.size());
}

std::size_t RangesFor(std::size_t count, std::size_t least)
{
    const std::size_t most = 2 * (std::size_t{Helpers()} + 1);
    return std::clamp<std::size_t>(count / std::max<std::size_t>(least, 1), 1, most);
}

} // namespace platform::workers
