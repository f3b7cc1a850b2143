#include "platform/PageWarmer.h"

#include "platform/LargePages.h"

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <system_error>
#include <thread>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace platform::pagewarmer {

#if defined(__linux__) && defined(MADV_POPULATE_WRITE)

namespace {

// The worker and the one block handed to it. Made on first use and never
// destroyed, so that a call from a static destructor still finds it; the
// worker ends at exit (Close), after which nothing is started.
struct Warmer {
    std::mutex lock;
    std::condition_variable changed;
    void* block = nullptr; // handed over or being mapped
    std::size_t bytes = 0;
    bool closing = false;
    std::thread worker;

    void Run()
    {
        std::unique_lock<std::mutex> hold(lock);
        for (;;) {
            changed.wait(hold, [this] { return block != nullptr || closing; });
            if (block == nullptr)
                return;
            void* const data = block;
            const std::size_t size = bytes;
            hold.unlock();
            // From the page the block starts in: the room of a vector does
            // not start on a page.
            populatePages(data, size);
            hold.lock();
            block = nullptr;
            changed.notify_all();
        }
    }
};

std::mutex openLock;
Warmer* warmer = nullptr;
bool closed = false;

void Close()
{
    Warmer* w = nullptr;
    {
        const std::lock_guard<std::mutex> guard(openLock);
        closed = true;
        w = warmer;
    }
    if (w == nullptr)
        return;
    {
        const std::lock_guard<std::mutex> guard(w->lock);
        w->closing = true;
    }
    w->changed.notify_all();
    w->worker.join(); // maps the block it holds first
}

// The warmer, started on first use; null once the program exits or when no
// thread could be started.
Warmer* Open()
{
    const std::lock_guard<std::mutex> guard(openLock);
    if (closed)
        return nullptr;
    if (warmer != nullptr)
        return warmer;
    auto* w = new Warmer;
    try {
        w->worker = std::thread([w] { w->Run(); });
    } catch (const std::system_error&) {
        delete w;
        closed = true;
        return nullptr;
    }
    warmer = w;
    std::atexit(Close);
    return warmer;
}

} // namespace

bool Start(void* data, std::size_t bytes)
{
    Warmer* w = Open();
    if (w == nullptr || data == nullptr || bytes == 0)
        return false;
    {
        const std::lock_guard<std::mutex> guard(w->lock);
        if (w->block != nullptr || w->closing)
            return false;
        w->block = data;
        w->bytes = bytes;
    }
    w->changed.notify_all();
    return true;
}

void Wait()
{
    Warmer* w = nullptr;
    {
        const std::lock_guard<std::mutex> guard(openLock);
        w = warmer;
    }
    if (w == nullptr)
        return;
    std::unique_lock<std::mutex> hold(w->lock);
    w->changed.wait(hold, [w] { return w->block == nullptr; });
}

#else

bool Start(void*, std::size_t)
{
    return false;
}

void Wait() {}

#endif

} // namespace platform::pagewarmer
