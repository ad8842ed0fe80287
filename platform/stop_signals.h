#pragma once

// Asked from outside to end (SIGTERM, SIGINT; on Windows Ctrl+C, Ctrl+Break or the console
// closing), the program ends as a close does: the signal only sets a flag the main loop reads.

// From now on the stop signals set the flag instead of killing the process.
void catchStopSignals();
// True once a stop signal has come.
[[nodiscard]] bool stopSignalled();
