#pragma once

// The controls as --help lists them, one row per key or device; add a row with a new control.

struct KeyHelp {
    const char* key;
    const char* action;
};

inline constexpr KeyHelp keyHelp[] = {
    {"mouse", "click the start button, then the things on each planet"},
    {"S", "skip the planet you are on"},
    {"Escape", "quit (so does the window's close button)"},
};
