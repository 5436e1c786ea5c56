// Ending the game when the session asks it to stop (SIGTERM, SIGINT, SIGHUP), and never later than a bound once it ends.
#pragma once

#include <chrono>
#include <memory>

// Made before the toolkit starts any thread, so that every thread leaves these signals to the guard's own. Until its
// `exec` runs the event loop, a signal ends the process at once: there is nothing yet to end in order. While the loop
// runs, a signal quits it as closing the window would. Once the loop has ended, a signal, or a teardown that outlasts
// the bound, ends the process with the loop's status. The game keeps nothing to save.
class TerminationGuard {
public:
    // Long enough for the toolkit to take its windows down on a loaded machine or under a sanitizer, which takes well
    // under a second; short enough that a player never sees a game that will not go.
    static constexpr std::chrono::milliseconds TeardownBound{3000};

    explicit TerminationGuard(std::chrono::milliseconds teardownBound = TeardownBound);

    // Runs the application's event loop and returns its status; from its end on, the teardown is bounded.
    int exec();

    // The stage of the game's life and its status, defined beside the guard's threads.
    struct State;

private:
    // Shared with the guard's threads, which outlive this object: they watch the teardown after main returns.
    std::shared_ptr<State> m_state;
};
