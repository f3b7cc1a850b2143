#pragma once
// SIGTERM, SIGINT and SIGHUP end the program's event loop instead of the
// process at once, so that it ends as after File > Exit's loop: the code
// after the loop and the clean-up at exit run (the private temporary
// folders go). The signal handler only writes the signal's number to a pipe,
// which is all a handler may safely do; the event loop reads it and exits
// every loop it runs, the main one and any dialog's, with 128 + the number.
// The handlers are installed while the object lives, the previous ones put
// back when it goes; one object at a time.
#include <csignal>

class QSocketNotifier;

namespace platform {

class TerminationSignals {
public:
    // Made after the application object, whose event loop it ends.
    TerminationSignals();
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // The signal that ended the event loop; 0 while none came.
    int Received() const { return received_; }
    // The exit code for it: 128 + its number.
    int ExitCode() const { return 128 + received_; }

private:
    void OnSignal();

    int pipe_[2] = {-1, -1};
    QSocketNotifier* notifier_ = nullptr;
    int received_ = 0;
    struct sigaction previous_[3] = {};
};

} // namespace platform
