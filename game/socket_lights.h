#pragma once

#include "game/motion.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/VertexArray.hpp>

#include <array>
#include <vector>

// The end planet's socket as the orbs come home, drawn round the game's orbs without moving
// them: a ring of settings round the socket, one filling with each orb that lands, a ripple
// over the globe at each landing, and the globe's glow once every orb is in.

inline constexpr int socketSettingCapacity = 8;
// The settings: their ring's radius from the socket's middle, each one's size across, and the
// size the landed orb is shown at inside it.
inline constexpr float settingRingRadius = 41.f;
inline constexpr float settingSize = 18.f;
inline constexpr float settingOrbSize = 15.f;
// Seconds the settings take to show at the start of the gathering.
inline constexpr float settingsFadeInSeconds = 0.6f;
// The ripple each landing sends over the globe.
inline constexpr float landingRippleSeconds = 0.8f;
inline constexpr float rippleStartRadius = 32.f;
inline constexpr float rippleEndRadius = 72.f;
// The glow round the globe's rim once every orb is home: how far out it reaches.
inline constexpr float homeHaloReach = 30.f;

// Where the `index`-th of `count` settings sits round the socket's middle: the first on top,
// the rest clockwise.
[[nodiscard]] sf::Vector2f settingPlace(sf::Vector2f socketMiddle, int index, int count);
// Seconds since the orb landed in the socket; negative while it has not.
[[nodiscard]] float sinceLanding(const Orb& orb);
// The ripple's strength (0 outside it) and radius `age` seconds after a landing.
[[nodiscard]] float landingRippleStrength(float age);
[[nodiscard]] float landingRippleRadius(float age);
// The globe's glow `age` seconds after the last orb landed: a swell, then a steady breath; 0 before.
[[nodiscard]] float homeHaloStrength(float age);

class SocketLights {
public:
    SocketLights();

    // Hides everything: the end has not begun.
    void reset();
    // This frame's picture: where the socket's middle and the globe are in the window, the
    // gathering orbs (the first, which became the eye, is left out) and the seconds the
    // gathering has run.
    void update(sf::Vector2f socketMiddle, sf::Vector2f globeCentre, float globeRadius, const std::vector<Orb>& orbs,
                float gatheringAge);

    // The light on the globe that the arriving orbs pass over: the halo and the ripples.
    void drawUnder(sf::RenderTarget& target) const;
    // The settings, over the orbs still diving in, and the orbs that fill them.
    void drawOver(sf::RenderTarget& target, const std::vector<Orb>& orbs) const;

    // How many settings show an orb, and how bright the globe's glow is now (0..1).
    [[nodiscard]] int filledCount() const { return filled; }
    [[nodiscard]] float haloStrength() const { return halo; }

private:
    bool shown = false;
    int settings = 0;
    int filled = 0;
    float fade = 0.f;
    float halo = 0.f;
    sf::Vector2f socket;
    // For each setting, the orb in it (by index into the orbs) and how long ago it landed.
    std::array<int, socketSettingCapacity> orbInSetting{};
    std::array<float, socketSettingCapacity> landedAge{};
    sf::VertexArray settingRim;
    sf::VertexArray settingHollow;
    std::array<sf::VertexArray, socketSettingCapacity> ripples;
    sf::VertexArray haloBand;
    sf::VertexArray settingsJoin;
};
