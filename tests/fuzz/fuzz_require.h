#pragma once

// A broken promise in a fuzz target: a trap, so libFuzzer saves the input as a crash.
inline void require(bool condition)
{
    if (!condition)
        __builtin_trap();
}
