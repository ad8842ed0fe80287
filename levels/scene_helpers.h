#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Audio/Sound.hpp>

// Uniform Catmull-Rom spline through `count` (>= 4) points; t is clamped to [0, 1], NaN counts as 0.
[[nodiscard]] float catmullRom(int count, const float* points, float t);

// The click test every scene uses: left <= x < left + width and top <= y < top + height,
// summed in 64 bits so that no rectangle, however large its numbers, can overflow.
[[nodiscard]] bool rectContains(const sf::IntRect& rect, int x, int y);

// Eased 0..1 with zero first and second derivative at both edges.
[[nodiscard]] float smootherStep(float edge0, float edge1, float x);

// std::rand() scaled to 0..1 (dividing by RAND_MAX, which is far above 32767 on this platform).
[[nodiscard]] float randomUnit();

// Plays the pre-loaded sound once at `volume` (0..100) on the next of ten pooled voices.
void playSound(const char* fileName, int volume);

// Read-only view of the voice pool for tests: the slot the next playSound uses,
// and each voice (null before the first playSound).
inline constexpr int soundPoolSize = 10;
[[nodiscard]] int soundPoolNextSlot();
[[nodiscard]] const sf::Sound* soundPoolVoice(int slot);

// Debug outline of a click rectangle, drawn by the scenes when showClickRects is set.
extern bool showClickRects;
void drawClickRect(sf::RenderTarget& target, int x, int y, int width, int height);
