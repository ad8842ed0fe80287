#pragma once

#include "resources/pack_sprite.h"

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

#include <array>

// The orbs brought home so far, as a row of sockets in the picture's bottom-left corner, where
// no planet, eye flight or speech bubble reaches: one socket per planet orb, in the order the
// planets give them up; a socket shows its orb once that orb has reached the eye.

inline constexpr int orbsHomeSlots = 5;
// Picture pixels: the middle of the first socket, the step to the next, an orb's size in it
// (its picture's, soft halo included: the ball itself fills the socket).
inline constexpr float orbsHomeLeft = 30.f;
inline constexpr float orbsHomeBottom = 572.f;
inline constexpr float orbsHomeStep = 34.f;
inline constexpr float orbsHomeOrbSize = 32.f;
// How long the socket that just filled glows, and how far the glow reaches from its middle.
inline constexpr float orbsHomePulseSeconds = 1.4f;
inline constexpr float orbsHomePulseReach = 26.f;
// How long the row takes to appear once the eye is there.
inline constexpr float orbsHomeFadeInSeconds = 1.f;

// The middle of socket `slot`, in picture pixels.
[[nodiscard]] sf::Vector2f orbsHomeSlotCentre(int slot);
// Everything the display may draw, the pulse's glow included, in picture pixels.
[[nodiscard]] sf::FloatRect orbsHomeArea();
// The glow's strength (1 on arrival, fading to 0) `age` seconds after an orb reached the eye.
[[nodiscard]] float orbsHomePulseStrength(float age);

// What one socket shows this frame: its orb (none while empty) and how solid it is.
struct OrbsHomeSlot {
    const PackSprite* orb = nullptr;
    float opacity = 0.f;
};

// The sockets and the glow, as shapes kept from frame to frame.
class OrbsHomeDisplay final {
public:
    OrbsHomeDisplay();
    // `shown` fades the whole row; `pulsing` is the socket that glows `pulseAge` seconds after
    // its orb arrived (-1 for none).
    void draw(sf::RenderTarget& target, const std::array<OrbsHomeSlot, orbsHomeSlots>& slots, float shown,
              int pulsing, float pulseAge);

private:
    std::array<sf::CircleShape, orbsHomeSlots> sockets;
    sf::CircleShape pulseRing;
};
