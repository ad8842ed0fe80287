#include "game/game.h"

#include "game/planet_transform.h"
#include "levels/level.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

constexpr float ringMargin = 6.f;
constexpr float ringThickness = 3.f;
constexpr std::size_t ringPoints = 48;
const sf::Color ringColour(255, 238, 170);
const sf::Color ringShadowColour(24, 12, 48, 170);

// The pointer keys and pads move: picture pixels a second at full push, and per arrow press.
constexpr float keyPointerSpeed = 220.f;
constexpr float keyPointerNudge = 8.f;
// The picture the game draws, whatever the window.
constexpr float pictureWidth = 800.f;
constexpr float pictureHeight = 600.f;
// An arrow like the system pointer's, tip at the origin.
const sf::Vector2f arrowOutline[] = {{0.f, 0.f},   {0.f, 18.f},  {4.5f, 14.f}, {7.5f, 21.f},
                                         {11.f, 19.5f}, {8.f, 13.f}, {13.f, 13.f}};

sf::Event releaseAt(sf::Vector2f picturePoint)
{
    sf::Event click{};
    click.type = sf::Event::MouseButtonReleased;
    click.mouseButton.button = sf::Mouse::Left;
    click.mouseButton.x = static_cast<int>(std::lround(picturePoint.x));
    click.mouseButton.y = static_cast<int>(std::lround(picturePoint.y));
    return click;
}

} // namespace

HotspotList Game::clickableNow() const
{
    if (state == StatePlay)
        return levels[static_cast<std::size_t>(current)]->hotspots();
    if (state == StateCutscene)
        return cutScene.hotspots();
    return {};
}

bool Game::clickableAt(sf::Vector2i picturePoint) const
{
    if (state == StateCutscene)
        return cutScene.hotspots().at(picturePoint) != nullptr;
    if (state != StatePlay)
        return false;
    const sf::Vector2i local = planetPixelAt(picturePoint);
    return insidePlanet(local) && clickableNow().at(local) != nullptr;
}

void Game::shapeKeyboardAids()
{
    // Shaped once, so drawing them never allocates.
    focusRingShape.setPointCount(ringPoints);
    focusRingShadow.setPointCount(ringPoints);
    keyPointerArrow.setPointCount(std::size(arrowOutline));
    for (std::size_t i = 0; i < std::size(arrowOutline); ++i)
        keyPointerArrow.setPoint(i, arrowOutline[i]);
    keyPointerArrow.setFillColor(sf::Color(250, 246, 236));
    keyPointerArrow.setOutlineColor(sf::Color(24, 12, 48));
    keyPointerArrow.setOutlineThickness(1.5f);
}

void Game::handleIntent(const PlayerIntent& intent)
{
    if (intent.kind == IntentKind::Steer) {
        steering = intent.steering;
        return;
    }
    if (intent.kind == IntentKind::Quit)
        return;
    if (intent.kind == IntentKind::Skip || intent.kind == IntentKind::Start) {
        if (state == StatePlay)
            skipRequested = true;
        return;
    }
    keyboardInUse = true;
    forgetFocusOfOtherLevels();
    if (state == StateCutscene) {
        // Any of them goes on, but a held key repeating does not race through the words.
        if (!(intent.kind == IntentKind::Move && intent.repeat))
            clickFocused();
        return;
    }
    if (state != StatePlay)
        return;
    if (current == catPlanetIndex) {
        // A held key's repeats are already in the steering.
        if (intent.kind == IntentKind::Move && !intent.repeat)
            nudgePointer(intent.direction);
        return;
    }
    const HotspotList spots = clickableNow();
    switch (intent.kind) {
    case IntentKind::Next: hotspotFocus.next(spots, true); break;
    case IntentKind::Previous: hotspotFocus.next(spots, false); break;
    case IntentKind::Move: hotspotFocus.toward(spots, intent.direction); break;
    case IntentKind::Activate: clickFocused(); break;
    default: break;
    }
}

// A mouse release on the focused thing, in picture pixels, through the mouse's own path.
void Game::clickFocused()
{
    const HotspotList spots = clickableNow();
    if (state == StateCutscene) {
        if (!spots.empty())
            handleEvent(releaseAt(sf::Vector2f(spots.aimPoint(0))));
        return;
    }
    const int index = hotspotFocus.indexIn(spots);
    if (index < 0) {
        // Nothing picked yet: the first press only shows where the focus starts.
        if (!hotspotFocus.hasFocus())
            hotspotFocus.next(spots, true);
        return;
    }
    const sf::Vector2i aim = spots.aimPoint(static_cast<std::size_t>(index));
    // The middle of the aimed pixel, as it is drawn now.
    const sf::Vector2f at = planetTransform(planetWobble.x, planetWobble.y, planetWobble.angle)
                                .transformPoint(static_cast<float>(aim.x) + 0.5f, static_cast<float>(aim.y) + 0.5f);
    handleEvent(releaseAt(at));
}

// A focus belongs to the planet it was given on.
void Game::forgetFocusOfOtherLevels()
{
    if (focusLevel != current) {
        hotspotFocus.reset();
        focusLevel = current;
    }
}

void Game::followFocus(float seconds)
{
    forgetFocusOfOtherLevels();
    hotspotFocus.follow(clickableNow(), seconds, keyboardInUse);
}

void Game::drawFocusRing(sf::RenderTarget& target)
{
    focusRingShape.setRadius(0.f);
    if (state != StatePlay || !keyboardInUse)
        return;
    const HotspotList spots = clickableNow();
    const int index = hotspotFocus.indexIn(spots);
    if (index < 0)
        return;
    const Hotspot& spot = spots[static_cast<std::size_t>(index)];
    // Follows the planet's drift and tilt, as the thing itself does.
    const sf::Vector2f centre = planetTransform(planetWobble.x, planetWobble.y, planetWobble.angle)
                                    .transformPoint(spot.centre());
    const float radius =
        static_cast<float>(std::max(spot.area.width, spot.area.height)) / 2.f + ringMargin;
    for (sf::CircleShape* ring : {&focusRingShadow, &focusRingShape}) {
        const bool shadow = ring == &focusRingShadow;
        // The shadow reaches a little inside the bright ring as well as outside it.
        const float r = shadow ? radius - 1.5f : radius;
        ring->setRadius(r);
        ring->setOrigin(r, r);
        ring->setPosition(centre);
        ring->setFillColor(sf::Color::Transparent);
        ring->setOutlineColor(shadow ? ringShadowColour : ringColour);
        ring->setOutlineThickness(shadow ? ringThickness + 4.5f : ringThickness);
        target.draw(*ring);
    }
}

// Keys take the pointer over where the mouse left it on the planet, or at the planet's middle.
void Game::takePointerForKeys()
{
    if (keyPointerActive)
        return;
    keyPointerActive = true;
    if (insidePlanet(planetPixelAt(pointer))) {
        keyPointer = sf::Vector2f(pointer);
        return;
    }
    const float middle = static_cast<float>(planetSize) / 2.f;
    keyPointer =
        planetTransform(planetWobble.x, planetWobble.y, planetWobble.angle).transformPoint(middle, middle);
    pointer = {static_cast<int>(std::lround(keyPointer.x)), static_cast<int>(std::lround(keyPointer.y))};
}

void Game::nudgePointer(Direction direction)
{
    takePointerForKeys();
    keyPointer += unitStep(direction) * keyPointerNudge;
    keyPointer.x = std::clamp(keyPointer.x, 0.f, pictureWidth - 1.f);
    keyPointer.y = std::clamp(keyPointer.y, 0.f, pictureHeight - 1.f);
    pointer = {static_cast<int>(std::lround(keyPointer.x)), static_cast<int>(std::lround(keyPointer.y))};
}

void Game::steerPointer(float seconds)
{
    if (steering.x == 0.f && steering.y == 0.f)
        return;
    takePointerForKeys();
    keyPointer += steering * (keyPointerSpeed * seconds);
    keyPointer.x = std::clamp(keyPointer.x, 0.f, pictureWidth - 1.f);
    keyPointer.y = std::clamp(keyPointer.y, 0.f, pictureHeight - 1.f);
    pointer = {static_cast<int>(std::lround(keyPointer.x)), static_cast<int>(std::lround(keyPointer.y))};
}

void Game::drawKeyPointer(sf::RenderTarget& target)
{
    if (state != StatePlay || current != catPlanetIndex || !keyPointerActive)
        return;
    keyPointerArrow.setPosition(sf::Vector2f(pointer));
    target.draw(keyPointerArrow);
}
