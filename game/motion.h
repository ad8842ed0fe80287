#pragma once

#include "resources/pack_sprite.h"

#include <SFML/System/Vector2.hpp>

// Everything that moves in the game follows a Catmull-Rom spline through a few control points.

inline constexpr int pathCapacity = 64;

// Home of the planet picture's top-left corner, in window pixels.
inline constexpr int planetHomeX = 244;
inline constexpr int planetHomeY = 44;

// Drift and tilt of a planet picture along a closed random loop.
struct PlanetWobble {
    float xs[pathCapacity] = {};
    float ys[pathCapacity] = {};
    float x = 0.f;
    float y = 0.f;
    float angle = 0.f;
    float angles[pathCapacity] = {};
    float t = 0.f;
    int count = 0;
};

// The player's eye: its path, where it is, whether it shows, and its picture.
struct EyeFlight {
    float t = 0.f;
    float xs[pathCapacity] = {};
    float ys[pathCapacity] = {};
    float x = 0.f;
    float y = 0.f;
    int count = 0;
    bool visible = false;
    PackSprite sprite;
};

// An orb a planet gave up: first its flight to the eye, at the end its gathering into the Gaia planet.
struct Orb {
    float xs[pathCapacity] = {};
    float ys[pathCapacity] = {};
    float x = 0.f;
    float y = 0.f;
    float t = 0.f;
    int count = 0;
    PackSprite sprite;
    bool visible = false;
    // Seconds since the orb landed in the socket at the end, while its glow shows; negative otherwise.
    float glowAge = -1.f;
};

// A new 7-point loop around the record's current position; draws 9 random numbers.
void randomiseWobble(PlanetWobble& wobble, float range);

// One frame of a planet loop: t grows by step and wraps to 0 past 1.
void advanceWobble(PlanetWobble& wobble, float step);

// One frame of the eye: t grows by seconds / 2 and, when `wrap` is set, goes back to 0 past 1.
void advanceEye(EyeFlight& eye, float seconds, bool wrap);

// Eye paths: a small hover loop around where it is, the swing between planets, the glide home.
void setEyeHover(EyeFlight& eye);
void setEyeTransitionFlight(EyeFlight& eye);
void setEyeSocketFlight(EyeFlight& eye, sf::Vector2f socket);
// Moves the end of the glide home to where the socket is now drawn, so a drifting planet takes the eye along.
void aimEyeAt(EyeFlight& eye, sf::Vector2f socket);

// Where the eye rests between flights, in window pixels.
[[nodiscard]] sf::Vector2f eyeRestingPoint();

// An orb's flight from (x, y) to the eye's resting point.
void setOrbFlight(Orb& orb, float x, float y);
// The flight's position after u seconds; the first planet's orb uses the eased timing.
[[nodiscard]] sf::Vector2f orbFlightAt(const Orb& orb, float u, bool eased);

// Seconds the gathering path takes from its start to the socket.
inline constexpr float gatheringPathSeconds = 10.f;
// The gathering: from the orb's current place through nine random points to the target.
void initOrbGather(Orb& orb, float targetX, float targetY, float delay);
// Moves the end of the gathering path to the target's place now, so the orb lands where the socket is drawn.
void aimOrbAt(Orb& orb, float targetX, float targetY);
// One frame of the gathering; a waiting orb sits at the eye. True on the frame the orb lands.
bool advanceOrb(Orb& orb, float seconds, sf::Vector2f eyePosition);

// How long a landed orb's glow lasts, and the glow's strength (1 on landing, 0 when over) and scale.
inline constexpr float orbGlowSeconds = 0.45f;
[[nodiscard]] float orbGlowStrength(const Orb& orb);
[[nodiscard]] float orbGlowScale(const Orb& orb);
