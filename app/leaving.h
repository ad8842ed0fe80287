#pragma once

// Ways out of the program that do not wait on anything.

// Flushes the console and ends the process with `status` at once: no destructors and no
// exit handlers run, so nothing can wait on a thread stuck inside a library.
[[noreturn]] void leaveAtOnce(int status);

// From now on, losing the window or the display (another X client destroys the window or
// kills the connection) ends the program with one line on standard error and status 1,
// instead of Xlib's exit, whose exit handlers abort inside the still-running audio library.
void leaveWhenTheDisplayIsLost();
