// The table the bench prints: one row a figure, one column a program, the goal at the end of each row.
#pragma once

#include "Program.h"
#include "Session.h"

#include <array>
#include <vector>

// Each program's samples, one a pair, in the programs' order; the floor comes first.
using Samples = std::vector<std::vector<Sample>>;
// Each game's idle and busy round lengths in milliseconds, in the programs' order; the floor's stay empty.
using RoundLengths = std::vector<std::array<std::vector<double>, 2>>;

void printTable(const std::vector<Program>& programs, const Samples& samples, const RoundLengths& rounds);
