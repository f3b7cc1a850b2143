#include "platform/PageWarmer.h"

#include "platform/LargePages.h"
#include "platform/Lifelong.h"

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace platform::pagewarmer {

#if defined(__linux__) && defined(MADV_POPULATE_WRITE)

namespace {

// The worker and the one block handed to it, a lifelong service: once the
// worker has ended at exit, nothing is started.
struct Warmer {
    std::mutex lock;
    std::condition_variable changed;
    void* block = nullptr; // handed over or being mapped
    std::size_t bytes = 0;
    bool closing = false;
    std::thread worker;

    bool Start();
    void Close();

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

bool Warmer::Start()
{
    try {
        worker = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void Warmer::Close()
{
    {
        const std::lock_guard<std::mutex> guard(lock);
        closing = true;
    }
    changed.notify_all();
    worker.join(); // maps the block it holds first
}

} // namespace

bool Start(void* data, std::size_t bytes)
{
    Warmer* w = Lifelong<Warmer>::Open();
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
    Warmer* const w = Lifelong<Warmer>::Started();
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
