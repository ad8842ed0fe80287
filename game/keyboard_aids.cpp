/*
 * Lets keys and pads work the game picture in two ways: a ring round a focused hotspot, and an
 * arrow they steer across the planet. Two flags decide what is drawn: keysUsed raises
 * keyboardInUse, takePointer raises pointerTaken, and mouseMoved clears both. The remembered scene
 * number tells whether an old focus still counts. The pointer position belongs to the caller and
 * is changed in place.
 */
#include "game/keyboard_aids.h"

#include "common/screen_layout.h"
#include "game/planet_transform.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

constexpr float ringMargin = 6.f;
constexpr float ringThickness = 3.f;
// The shadow is this much wider than the ring, and reaches this far inside it.
constexpr float ringShadowSpread = 4.5f;
constexpr float ringShadowInset = 1.5f;
constexpr std::size_t ringPoints = 48;
const sf::Color ringColour(255, 238, 170);
const sf::Color ringShadowColour(24, 12, 48, 170);

// The pointer keys and pads move: picture pixels a second at full push, and per arrow press.
// One steady speed, never gathering pace, so the player can aim it at a rabbit.
constexpr float keyPointerSpeed = 150.f;
constexpr float keyPointerNudge = 8.f;
// The picture the game draws, whatever the window.
// An arrow like the system pointer's, tip at the origin.
const sf::Vector2f arrowOutline[] = {{0.f, 0.f},   {0.f, 18.f},  {4.5f, 14.f}, {7.5f, 21.f},
                                     {11.f, 19.5f}, {8.f, 13.f}, {13.f, 13.f}};
const sf::Color arrowFill(250, 246, 236);
const sf::Color arrowOutlineColour(24, 12, 48);
constexpr float arrowOutlineThickness = 1.5f;

// Stops one short of the width and height because pixels count from 0.
sf::Vector2f clampToPicture(sf::Vector2f point)
{
    return {std::clamp(point.x, 0.f, pictureWidth - 1.f), std::clamp(point.y, 0.f, pictureHeight - 1.f)};
}

// Rounds to the nearest pixel where a plain cast would cut towards zero: 10.6 becomes 11, not 10.
sf::Vector2i nearestPixel(sf::Vector2f point)
{
    return {static_cast<int>(std::lround(point.x)), static_cast<int>(std::lround(point.y))};
}

} // namespace

KeyboardAids::KeyboardAids()
{
    // Shaped once, so drawing them never allocates.
    ringShape.setPointCount(ringPoints);
    ringShadow.setPointCount(ringPoints);
    ringShape.setFillColor(sf::Color::Transparent);
    ringShadow.setFillColor(sf::Color::Transparent);
    ringShape.setOutlineColor(ringColour);
    ringShadow.setOutlineColor(ringShadowColour);
    ringShape.setOutlineThickness(ringThickness);
    // SFML grows a positive outline outwards from the radius. For a ring of radius r the shadow
    // starts at r - 1.5 and is 7.5 thick, so it ends at r + 6, while the ring covers r to r + 3.
    ringShadow.setOutlineThickness(ringThickness + ringShadowSpread);
    ringShape.setRadius(0.f);
    arrowShape.setPointCount(std::size(arrowOutline));
    for (std::size_t i = 0; i < std::size(arrowOutline); ++i)
        arrowShape.setPoint(i, arrowOutline[i]);
    arrowShape.setFillColor(arrowFill);
    arrowShape.setOutlineColor(arrowOutlineColour);
    arrowShape.setOutlineThickness(arrowOutlineThickness);
}

// follow makes the same scene check, so whichever runs first on a new scene clears the focus and
// the other then leaves it alone.
void KeyboardAids::keysUsed(int scene)
{
    keyboardInUse = true;
    if (focusScene != scene) {
        hotspotFocus.reset();
        focusScene = scene;
    }
}

void KeyboardAids::mouseMoved()
{
    keyboardInUse = false;
    pointerTaken = false;
}

void KeyboardAids::follow(int scene, const HotspotList& spots, float seconds)
{
    if (focusScene != scene) {
        hotspotFocus.reset();
        focusScene = scene;
    }
    // Passing keyboardInUse keeps a player who uses just the mouse from being given a focus.
    hotspotFocus.follow(spots, seconds, keyboardInUse);
}

std::optional<int> KeyboardAids::choose(const PlayerIntent& intent, const HotspotList& spots)
{
    switch (intent.kind) {
    case IntentKind::Next: hotspotFocus.next(spots, true); break;
    case IntentKind::Previous: hotspotFocus.next(spots, false); break;
    case IntentKind::Move: hotspotFocus.toward(spots, intent.direction); break;
    case IntentKind::Activate: {
        const int index = hotspotFocus.indexIn(spots);
        if (index >= 0)
            return spots[static_cast<std::size_t>(index)].id;
        // A focus whose spot is missing for the moment does nothing here, so Enter is not passed
        // on to a neighbouring spot.
        if (!hotspotFocus.hasFocus())
            hotspotFocus.next(spots, true);
        break;
    }
    default: break;
    }
    return std::nullopt;
}

void KeyboardAids::takePointer(sf::Vector2f& pointer, const PlanetWobble& planet)
{
    // Placing the pointer happens once per takeover; afterwards it may be steered off the planet
    // without being pulled back to the middle.
    if (pointerTaken)
        return;
    pointerTaken = true;
    if (insidePlanet(toPlanetPixel(planet, nearestPixel(pointer))))
        return;
    const float middle = static_cast<float>(planetSize) / 2.f;
    // The middle goes through the planet's transform so that it matches the drift and tilt of this
    // frame.
    pointer = planetTransform(planet.x, planet.y, planet.angle).transformPoint(middle, middle);
}

void KeyboardAids::nudge(Direction direction, sf::Vector2f& pointer, const PlanetWobble& planet)
{
    takePointer(pointer, planet);
    pointer = clampToPicture(pointer + unitStep(direction) * keyPointerNudge);
}

void KeyboardAids::steer(float seconds, sf::Vector2f& pointer, const PlanetWobble& planet)
{
    // There is no dead zone here: the smallest non-zero push counts.
    const bool pushed = held.x != 0.f || held.y != 0.f;
    // Keys in use show their pointer from the planet's first frame, before any arrow is pressed.
    if (keyboardInUse || pushed)
        takePointer(pointer, planet);
    if (!pushed)
        return;
    // Scaling by the frame's seconds keeps the speed the same at any frame rate: a full push for
    // 0.02 s moves 150 * 0.02 = 3 pixels.
    pointer = clampToPicture(pointer + held * (keyPointerSpeed * seconds));
}

void KeyboardAids::drawRing(sf::RenderTarget& target, const HotspotList& spots, const PlanetWobble& planet,
                            bool shown)
{
    // Cleared before the early returns, so ring() reports radius 0 whenever nothing is drawn.
    ringShape.setRadius(0.f);
    if (!shown || !keyboardInUse)
        return;
    const int index = hotspotFocus.indexIn(spots);
    if (index < 0)
        return;
    const Hotspot& spot = spots[static_cast<std::size_t>(index)];
    const sf::Vector2f centre = planetTransform(planet.x, planet.y, planet.angle).transformPoint(spot.centre());
    // Half the longer side plus the margin: a 40 by 30 spot gets 20 + 6 = 26.
    const float radius = static_cast<float>(std::max(spot.area.width, spot.area.height)) / 2.f + ringMargin;
    const float shadowRadius = radius - ringShadowInset;
    ringShadow.setRadius(shadowRadius);
    // SFML positions a circle by its top left corner unless the origin is moved, so the origin has
    // to follow each change of radius.
    ringShadow.setOrigin(shadowRadius, shadowRadius);
    ringShadow.setPosition(centre);
    target.draw(ringShadow);
    ringShape.setRadius(radius);
    ringShape.setOrigin(radius, radius);
    ringShape.setPosition(centre);
    target.draw(ringShape);
}

void KeyboardAids::drawArrow(sf::RenderTarget& target, sf::Vector2f pointer)
{
    if (!pointerTaken)
        return;
    // Just the drawn position is rounded; the pointer keeps its fraction, so slow steering still
    // adds up.
    arrowShape.setPosition(sf::Vector2f(nearestPixel(pointer)));
    target.draw(arrowShape);
}
