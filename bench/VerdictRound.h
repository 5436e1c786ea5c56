// How long a fresh game's round lasts as the player sees it: from the first click taken in to the verdict shown.
#pragma once

#include "Program.h"

#include <string>

// A busy round is clicked at 10 a second until the verdict, an idle one only once; the result is in milliseconds.
double playRound(XServer& x, const Program& game, const std::string& log, bool busy);
