// Telling the floor from a game on the screen, and waiting for a fresh one's first board.
#include "Program.h"

#include "BoardPoints.h"
#include "Dial.h"
#include "FloorColour.h"
#include "Form.h"

#include <iterator>
#include <stdexcept>

std::string Program::title() const { return isFloor ? "Tastenrenner floor" : Form::Caption; }

Colour Program::dialColour(int count) const
{
    if (isFloor)
        return floorColour(count);
    return count == 0 ? Green : DialColour(count);
}

Seen awaitBoard(XServer& x, const Program& program, Clock::time_point deadline)
{
    xcb_window_t window = 0;
    for (;;) {
        const Seen seen = x.next(deadline);
        if (seen.kind == Seen::Nothing)
            throw std::runtime_error("no board from " + program.path);
        if (!window && seen.kind == Seen::Mapped && x.title(seen.window) == program.title()) {
            window = seen.window;
            x.watchRedraws(window);
        } else if (!window || seen.window != window) {
            continue;
        }
        if (x.dialPixels(window) == std::vector<Colour>(std::size(DialProbes), Green))
            return seen;
    }
}
