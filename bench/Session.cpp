// A session's measures: start to first board, wake-ups at rest, press to pixels at a pace, and the two backlogs.
#include "Session.h"

#include "BoardPoints.h"
#include "Dial.h"
#include "Process.h"

#include <algorithm>
#include <deque>
#include <functional>

using namespace std::chrono_literals;

namespace {
// One program on the screen, with the count it has been clicked to.
struct Session {
    XServer& x;
    const Program& program;
    Seen board;
    int count = 0;

    bool dialShows(int wanted)
    {
        const std::vector<Colour> probes = x.dialPixels(board.window);
        return std::find(probes.begin(), probes.end(), program.dialColour(wanted)) != probes.end();
    }
};

// Clicks at 10 a second, each timed to the first redraw after which the dial shows its count's colour; a click
// whose colour was drawn over before it showed is taken to have arrived with the later one that did show.
void pressToPixels(Session& s, Sample& sample, const Process& process)
{
    struct Sent {
        int count;
        Clock::time_point at;
    };
    std::deque<Sent> waiting;
    auto readUntil = [&](Clock::time_point due) {
        for (Seen seen; (seen = s.x.next(due)).kind != Seen::Nothing;) {
            if (seen.window != s.board.window || waiting.empty())
                continue;
            const std::vector<Colour> probes = s.x.dialPixels(s.board.window);
            const auto shown = std::find_if(waiting.rbegin(), waiting.rend(), [&](const Sent& sent) {
                return std::find(probes.begin(), probes.end(), s.program.dialColour(sent.count)) != probes.end();
            });
            for (auto arrived = waiting.begin(); arrived != shown.base(); ++arrived)
                sample.latenciesMs.push_back(ms(seen.at - arrived->at));
            waiting.erase(waiting.begin(), shown.base());
        }
    };
    const CpuUse before = process.use();
    const auto start = Clock::now();
    for (int i = 0; i < PacedClicks; ++i) {
        readUntil(start + i * PacedPeriod);
        waiting.push_back({++s.count, s.x.click()});
    }
    readUntil(start + PacedClicks * PacedPeriod);
    sample.cpuMs = process.use().cpuMs - before.cpuMs;
    sample.unseen = static_cast<int>(waiting.size());
}

// Sends the clicks as fast as XTest takes them, then times from the last one sent to the first redraw after which
// the board shows the final count; it must still show it a moment later, with nothing beyond it counted.
Backlog flood(Session& s, int clicks, const std::function<bool()>& showsFinal)
{
    for (int i = 1; i < clicks; ++i)
        s.x.click(false);
    const Clock::time_point lastSent = s.x.click();
    s.count += clicks;
    const auto deadline = lastSent + 15s;
    Clock::time_point shownAt = lastSent;
    for (bool shown = showsFinal(); !shown;) {
        const Seen seen = s.x.next(deadline);
        if (seen.kind == Seen::Nothing)
            return {};
        shownAt = seen.at;
        shown = seen.window == s.board.window && showsFinal();
    }
    s.x.idleUntil(Clock::now() + 300ms);
    return {ms(shownAt - lastSent), showsFinal()};
}

// The game's dial is white from 720 presses on, so there the count is read off the score (the count mod 1000,
// against the score as it showed at the same count mod 1000) and the needle (the count mod 360).
std::function<bool()> gameShowsWhite(Session& s, const std::vector<std::uint8_t>& score, int count)
{
    const HandEnd end = NeedleEnd(DegreesToRadians(count));
    const int needleX = static_cast<int>((1500 + (end.X2 - 1500) * 2 / 3) / 15);
    const int needleY = static_cast<int>((1500 + (end.Y2 - 1500) * 2 / 3) / 15);
    return [&s, score, count, needleX, needleY] {
        return s.dialShows(count) && s.x.grab(s.board.window, ScoreX, ScoreY, ScoreWidth, ScoreHeight) == score &&
               s.x.pixel(s.board.window, needleX, needleY) == Cyan;
    };
}
}

Sample runSession(XServer& x, const Program& program, const std::string& log)
{
    Sample sample;
    const auto started = Clock::now();
    Process process(program.path, log);
    Session s{x, program, awaitBoard(x, program, started + 20s)};
    sample.startMs = ms(s.board.at - started);
    x.pointAtButton(s.board.window);
    x.idleUntil(Clock::now() + 500ms);

    constexpr auto Rest = 3s;
    const CpuUse atRest = process.use();
    x.idleUntil(Clock::now() + Rest);
    sample.wakeupsPerSecond = (process.use().runs - atRest.runs) / std::chrono::duration<double>(Rest).count();

    pressToPixels(s, sample, process);
    const int afterFirst = s.count + BacklogClicks[0];
    sample.backlogs[0] = flood(s, BacklogClicks[0], [&] { return s.dialShows(afterFirst); });
    const int afterSecond = afterFirst + BacklogClicks[1];
    if (program.isFloor || program.dialColour(afterSecond) != White)
        sample.backlogs[1] = flood(s, BacklogClicks[1], [&] { return s.dialShows(afterSecond); });
    else if (sample.backlogs[0].exact)
        sample.backlogs[1] = flood(
            s, BacklogClicks[1],
            gameShowsWhite(s, x.grab(s.board.window, ScoreX, ScoreY, ScoreWidth, ScoreHeight), afterSecond));
    sample.peakMiB = process.peakMiB();
    return sample;
}
