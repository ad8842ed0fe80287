#pragma once

#include "resources/pack_sprite.h"

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/System/Vector2.hpp>

#include <array>

// Pictures layered over the game's orbs that never move them: the trail of an orb flying home,
// the orbs collected so far circling the eye, the flash as one sinks into it, and the gathering
// drawn round Gaia.

// How long the flash lasts once an orb has reached the eye.
inline constexpr float orbHomeFlashSeconds = 0.5f;
// The ring of collected orbs: turns per second, gap between the eye's edge and the orbs' middles,
// and the size each orb is shown at.
inline constexpr float ringTurnsPerSecond = 0.12f;
inline constexpr float ringGap = 18.f;
inline constexpr float ringOrbSize = 26.f;

// The middle of a sprite as it would be drawn now, and its width or height, whichever is larger.
[[nodiscard]] sf::Vector2f drawnCentre(const PackSprite& sprite);
[[nodiscard]] float widestDrawn(const PackSprite& sprite);

// A copy of `sprite` added onto the picture, centred on `centre`, `size` pixels across at its
// widest and `strength` (0..1) as bright as the sprite itself.
void drawSwellingGlow(sf::RenderTarget& target, const PackSprite& sprite, sf::Vector2f centre, float size,
                      float strength);

// The flash's strength and size (as a share of the eye's) `age` seconds after an orb arrived;
// strength 0 outside the flash.
[[nodiscard]] float orbHomeFlashStrength(float age);
[[nodiscard]] float orbHomeFlashSize(float age);

// Where the `index`-th of `count` orbs circling at `radius` round `centre` is after `turn` turns.
[[nodiscard]] sf::Vector2f ringPlace(sf::Vector2f centre, int index, int count, float turn, float radius);

// Draws `sprite` with its middle at `centre`, `size` pixels across at its widest and `opacity` (0..1) solid.
void drawSized(sf::RenderTarget& target, const PackSprite& sprite, sf::Vector2f centre, float size,
               float opacity = 1.f);

// The circle the gathering orbs are drawn on round the end planet's globe, in window pixels.
struct GatheringCircle {
    sf::Vector2f centre;   // the globe's middle
    float outerRadius;     // just beyond the globe's rim, where the orbs circle
    sf::Vector2f socket;   // where they end, the middle of the landed orb
};
// Where an orb is drawn at path parameter t (0..1) of its gathering: it leaves from where the
// path starts (`rulePlace`, its middle), circles the globe once and settles on the socket.
[[nodiscard]] sf::Vector2f gatheringPlace(const GatheringCircle& circle, sf::Vector2f rulePlace, float t);

// The orb on its way from a planet to the eye: a short bright trail of where it has just been,
// and a dark and a bright ring round it, so it reads over any planet, dark or glowing.
inline constexpr int orbTrailLength = 12;
class OrbTrail final {
public:
    OrbTrail();
    // The flight is over (or none has begun): nothing trails.
    void clear() { count = 0; }
    // Where the orb's middle was this frame.
    void add(sf::Vector2f middle);
    [[nodiscard]] int points() const { return count; }
    // The trail under the orb, then the orb itself as `orb` places it, then its rings; all of it
    // fades as it nears `eye`, where the arrival's flash takes over.
    void draw(sf::RenderTarget& target, const PackSprite& orb, sf::Vector2f eye);

private:
    std::array<sf::Vector2f, orbTrailLength> trail{};
    int newest = -1;
    int count = 0;
    std::array<sf::CircleShape, orbTrailLength> sparks;
    sf::CircleShape darkRing;
    sf::CircleShape brightRing;
};
