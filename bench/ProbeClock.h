// The probe's clock, a steady one, and the durations it gives read in milliseconds.
#pragma once

#include <chrono>

using Clock = std::chrono::steady_clock;

inline double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }
