#pragma once

#include "levels/layout/placement.h"

// The cat planet as drawn by its sheet and placed by its scene.
namespace layout::cat {

inline constexpr Sheet sheet{"cat_planet.png", "cat_planet.json"};

inline constexpr Placed face{"cat-planet.png", {4, 25}};
// The ear tips and crown above the face's frame, drawn before it.
inline constexpr Placed crown{"cat-crown.png", {0, 0}};
inline constexpr Placed orb{"cat-orb.png", {216, 427}};
// The face has a hole where the mouth is; the mouth is drawn under it.
inline constexpr Point mouthAt{111, 355};
inline constexpr const char* mouthOpenFrame = "cat-mouth-open.png";
inline constexpr const char* mouthClosedFrame = "cat-mouth-closed.png";
inline constexpr Point eyesAt{112, 227};
inline constexpr const char* eyesOpenFrame = "cat-eyes-open.png";
inline constexpr const char* eyesClosedFrame = "cat-eyes-closed.png";

// Top-left corners of the three rabbits at the start.
inline constexpr Point rabbitStarts[] = {{100, 69}, {352, 89}, {220, 138}};
inline constexpr int rabbitCount = static_cast<int>(sizeof(rabbitStarts) / sizeof(rabbitStarts[0]));

inline constexpr const char* rabbitSitFrame = "cat-rabbit02.png";
inline constexpr const char* rabbitHopFrame = "cat-rabbit01.png";
inline constexpr const char* rabbitWaryFrame = "cat-rabbit-wary.png";
// Where a rabbit's feet touch the ground, from the top-left corner of its frames.
inline constexpr Point rabbitFeet{17, 35};
// A running rabbit alternates sitting and hopping, starting from sitting.
inline constexpr const char* rabbitRunFrames[] = {rabbitSitFrame, rabbitHopFrame};
inline constexpr int rabbitRunFrameCount = static_cast<int>(sizeof(rabbitRunFrames) / sizeof(rabbitRunFrames[0]));

// A rabbit whose top-left corner enters this box drops into the hole.
inline constexpr Box hole{180, 80, 76, 16};
// How many rabbits are home: one mark per rabbit in a column on the forehead, between the eyes
// and below the rabbits' ground (no rabbit ever covers it); the top `n` are filled once the hole
// has taken `n`. Each mark sits `homeMarkStep` below the one above it.
inline constexpr const char* homeEmptyFrame = "cat-home-empty.png";
inline constexpr const char* homeFullFrame = "cat-home-full.png";
inline constexpr Point homeMarksAt{245, 226};
inline constexpr int homeMarkStep = 26;
// A rabbit's top-left corner is pushed no further than this box's edges.
inline constexpr Box roam{64, 24, 330, 154};
// The fence round the rabbits' field, along the ground: its sides clear every rabbit the roam box
// allows (leaning wary by a few pixels included), its back runs behind their feet and its low front
// rail stays below their lowest pixel, so no rabbit is ever drawn outside it.
inline constexpr Box fence{52, 48, 388, 180};
inline constexpr int fencePostHeight = 7;

} // namespace layout::cat
