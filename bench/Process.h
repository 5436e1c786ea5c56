// One start of a program under test, and what /proc tells of its CPU, its wake-ups and its memory.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

struct CpuUse {
    double cpuMs = 0;
    double runs = 0;
};

// Its output is appended to the log; it is killed when the probe is done with it.
class Process {
public:
    Process(const std::string& path, const std::string& log);
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    // Summed over the threads, since the toolkit reads the X connection on one of its own. schedstat counts CPU to
    // the nanosecond, where stat rounds it to hundredths of a second, and counts each time a thread was run.
    CpuUse use() const;
    double peakMiB() const;

private:
    std::filesystem::path proc() const { return "/proc/" + std::to_string(m_pid); }
    pid_t m_pid = 0;
};
