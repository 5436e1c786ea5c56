// A program under test as the probe knows it: the floor or a game, its window's title, its dial's colours, its board.
#pragma once

#include "XServer.h"

#include <string>

struct Program {
    std::string label;
    std::string path;
    bool isFloor = false;

    std::string title() const;
    // The colour a count paints the dial: the game's own ramp, or the floor's.
    Colour dialColour(int count) const;
};

// The program's window once it shows the green design dial, and the redraw that brought it.
Seen awaitBoard(XServer& x, const Program& program, Clock::time_point deadline);
