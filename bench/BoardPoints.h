// Where the probe clicks and looks on both boards, in the window's pixels, and the colours it looks for there.
#pragma once

#include "Controls.h"

inline constexpr int ButtonX = 40, ButtonY = 215;
// The score's text, below the needle's reach (it ends four pixels past the dial's rim) and above the record.
inline constexpr int ScoreX = 104, ScoreY = 205, ScoreWidth = 97, ScoreHeight = 27;
// A third of a turn apart and clear of the title: a hand covers at most two of them, so one shows the dial's colour.
inline constexpr int DialProbes[3][2] = {{100, 170}, {39, 65}, {161, 65}};
inline constexpr Colour Green{0, 255, 0}, White{255, 255, 255}, Cyan{0, 255, 255};
