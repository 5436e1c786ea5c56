// The game as its own entry runs it, with the minute shortened to the milliseconds given, for tests that play many rounds.
#include "Main.h"
#include "TerminationGuard.h"
#include "Toolkit.h"

#include <cstdlib>

int main(int argc, char* argv[])
{
    TerminationGuard guard;
    const auto toolkit = startToolkit(argv[0]);
    Main window;
    window.board().Clock.Interval = argc > 1 ? std::atoi(argv[1]) : 1000;
    window.show();
    return guard.exec();
}
