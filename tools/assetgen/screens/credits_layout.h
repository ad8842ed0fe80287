#pragma once

// Where the credits picture keeps its words, in its own pixels. It rests with its top-left
// corner at (260, 55) over the end planet, so the words keep right of Gaia's face (window
// x < 450) and 40 pixels inside the window's right and bottom edges.
namespace assetgen::credits {

struct Box {
    double x, y, w, h;
};

inline constexpr int width = 540;
inline constexpr int height = 540;

// The roles and names, one centred line each.
inline constexpr Box column{200, 40, 296, 340};
// The closing card below them.
inline constexpr Box card{200, 392, 296, 100};
// The dark veil behind both, and how far in from its left side it takes to fade in to full.
inline constexpr Box veil{136, 26, 376, 480};
inline constexpr double veilFade = 76;

} // namespace assetgen::credits
