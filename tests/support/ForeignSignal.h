// A signal that is none of the game's business, taken by every thread, as one a library handles would be.
#pragma once

#include <csignal>
#include <filesystem>
#include <string>

#include <sys/syscall.h>
#include <unistd.h>

// Handled and ignored: a wait it cuts short on any thread must only be waited again.
inline void interruptEveryThread()
{
    std::signal(SIGUSR1, [](int) {});
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task"))
        syscall(SYS_tgkill, getpid(), std::stoi(task.path().filename().string()), SIGUSR1);
}
