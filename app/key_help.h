#pragma once

// The controls as --help lists them, one row per key or device; add a row with a new control.

struct KeyHelp {
    const char* key;
    const char* action;
};

inline constexpr KeyHelp keyHelp[] = {
    {"mouse", "click the start button, then the things on each planet"},
    {"Enter, Space", "start, on the title screen"},
    {"S", "skip the planet you are on"},
    {"F11, Alt+Enter", "fullscreen on or off"},
    {"M", "sound off or on"},
    {"-, +", "master volume down or up (the keypad's too)"},
    {"Escape", "quit (so does the window's close button)"},
};
