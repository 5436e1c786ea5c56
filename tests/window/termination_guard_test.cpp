// The termination guard alone, each case in a process of its own without a window: what a signal does before, while
// and after the event loop runs, and how long a stuck teardown may last.
#include "ForeignSignal.h"
#include "TerminationGuard.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <csignal>
#include <functional>
#include <thread>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {
// Far longer than any case waits: a case that ends meets no bound.
constexpr auto NoBound = 600s;
// The status a child ends with once its loop has returned 0 and the code after it has run.
constexpr int EndedInOrder = 42;

int applicationArgc = 1;
char applicationName[] = "termination_guard_test";
char* applicationArgv[] = {applicationName, nullptr};

void stuckForever()
{
    for (;;)
        std::this_thread::sleep_for(1h);
}

// A life lived in a child process: the child runs `life`, handing it the pipe on which it says it is ready for the
// test's signals, and exits with what `life` returns.
class Life {
public:
    explicit Life(const std::function<int(int ready)>& life)
    {
        int ends[2];
        if (pipe(ends) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0) {
            close(ends[0]);
            _exit(life(ends[1]));
        }
        close(ends[1]);
        m_ready = ends[0];
    }

    ~Life()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        if (m_ready >= 0)
            close(m_ready);
    }

    bool awaitReady()
    {
        pollfd ready{m_ready, POLLIN, 0};
        char said = 0;
        return m_pid > 0 && poll(&ready, 1, 30000) == 1 && read(m_ready, &said, 1) == 1;
    }

    void signal(int number) { kill(m_pid, number); }

    // The child's exit status, -1 if it still runs WITHIN after this call, -2 if a signal ended it.
    int awaitExit(std::chrono::milliseconds within)
    {
        QElapsedTimer waited;
        waited.start();
        int status = 0;
        while (waitpid(m_pid, &status, WNOHANG) == 0) {
            if (waited.elapsed() > within.count())
                return -1;
            std::this_thread::sleep_for(5ms);
        }
        m_pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
    }

private:
    pid_t m_pid = -1;
    int m_ready = -1;
};

void sayReady(int ready) { (void)!write(ready, "r", 1); }

// The toolkit started after the guard, as the game starts it; `inLoop` runs once the loop runs.
int liveALoop(TerminationGuard& guard, const std::function<void()>& inLoop)
{
    QCoreApplication application(applicationArgc, applicationArgv);
    QTimer::singleShot(0, inLoop);
    return guard.exec();
}
}

class TerminationGuardTest : public QObject {
    Q_OBJECT
private slots:
    void aSignalBeforeTheLoopEndsTheProcessAtOnce()
    {
        Life life([](int ready) {
            TerminationGuard guard(NoBound);
            sayReady(ready);
            stuckForever();
            return 1;
        });
        QVERIFY(life.awaitReady());
        life.signal(SIGTERM);
        QCOMPARE(life.awaitExit(5s), 0);
    }

    // The loop returns as it does when the window closes, and the code after it runs: the exit is the ordinary one.
    void aSignalWhileTheLoopRunsQuitsItAsAClose()
    {
        for (int number : {SIGTERM, SIGINT, SIGHUP}) {
            Life life([](int ready) {
                TerminationGuard guard(NoBound);
                return liveALoop(guard, [ready] { sayReady(ready); }) == 0 ? EndedInOrder : 1;
            });
            QVERIFY(life.awaitReady());
            life.signal(number);
            QCOMPARE(life.awaitExit(5s), EndedInOrder);
        }
    }

    void aStuckTeardownEndsWithTheLoopsStatusOnceTheBoundHasPassed()
    {
        Life life([](int ready) {
            TerminationGuard guard(1s);
            liveALoop(guard, [ready] {
                sayReady(ready);
                QCoreApplication::exit(3);
            });
            stuckForever();
            return 1;
        });
        // Timed from before the child's loop ends, so the bound cannot seem shorter than it is; a busy machine only
        // stretches it, and the wait for the end allows for that.
        QElapsedTimer beforeTheLoopEnded;
        beforeTheLoopEnded.start();
        QVERIFY(life.awaitReady());
        QCOMPARE(life.awaitExit(10s), 3);
        QVERIFY2(beforeTheLoopEnded.elapsed() >= 990, qPrintable(QString::number(beforeTheLoopEnded.elapsed())));
    }

    // After a signal quit the loop, the teardown gets its bound; a second signal cuts it short.
    void aSecondSignalEndsAStuckTeardownAtOnce()
    {
        Life life([](int ready) {
            TerminationGuard guard(NoBound);
            liveALoop(guard, [ready] { sayReady(ready); });
            stuckForever();
            return 1;
        });
        QVERIFY(life.awaitReady());
        life.signal(SIGTERM);
        QCOMPARE(life.awaitExit(300ms), -1);
        life.signal(SIGTERM);
        QCOMPARE(life.awaitExit(5s), 0);
    }

    // A wait of the guard's thread cut short by another signal is waited again, not taken for the end.
    void aSignalThatIsNoneOfItsBusinessEndsNothing()
    {
        Life life([](int ready) {
            TerminationGuard guard(NoBound);
            return liveALoop(guard, [ready] {
                interruptEveryThread();
                sayReady(ready);
            }) == 0 ? EndedInOrder : 1;
        });
        QVERIFY(life.awaitReady());
        QCOMPARE(life.awaitExit(500ms), -1);
        life.signal(SIGTERM);
        QCOMPARE(life.awaitExit(5s), EndedInOrder);
    }
};

QTEST_APPLESS_MAIN(TerminationGuardTest)
#include "termination_guard_test.moc"
