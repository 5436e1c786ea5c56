// The game with a teardown that never ends, as one stuck on a compositor would, for the tests of the bound on it.
#include "ForeignSignal.h"
#include "Main.h"
#include "TerminationGuard.h"
#include "Toolkit.h"

#include <QObject>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

namespace {
// Taken down with the window, after the loop has ended; it never returns.
class StuckOnTheWayOut : public QObject {
public:
    using QObject::QObject;
    ~StuckOnTheWayOut() override
    {
        for (;;)
            std::this_thread::sleep_for(std::chrono::hours(1));
    }
};
}

// Says "running" once its loop runs. With "close" it then closes its window; with "interrupt" every thread of it has
// first taken a signal it does not end on; else it stays until asked to end.
int main(int argc, char* argv[])
{
    const std::string mode = argc > 1 ? argv[1] : "";
    TerminationGuard guard;
    const auto toolkit = startToolkit(argv[0]);
    Main window;
    new StuckOnTheWayOut(&window);
    QTimer::singleShot(0, &window, [&window, mode] {
        if (mode == "interrupt")
            interruptEveryThread();
        std::puts("running");
        std::fflush(stdout);
        if (mode == "close")
            window.close();
    });
    window.show();
    return guard.exec();
}
