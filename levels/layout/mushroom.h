#pragma once

#include "levels/layout/placement.h"

// The mushroom planet as drawn by its sheet and placed by its scene.
namespace layout::mushroom {

inline constexpr Sheet sheet{"mushroom_planet.png", "mushroom_planet.json"};

inline constexpr Placed planet{"mushroom-planet.png", {44, 40}};
// The orb hides under the big mushroom on top, in the same corner.
inline constexpr Placed orb{"mushroom-orb.png", {199, 0}};

enum class Kind : int { Center = 0, Left = 1, Right = 2, Top = 3 };
inline constexpr int kindCount = 4;
inline constexpr int popFrameCount = 6;

// Each kind's pop, from standing (frame 00) to gone; the order the sheet adds them.
inline constexpr const char* popFrames[kindCount][popFrameCount] = {
    {"mushroom-center-00.png", "mushroom-center-01.png", "mushroom-center-02.png", "mushroom-center-03.png",
     "mushroom-center-04.png", "mushroom-center-05.png"},
    {"mushroom-left-00.png", "mushroom-left-01.png", "mushroom-left-02.png", "mushroom-left-03.png",
     "mushroom-left-04.png", "mushroom-left-05.png"},
    {"mushroom-right-00.png", "mushroom-right-01.png", "mushroom-right-02.png", "mushroom-right-03.png",
     "mushroom-right-04.png", "mushroom-right-05.png"},
    {"mushroom-top-00.png", "mushroom-top-01.png", "mushroom-top-02.png", "mushroom-top-03.png",
     "mushroom-top-04.png", "mushroom-top-05.png"},
};

[[nodiscard]] constexpr const char* const* popFramesOf(Kind kind)
{
    return popFrames[static_cast<int>(kind)];
}

struct MushroomPlace {
    Kind kind;
    Point at; // top-left corner of its frames
};
// Entry 0 is the big mushroom on top that hides the orb.
inline constexpr MushroomPlace mushrooms[] = {
    {Kind::Top, {199, 0}},      {Kind::Right, {334, 17}},   {Kind::Center, {128, 209}}, {Kind::Left, {62, 158}},
    {Kind::Right, {406, 194}},  {Kind::Center, {206, 231}}, {Kind::Center, {207, 51}},  {Kind::Center, {292, 168}},
    {Kind::Center, {177, 135}}, {Kind::Center, {259, 93}},  {Kind::Right, {362, 119}},  {Kind::Right, {333, 217}},
    {Kind::Left, {129, 56}},
};
inline constexpr int mushroomCount = static_cast<int>(sizeof(mushrooms) / sizeof(mushrooms[0]));

} // namespace layout::mushroom
