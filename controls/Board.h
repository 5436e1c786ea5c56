// The nine controls of the game window with their design values, in stacking order from the top.
#pragma once

#include "Controls.h"

// The game window, `Main`, as the rules see it: its controls, which the window draws.
struct Board {
    // The sweep's tick: every 100 ms while a round runs it moves the sweep hand on.
    Timer Degree{.Enabled = false, .Interval = 100};
    // The minute: it ends the round.
    Timer Clock{.Enabled = false, .Interval = 60000};
    // The one button the player presses.
    CommandButton Button{.Enabled = true, .Caption = "Click Me", .Bounds = {0, 3000, 1455, 495}};
    // The sweep hand: one turn a minute.
    Line Timor{.X1 = 1500, .Y1 = 1500, .X2 = 1500, .Y2 = 0,
               .BorderColor = {0, 0, 255}, .BorderWidthPixels = 8};
    // The best count so far, under the button and the count.
    Label Record{.Caption = "Record: 000 pushes",
                 .Bounds = {0, 3480, 3015, 495},
                 .BackColor = {255, 255, 0},
                 .Opaque = true,
                 .AutoSize = false,
                 .Align = Alignment::Centre,
                 .TextFont = {"Monotype Corsiva", 20.25, true, 400}};
    // The count needle: one degree a press.
    Line Meter{.X1 = 1500, .Y1 = 1500, .X2 = 1500, .Y2 = 0,
               .BorderColor = {0, 255, 255}, .BorderWidthPixels = 8};
    // The game's name across the dial; it keeps its top-left, the window sizes it to its text.
    Label Title{.Caption = "Tastenrenner",
                .Bounds = {405, 1200, 2205, 585},
                .BackColor = {255, 255, 255},
                .Opaque = false,
                .AutoSize = true,
                .Align = Alignment::Centre,
                .TextFont = {"Monotype Corsiva", 24, true, 400}};
    // The count of this round, beside the button.
    Label Score{.Caption = "000 pushes",
                .Bounds = {1560, 3000, 1455, 495},
                .BackColor = {255, 255, 0},
                .Opaque = true,
                .AutoSize = false,
                .Align = Alignment::Left,
                .TextFont = {"Monotype Corsiva", 18, true, 400}};
    // The dial: its colour follows the count, from green through yellow, red and pink to white.
    Shape Background{.Bounds = {0, 0, 3000, 3000}, .BackColor = {0, 255, 0}};

    friend bool operator==(const Board&, const Board&) = default;
};
