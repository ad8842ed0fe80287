#pragma once

// The controls as --help lists them, one row per key or device; add a row with a new control.

struct KeyHelp {
    const char* key;
    const char* action;
};

inline constexpr KeyHelp keyHelp[] = {
    {"mouse", "click the start button, then the things on each planet"},
    {"Tab", "move the focus ring to the next clickable thing (Shift+Tab: back)"},
    {"arrows", "move the focus ring that way; on the cat planet, move the pointer"},
    {"Enter/Space", "start; click the thing in the focus ring; go on in the cut scene"},
    {"S", "skip the planet you are on"},
    {"Escape", "quit (so does the window's close button)"},
    {"pad stick/D-pad", "as the arrows"},
    {"pad A", "as Enter"},
    {"pad LB/RB", "as Shift+Tab and Tab"},
    {"pad Start", "as S"},
    {"pad Back", "as Escape"},
};
