// Starting a program under test with its output in the log, and reading its figures from /proc.
#include "Process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>

extern char** environ;

Process::Process(const std::string& path, const std::string& log)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
    const int failed = posix_spawn(&m_pid, path.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed)
        throw std::runtime_error("cannot start " + path);
}

Process::~Process()
{
    kill(m_pid, SIGKILL);
    waitpid(m_pid, nullptr, 0);
}

CpuUse Process::use() const
{
    CpuUse use;
    for (const auto& task : std::filesystem::directory_iterator(proc() / "task")) {
        std::ifstream schedstat(task.path() / "schedstat");
        double onCpuNs = 0, waitingNs = 0, runs = 0;
        schedstat >> onCpuNs >> waitingNs >> runs;
        use.cpuMs += onCpuNs / 1e6;
        use.runs += runs;
    }
    return use;
}

double Process::peakMiB() const
{
    std::ifstream status(proc() / "status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:"))
            return std::stod(line.substr(6)) / 1024;
    throw std::runtime_error("no VmHWM in " + (proc() / "status").string());
}
