#pragma once

#include "game/hotspot_focus.h"
#include "game/motion.h"
#include "game/player_intent.h"
#include "levels/hotspot.h"

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/ConvexShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

#include <optional>

// What keys and pads add to the mouse: a focus on one clickable thing with a ring drawn round
// it, and on a pointer-driven planet an arrow they steer. The pointer itself stays the game's;
// these only move it.
class KeyboardAids final {
public:
    KeyboardAids();

    // A key or pad was used while scene `scene` plays: the ring shows, and a focus given on
    // another scene is forgotten.
    void keysUsed(int scene);
    // The mouse moved: the ring and the arrow give way to it; the focus is kept for the next key.
    void mouseMoved();
    // Once a frame while scene `scene` plays: the focus follows its spot, or moves on.
    void follow(int scene, const HotspotList& spots, float seconds);

    // Tab, Shift+Tab, arrows and Enter over the spots of the scene; the id of the spot to click,
    // when the intent asks for a click on one. The first Enter only shows where the focus starts.
    [[nodiscard]] std::optional<int> choose(const PlayerIntent& intent, const HotspotList& spots);

    // The held directions; steer() moves the pointer by them.
    void setSteering(sf::Vector2f steering) { held = steering; }
    // An arrow press and a frame of held directions on a pointer-driven planet: the keys take the
    // pointer over (where the mouse left it on the planet, or at the planet's middle) and move it
    // at one steady speed within the picture. While keys are in use a frame takes it over too.
    void nudge(Direction direction, sf::Vector2f& pointer, const PlanetWobble& planet);
    void steer(float seconds, sf::Vector2f& pointer, const PlanetWobble& planet);

    // The ring round the focused spot, following the planet's drift and tilt; `shown` false
    // (or no focused spot) draws nothing and leaves the ring's radius 0.
    void drawRing(sf::RenderTarget& target, const HotspotList& spots, const PlanetWobble& planet, bool shown);
    // The keys' arrow at the pointer, while the keys drive it.
    void drawArrow(sf::RenderTarget& target, sf::Vector2f pointer);

    [[nodiscard]] const HotspotFocus& focus() const { return hotspotFocus; }
    // A key or pad was used since the mouse last moved.
    [[nodiscard]] bool inUse() const { return keyboardInUse; }
    // The ring as last drawn (radius 0 when none was).
    [[nodiscard]] const sf::CircleShape& ring() const { return ringShape; }
    [[nodiscard]] bool drivesPointer() const { return pointerTaken; }
    [[nodiscard]] const sf::ConvexShape& arrow() const { return arrowShape; }

private:
    void takePointer(sf::Vector2f& pointer, const PlanetWobble& planet);

    HotspotFocus hotspotFocus;
    // The scene the focus was given on.
    int focusScene = -1;
    bool keyboardInUse = false;
    bool pointerTaken = false;
    sf::Vector2f held;
    sf::CircleShape ringShape;
    sf::CircleShape ringShadow;
    sf::ConvexShape arrowShape;
};
