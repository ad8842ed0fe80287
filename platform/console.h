#pragma once

// A program without a console window of its own (Windows' GUI programs) still writes its
// console texts into the console it was started from; redirected output is left as it is.
// Nothing to do where every program has its standard streams.
void useStartingConsole();
