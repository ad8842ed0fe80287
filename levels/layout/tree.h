#pragma once

#include "levels/layout/placement.h"
#include "levels/tree_links.h"

// The tree planet as drawn by its sheet and placed by its scene; the fruits and their links
// are in tree_links.h.
namespace layout::tree {

inline constexpr Sheet sheet{"tree_planet.png", "tree_planet.json"};

inline constexpr Placed planet{"tree-planet.png", {0, 0}};
inline constexpr const char* greenFruitFrame = "tree-fruit-green.png";
inline constexpr const char* redFruitFrame = "tree-fruit-red.png";

// The young tree grows from this corner, and bears the orb there.
inline constexpr Point growthAt{311, 275};
inline constexpr const char* growthFrames[] = {"tree-growth01.png", "tree-growth02.png", "tree-growth03.png",
                                               "tree-growth04.png", "tree-growth05.png", "tree-growth06.png"};
inline constexpr int growthFrameCount = static_cast<int>(sizeof(growthFrames) / sizeof(growthFrames[0]));
inline constexpr Placed orb{"tree-orb.png", growthAt};

} // namespace layout::tree
