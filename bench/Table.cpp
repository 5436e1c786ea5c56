// Turning the samples into the table's cells: medians over the pairs, ratios and distances to the floor.
#include "Table.h"

#include "Statistics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

namespace {
using Cells = std::vector<std::string>;
using Field = std::function<double(const Sample&)>;

std::string fixed(double value, int decimals)
{
    if (std::isnan(value))
        return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

void printRow(const std::string& figure, const Cells& cells, const std::string& goal)
{
    std::printf("| %-58s |", figure.c_str());
    for (const std::string& cell : cells)
        std::printf(" %-23s |", cell.c_str());
    std::printf(" %s\n", goal.c_str());
}

// A paired figure: each program's median over the pairs, a game's beside the median of its per-pair ratios to
// the floor, so a slow moment of the machine weighs on both programs of a pair alike.
Cells pairedCells(const Samples& samples, const Field& field, int decimals, bool againstFloor = true,
                  const std::function<std::string(const std::vector<Sample>&)>& note = {})
{
    Cells cells;
    for (const std::vector<Sample>& runs : samples) {
        std::vector<double> values, ratios;
        for (std::size_t pair = 0; pair < runs.size(); ++pair) {
            values.push_back(field(runs[pair]));
            ratios.push_back(field(runs[pair]) / field(samples[0][pair]));
        }
        std::string cell = fixed(median(values), decimals);
        if (againstFloor && &runs != &samples[0])
            cell += " (" + fixed(median(ratios), 2) + "x)";
        cells.push_back(note ? cell + ", " + note(runs) : cell);
    }
    return cells;
}

// Press to pixels over every click of every pair, a game's beside its distance above the floor.
Cells latencyCells(const Samples& samples, double q)
{
    Cells cells;
    double floorMs = 0;
    for (const std::vector<Sample>& runs : samples) {
        std::vector<double> all;
        int unseen = 0;
        for (const Sample& sample : runs) {
            all.insert(all.end(), sample.latenciesMs.begin(), sample.latenciesMs.end());
            unseen += sample.unseen;
        }
        const double value = percentile(all, q);
        std::string cell = fixed(value, 2);
        if (&runs == &samples[0])
            floorMs = value;
        else
            cell += " (" + std::string(value >= floorMs ? "+" : "") + fixed(value - floorMs, 2) + ")";
        cells.push_back(unseen ? cell + ", " + std::to_string(unseen) + " unseen" : cell);
    }
    return cells;
}

// Every round's length, one decimal each, in the order they were played.
std::string roundsCell(const std::vector<double>& lengths)
{
    std::string cell;
    for (double length : lengths) {
        if (!cell.empty())
            cell += ' ';
        cell += fixed(length, 1);
    }
    return cell;
}
}

// Each game's idle rounds and busy rounds, the floor having none.
void printTable(const std::vector<Program>& programs, const Samples& samples, const RoundLengths& rounds)
{
    Cells labels;
    for (const Program& program : programs)
        labels.push_back(program.label);
    printRow("figure", labels, "goal");
    printRow("press to pixels at 10/s, median, ms", latencyCells(samples, 0.5), "<= floor + 0.1 ms");
    printRow("press to pixels at 10/s, 95th percentile, ms", latencyCells(samples, 0.95), "<= floor + 0.5 ms");
    printRow("press to pixels at 10/s, 99th percentile, ms", latencyCells(samples, 0.99), "-");
    for (int i = 0; i < 2; ++i) {
        auto exact = [i](const std::vector<Sample>& runs) {
            const auto n = std::count_if(runs.begin(), runs.end(), [i](const Sample& s) { return s.backlogs[i].exact; });
            return n == static_cast<long>(runs.size()) ? std::string("exact") : std::to_string(n) + "/" + std::to_string(runs.size()) + " exact";
        };
        printRow("backlog of " + std::to_string(BacklogClicks[i]) + " clicks, last sent to final board, ms",
                 pairedCells(samples, [i](const Sample& s) { return s.backlogs[i].ms; }, 1, true, exact),
                 "exact, <= 0.8x floor");
    }
    printRow("CPU over " + std::to_string(PacedClicks) + " clicks at 10/s, user+sys, ms",
             pairedCells(samples, [](const Sample& s) { return s.cpuMs; }, 2), "<= 1.2x floor");
    printRow("start to first painted board, ms", pairedCells(samples, [](const Sample& s) { return s.startMs; }, 1),
             "<= 1.0x floor");
    printRow("peak memory (VmHWM), MiB", pairedCells(samples, [](const Sample& s) { return s.peakMiB; }, 2),
             "<= 1.10x floor");
    for (int busy = 0; busy < 2; ++busy) {
        Cells cells{"-"};
        for (std::size_t game = 1; game < programs.size(); ++game)
            cells.push_back(roundsCell(rounds[game][busy]));
        printRow(std::string(busy ? "busy" : "idle") + " round, first click to verdict mapped, ms", cells,
                 "60000 +- 1 ms");
    }
    printRow("wake-ups at rest after showing, per second",
             pairedCells(samples, [](const Sample& s) { return s.wakeupsPerSecond; }, 1, false), "0 per second");
}
