#pragma once

// What both programs' main do: read the options, make sure there is a display, find the
// pack, then run the game.

#include "common/build_flavour.h"

#include <iosfwd>

// Returns the process exit code: 0 after play, --version or --help; 1 without a display.
// Arguments other than the options are named in one line on stderr and otherwise ignored.
int runFromCommandLine(int argc, const char* const* argv, const BuildFlavour& flavour);

// The options alone, before anything touches the display: the exit code when the
// program should stop at once, or -1 to go on and play.
int answerCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err);
