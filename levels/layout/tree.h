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
// The grown tree once its seed-fruit has lifted as the orb: the last growth step without it.
inline constexpr Placed grown{"tree-grown.png", growthAt};

// What the tree wants: a bud on the soil patch the tree grows from, with one petal per fruit;
// frame n shows n petals in the healthy green.
inline constexpr Point goalAt{335, 346};
inline constexpr const char* goalFrames[] = {
    "tree-goal-00.png", "tree-goal-01.png", "tree-goal-02.png", "tree-goal-03.png", "tree-goal-04.png",
    "tree-goal-05.png", "tree-goal-06.png", "tree-goal-07.png", "tree-goal-08.png", "tree-goal-09.png",
    "tree-goal-10.png", "tree-goal-11.png", "tree-goal-12.png",
};
static_assert(sizeof(goalFrames) / sizeof(goalFrames[0]) == treelinks::fruitCount + 1);

// A spark of light that runs along the one-way link from the fruit clicked to the fruit it
// flips, never back, one run every `glintRunSeconds`.
inline constexpr const char* vineGlintFrame = "tree-vine-glint.png";
inline constexpr float glintRunSeconds = 1.4f;

} // namespace layout::tree
