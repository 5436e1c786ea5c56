// One session of a program: started, shown, clicked at a pace and in two backlogs, and what it measured.
#pragma once

#include "Program.h"

#include <cmath>
#include <string>
#include <vector>

inline constexpr int PacedClicks = 30;
inline constexpr auto PacedPeriod = std::chrono::milliseconds(100);
inline constexpr int BacklogClicks[2] = {500, 2000};
// The game's score shows the count mod 1000: the second backlog ends on the score the first one left.
static_assert(BacklogClicks[1] % 1000 == 0);

struct Backlog {
    double ms = NAN;
    bool exact = false;
};

struct Sample {
    double startMs = 0;
    double wakeupsPerSecond = 0;
    std::vector<double> latenciesMs;
    int unseen = 0;
    double cpuMs = 0;
    Backlog backlogs[2];
    double peakMiB = 0;
};

// One start of a program: to its first board, a rest, clicks at 10 a second, then the two backlogs.
Sample runSession(XServer& x, const Program& program, const std::string& log);
