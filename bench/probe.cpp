// The bench probe: measures the floor and each game from outside under one X server, and prints the table.
#include "Program.h"
#include "Session.h"
#include "Table.h"
#include "VerdictRound.h"
#include "XServer.h"

#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {
void run(const std::string& log, int pairs, int rounds, const std::vector<Program>& programs)
{
    XServer x;
    // One session each first, to bring libraries and fonts into the page cache; it is not counted.
    std::cerr << "warming up\n";
    for (const Program& program : programs)
        runSession(x, program, log);
    Samples samples(programs.size());
    for (int pair = 0; pair < pairs; ++pair) {
        std::cerr << "pair " << pair + 1 << " of " << pairs << '\n';
        // Every other pair runs backwards, so no program always comes right after the same one.
        for (std::size_t i = 0; i < programs.size(); ++i) {
            const std::size_t p = pair % 2 ? programs.size() - 1 - i : i;
            samples[p].push_back(runSession(x, programs[p], log));
        }
    }
    RoundLengths lengths(programs.size());
    for (std::size_t game = 1; game < programs.size(); ++game)
        for (int round = 0; round < rounds; ++round)
            for (int busy = 0; busy < 2; ++busy) {
                std::cerr << programs[game].label << ": " << (busy ? "busy" : "idle") << " round " << round + 1 << " of "
                          << rounds << '\n';
                lengths[game][busy].push_back(playRound(x, programs[game], log, busy));
            }
    printTable(programs, samples, lengths);
}
}

int main(int argc, char* argv[])
{
    if (argc < 6) {
        std::cerr << "usage: bench-probe LOG PAIRS ROUNDS FLOOR GAME [LABEL=GAME ...]\n";
        return 2;
    }
    std::vector<Program> programs{{"floor", argv[4], true}, {"game", argv[5], false}};
    for (int i = 6; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto equals = arg.find('=');
        if (equals == std::string::npos || equals == 0) {
            std::cerr << "bench-probe: a further game is LABEL=PATH, not " << arg << '\n';
            return 2;
        }
        programs.push_back({arg.substr(0, equals), arg.substr(equals + 1), false});
    }
    try {
        run(argv[1], std::stoi(argv[2]), std::stoi(argv[3]), programs);
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "bench-probe: " << error.what() << '\n';
        return 1;
    }
}
