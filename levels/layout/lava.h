#pragma once

#include "levels/layout/placement.h"

// The lava planet as drawn by its sheet and placed by its scene.
namespace layout::lava {

inline constexpr Sheet sheet{"lava_planet.png", "lava_planet.json"};

inline constexpr Placed planet{"lava-planet.png", {30, 75}};
inline constexpr Placed orb{"lava-orb.png", {203, 67}};

inline constexpr int facingCount = 4;
// Facing order: back, right, front, left.
inline constexpr const char* gargoyleFrames[facingCount] = {
    "lava-gargoyle-back.png",
    "lava-gargoyle-right.png",
    "lava-gargoyle-front.png",
    "lava-gargoyle-left.png",
};

inline constexpr int streamFrameCount = 2;

struct GargoylePlace {
    Point at;
    // The stream it pours when it faces its way (no frames: it pours none that shows).
    const char* streamFrames[streamFrameCount];
    Point streamAt;
};
inline constexpr GargoylePlace gargoyles[] = {
    {{194, 14}, {"lava-flow-center01.png", "lava-flow-center02.png"}, {223, 58}},
    {{379, 66}, {"lava-flow-right01.png", "lava-flow-right02.png"}, {279, 110}},
    {{197, 161}, {nullptr, nullptr}, {0, 0}},
    {{23, 71}, {"lava-flow-left01.png", "lava-flow-left02.png"}, {85, 113}},
};
inline constexpr int gargoyleCount = static_cast<int>(sizeof(gargoyles) / sizeof(gargoyles[0]));
// The gargoyle without a stream of its own.
inline constexpr int streamlessGargoyle = 2;

inline constexpr Point poolAt{106, 242};
// The pool rising with one, two and three gargoyles pouring, then its full, bubbling loop.
inline constexpr int poolLevelCount = 3;
inline constexpr const char* poolLevelFrames[poolLevelCount] = {"lava-pool01.png", "lava-pool02.png",
                                                                "lava-pool03.png"};
inline constexpr int poolFullFrameCount = 4;
inline constexpr const char* poolFullFrames[poolFullFrameCount] = {"lava-pool04.png", "lava-pool05.png",
                                                                   "lava-pool06.png", "lava-pool07.png"};

} // namespace layout::lava
