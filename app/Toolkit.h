// Starting the toolkit: one clear line where there is no window system, and one where the X server goes away.
#pragma once

#include <QApplication>

#include <memory>

// The application the game's window lives in, for the program named PROGRAMNAME; the game takes no command line.
// Exits the process with status 2, after one line on standard error, if no display can be reached; once the toolkit
// runs, a lost X server ends it with the toolkit's own line and status 1.
std::unique_ptr<QApplication> startToolkit(const char* programName);
