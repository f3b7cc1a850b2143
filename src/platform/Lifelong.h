#pragma once
// A background service of the program (worker threads, the page warmer):
// one object made on first use, kept for the program's life and ended at
// exit.
//
// The object is never destroyed, so that a call from a static destructor
// still finds its mutexes: at exit its threads are ended (T::Close), and
// from then on Open gives null, as it does when no thread could be started
// (T::Start failed; the object is then dropped and not made again). Callers
// take null as "do the work yourself, or not at all".
//
// T is made by `new T` and offers:
//   bool Start();  // starts its threads; false when none could be started
//   void Close();  // tells them to end and joins them; called once, at exit
#include <cstdlib>
#include <mutex>

namespace platform {

template <class T>
class Lifelong {
public:
    // The service, started now if it is not yet; null at exit or when it
    // could not start.
    static T* Open()
    {
        const std::lock_guard<std::mutex> guard(lock_);
        if (closed_)
            return nullptr;
        if (object_ != nullptr)
            return object_;
        auto* made = new T;
        if (!made->Start()) {
            delete made;
            closed_ = true;
            return nullptr;
        }
        object_ = made;
        std::atexit(CloseAtExit);
        return object_;
    }

    // The service if it has been started, without starting it.
    static T* Started()
    {
        const std::lock_guard<std::mutex> guard(lock_);
        return object_;
    }

private:
    static void CloseAtExit()
    {
        T* object = nullptr;
        {
            const std::lock_guard<std::mutex> guard(lock_);
            closed_ = true;
            object = object_;
        }
        if (object != nullptr)
            object->Close();
    }

    static inline std::mutex lock_;
    static inline T* object_ = nullptr;
    static inline bool closed_ = false;
};

} // namespace platform
