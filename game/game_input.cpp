#include "game/game.h"

#include "game/planet_transform.h"
#include "levels/level.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float ringMargin = 6.f;
constexpr float ringThickness = 3.f;
const sf::Color ringColour(255, 238, 170);
const sf::Color ringShadowColour(24, 12, 48, 170);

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

void Game::handleIntent(const PlayerIntent& intent)
{
    if (intent.kind == IntentKind::Steer || intent.kind == IntentKind::Quit)
        return;
    if (intent.kind == IntentKind::Skip) {
        // Exactly what S does.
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
        ring->setPointCount(48);
        ring->setOrigin(r, r);
        ring->setPosition(centre);
        ring->setFillColor(sf::Color::Transparent);
        ring->setOutlineColor(shadow ? ringShadowColour : ringColour);
        ring->setOutlineThickness(shadow ? ringThickness + 4.5f : ringThickness);
        target.draw(*ring);
    }
}
