#pragma once

// The size of the picture the game draws, whatever the window's size.
inline constexpr unsigned pictureWidth = 800;
inline constexpr unsigned pictureHeight = 600;

// Where the shell's screens place what their pictures are drawn round, in picture pixels:
// the screens place it here and the generator paints it here, so the two cannot disagree.
namespace layout::screens {

// The team mark on the splash: the middle of the eye's ring, the ring's radius (the middle of
// its band, where the glint runs) and the star painted beside it.
inline constexpr int splashRingX = 400;
inline constexpr int splashRingY = 255;
inline constexpr int splashRingRadius = 112;
inline constexpr int splashStarX = splashRingX + 84;
inline constexpr int splashStarY = splashRingY - 70;

// The title's start button: its corner and size, which its picture exactly fills.
inline constexpr int titleButtonX = 269;
inline constexpr int titleButtonY = 445;
inline constexpr int titleButtonWidth = 262;
inline constexpr int titleButtonHeight = 52;

// Where the credits picture comes to rest, its top-left corner over the end planet.
inline constexpr int creditsRestX = 260;
inline constexpr int creditsRestY = 55;

} // namespace layout::screens
