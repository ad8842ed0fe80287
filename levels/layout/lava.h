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
// Which way each gargoyle must look to pour: front, left, back, right.
inline constexpr int correctFacing[] = {2, 3, 0, 1};

// Facing its way, the streamless gargoyle glows and lava wells from under its plinth into the
// pool; drawn behind it, inside the boxes of its own picture and the pool's.
inline constexpr int centreHeatFrameCount = 2;
inline constexpr const char* centreHeatFrames[centreHeatFrameCount] = {"lava-centre-heat01.png",
                                                                       "lava-centre-heat02.png"};
inline constexpr Point centreHeatAt = gargoyles[streamlessGargoyle].at;

// The globe the gargoyles' pillars stand on (the body picture's sphere).
struct Globe {
    Point centre;
    int radius;
};
inline constexpr Globe globe{{256, 298}, 200};

// The basalt pillars under the side gargoyles lean in from the ledge, so that their feet stand on
// the globe behind its rim instead of ending in space.
struct Pillar {
    int gargoyle;  // the side gargoyle standing on it
    int halfWidth; // half its width
    Point foot;    // the middle of its foot
};
inline constexpr Pillar pillars[] = {{1, 32, {397, 300}}, {3, 30, {101, 300}}};

inline constexpr Point poolAt{106, 242};
// The pool rising with one, two and three gargoyles pouring, then its full, bubbling loop.
inline constexpr int poolLevelCount = 3;
inline constexpr const char* poolLevelFrames[poolLevelCount] = {"lava-pool01.png", "lava-pool02.png",
                                                                "lava-pool03.png"};
inline constexpr int poolFullFrameCount = 4;
inline constexpr const char* poolFullFrames[poolFullFrameCount] = {"lava-pool04.png", "lava-pool05.png",
                                                                   "lava-pool06.png", "lava-pool07.png"};

} // namespace layout::lava
