#pragma once
// A named pipe that nobody writes to, for the tests that a reader refuses it
// without waiting for a writer. Should a reader wait all the same, the
// pipe's watch plays a writer that writes nothing and goes, so that the
// reader meets the pipe's end instead of waiting for good, and the test
// fails on what was read rather than hanging.
#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace test {

class UnwrittenPipe {
public:
    explicit UnwrittenPipe(const QString& path)
        : path_(path), made_(::mkfifo(QFile::encodeName(path).constData(), 0644) == 0)
    {
        watch_ = std::thread([this] {
            const QByteArray name = QFile::encodeName(path_);
            while (!stop_.load()) {
                // Opens only while a reader has the pipe open.
                if (const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC); fd >= 0)
                    ::close(fd);
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
    }
    ~UnwrittenPipe()
    {
        stop_.store(true);
        watch_.join();
    }
    UnwrittenPipe(const UnwrittenPipe&) = delete;
    UnwrittenPipe& operator=(const UnwrittenPipe&) = delete;

    bool made() const { return made_; }
    const QString& path() const { return path_; }

private:
    QString path_;
    bool made_;
    std::atomic<bool> stop_{false};
    std::thread watch_;
};

} // namespace test
