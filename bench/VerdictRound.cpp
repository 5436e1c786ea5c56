// Playing one round of a fresh game and timing it to the verdict box's map.
#include "VerdictRound.h"

#include "Process.h"
#include "Session.h"

#include <algorithm>
#include <stdexcept>

using namespace std::chrono_literals;

double playRound(XServer& x, const Program& game, const std::string& log, bool busy)
{
    const auto started = Clock::now();
    Process process(game.path, log);
    const Seen board = awaitBoard(x, game, started + 20s);
    x.pointAtButton(board.window);
    x.idleUntil(Clock::now() + 500ms);
    x.click();
    const Clock::time_point first = x.sync();
    const auto giveUp = first + 75s;
    for (auto nextClick = first + PacedPeriod;;) {
        const Seen seen = x.next(busy ? std::min(nextClick, giveUp) : giveUp);
        if (seen.kind == Seen::Mapped && x.title(seen.window) == "Blah")
            return ms(seen.at - first);
        if (seen.kind != Seen::Nothing)
            continue;
        if (seen.at >= giveUp)
            throw std::runtime_error("no verdict from " + game.path + " 75 s after the first click");
        x.click();
        nextClick += PacedPeriod;
    }
}
