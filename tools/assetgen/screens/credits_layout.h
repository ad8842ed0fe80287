#pragma once

// Where the credits picture keeps its words, in its own pixels. It rests with its top-left
// corner at (260, 55) over the end planet, so the words keep right of Gaia's face (window
// x < 450) and 40 pixels inside the window's right and bottom edges, and the veil behind
// them starts right of the face.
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
// The dark veil behind both: the box its soft edges fade in round, how far they take to, and
// how dark it is at full.
inline constexpr Box veil{190, 24, 316, 482};
inline constexpr double veilFeather = 18;
inline constexpr double veilDarkness = 0.68;

} // namespace assetgen::credits
