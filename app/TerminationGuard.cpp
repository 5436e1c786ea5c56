// The termination guard: a thread reads the held signals from a signalfd and quits the loop or ends the process.
#include "TerminationGuard.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <atomic>
#include <csignal>
#include <mutex>
#include <thread>

#include <poll.h>
#include <sys/signalfd.h>
#include <unistd.h>

struct TerminationGuard::State {
    enum class Stage { Starting, Running, Ending };

    std::chrono::milliseconds teardownBound;
    std::mutex lock;
    Stage stage = Stage::Starting;
    std::atomic<int> status{0};

    // True when the loop was running and has been asked to quit; the application cannot go away meanwhile.
    bool quitTheRunningLoop()
    {
        const std::lock_guard locked(lock);
        if (stage != Stage::Running)
            return false;
        stage = Stage::Ending;
        QMetaObject::invokeMethod(QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
        return true;
    }

    void enter(Stage next)
    {
        const std::lock_guard locked(lock);
        if (stage < next)
            stage = next;
    }
};

namespace {
using State = TerminationGuard::State;

sigset_t terminationSignals()
{
    sigset_t held;
    sigemptyset(&held);
    for (int number : {SIGTERM, SIGINT, SIGHUP})
        sigaddset(&held, number);
    return held;
}

// Ends the process at the first signal outside the loop, at a second one, or once a signal's teardown outlasts the bound.
// A wait cut short by some other signal, handled on this thread, is only waited again.
void watchSignals(const std::shared_ptr<State>& state, int signalReader)
{
    pollfd watched{signalReader, POLLIN, 0};
    int bound = -1;
    while (const int ready = poll(&watched, 1, bound)) {
        if (ready < 0)
            continue;
        signalfd_siginfo info;
        while (read(signalReader, &info, sizeof info) == sizeof info) {
        }
        if (bound >= 0 || !state->quitTheRunningLoop())
            break;
        bound = int(state->teardownBound.count());
    }
    _exit(state->status.load());
}
}

TerminationGuard::TerminationGuard(std::chrono::milliseconds teardownBound)
    : m_state(std::make_shared<State>())
{
    m_state->teardownBound = teardownBound;
    const sigset_t held = terminationSignals();
    pthread_sigmask(SIG_BLOCK, &held, nullptr);
    const int signalReader = signalfd(-1, &held, SFD_CLOEXEC | SFD_NONBLOCK);
    if (signalReader < 0) {
        // Without the guard the signals would stay held for good; give them back instead.
        pthread_sigmask(SIG_UNBLOCK, &held, nullptr);
        return;
    }
    std::thread(watchSignals, m_state, signalReader).detach();
}

int TerminationGuard::exec()
{
    m_state->enter(State::Stage::Running);
    const int status = QCoreApplication::exec();
    m_state->status = status;
    m_state->enter(State::Stage::Ending);
    std::thread([state = m_state] {
        std::this_thread::sleep_for(state->teardownBound);
        _exit(state->status.load());
    }).detach();
    return status;
}
