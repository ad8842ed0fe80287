#pragma once

#include <cmath>

// The tree planet's twelve fruits: where each hangs, its colour at the start, and which
// fruits a click on it also flips. The scene plays by this table and the asset generator
// draws the vines between linked fruits from it, so the picture cannot tell a different story.

namespace treelinks {

struct FruitPlacement {
    int x; // top-left corner of the fruit's picture, planet-local
    int y;
    bool green;
};

inline constexpr FruitPlacement fruitPlacements[] = {
    {187, 263, true}, {95, 209, false}, {307, 204, true}, {423, 250, false},
    {29, 260, true},  {3, 179, true},   {220, 166, true}, {57, 136, true},
    {54, 71, false},  {154, 50, true},  {373, 65, false}, {424, 104, true},
};
inline constexpr int fruitCount = static_cast<int>(sizeof(fruitPlacements) / sizeof(fruitPlacements[0]));

// Six slots per fruit, fruits counted from 1, each list ended by -1.
inline constexpr int linkSlots = 6;
inline constexpr int linkTable[fruitCount][linkSlots] = {
    {2, 7, 3, -1, -1, -1},   {5, 6, 1, -1, -1, -1}, {4, 1, -1, -1, -1, -1}, {3, -1, -1, -1, -1, -1},
    {2, -1, -1, -1, -1, -1}, {2, -1, -1, -1, -1, -1}, {1, 8, 10, 11, 12, -1}, {7, -1, -1, -1, -1, -1},
    {7, -1, -1, -1, -1, -1}, {7, -1, -1, -1, -1, -1}, {7, -1, -1, -1, -1, -1}, {7, -1, -1, -1, -1, -1},
};

// How far a vine droops at its middle, per pixel of the distance it spans.
inline constexpr double vineSag = 0.12;

// Point t (0..1) along the vine from fruit a's stem to fruit b's, for fruit pictures
// `fruitWidth` wide: a quadratic curve tied at the top of each stem, its middle hanging
// vineSag times its span below the straight line.
inline void vinePoint(int a, int b, double t, int fruitWidth, double& x, double& y)
{
    const double ax = fruitPlacements[a].x + fruitWidth / 2.0, ay = fruitPlacements[a].y + 4.0;
    const double bx = fruitPlacements[b].x + fruitWidth / 2.0, by = fruitPlacements[b].y + 4.0;
    const double dx = bx - ax, dy = by - ay;
    const double sag = std::sqrt(dx * dx + dy * dy) * vineSag;
    const double cx = (ax + bx) / 2, cy = (ay + by) / 2 + 2 * sag;
    const double u = 1 - t;
    x = u * u * ax + 2 * u * t * cx + t * t * bx;
    y = u * u * ay + 2 * u * t * cy + t * t * by;
}

// Whether a click on fruit `fruit` also flips fruit `other` (both counted from 0).
inline bool linksTo(int fruit, int other)
{
    for (const int link : linkTable[fruit])
        if (link == other + 1)
            return true;
    return false;
}

} // namespace treelinks
