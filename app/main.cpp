// Entry of the game: the life of its process, from the toolkit's start to an end that never hangs.
#include "Main.h"
#include "TerminationGuard.h"
#include "Toolkit.h"

int main(int, char* argv[])
{
    // Held before the toolkit starts any thread of its own; a termination request ends the game from here on.
    TerminationGuard guard;
    // Without a display the game ends here, with one line and status 2.
    const auto toolkit = startToolkit(argv[0]);
    Main window;
    window.show();
    // Until the window is closed or a termination request quits the loop; the window and the toolkit are then
    // taken down on the way out, under the guard's bound.
    return guard.exec();
}
