// The game window's own design values beside its nine controls: its caption, its colour and its client area.
#pragma once

#include "Controls.h"

// Plain values, so that the bench, which finds the window from outside by its caption, reads the same ones.
namespace Form {
inline constexpr char Caption[] = "Der Tastenrenner";
inline constexpr Colour BackColor{0, 0, 255};
// 201 × 266 pixels.
inline constexpr Rect ClientArea{0, 0, 3015, 3990};
}
