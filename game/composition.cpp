#include "game/game.h"

#include "game/orb_cues.h"
#include "game/planet_transform.h"
#include "levels/layout/gaia.h"
#include "levels/level.h"
#include "levels/scene_helpers.h"
#include "levels/scene_kit.h"

#include <algorithm>

namespace {

// How far the arriving and the leaving planet start and end, in window widths.
constexpr float arrivingWidths = 2.f;
constexpr float leavingWidths = 2.5f;

// How far outside the end planet's rim the gathering orbs circle.
constexpr float gatheringClearance = 22.f;
// The trail behind a diving orb: from where on its path it shows, how many fading copies, how
// far apart along the path.
constexpr float diveFrom = 0.76f;
constexpr int trailGhosts = 8;
constexpr float trailStep = 0.006f;

} // namespace

void Game::draw(sf::RenderWindow& window)
{
    matchPictureScale();
    window.clear(sf::Color::Black);
    window.draw(background);

    switch (state) {
    case StateInit:
        break;
    case StateLoad:
        // Between an orb's arrival and the next load the finished planet stays as last rendered.
        if (current >= 1)
            drawPlanet(window, currentTexture, planetWobble.x, planetWobble.y, planetWobble.angle);
        break;
    case StatePlay:
    case StateOrb:
    case StateCutscene:
        snapshot(*levels[static_cast<std::size_t>(current)], currentTexture);
        drawPlanet(window, currentTexture, planetWobble.x, planetWobble.y, planetWobble.angle);
        if (state == StateOrb && currentOrb != nullptr) {
            currentOrb->sprite.setPosition(currentOrb->x, currentOrb->y);
            window.draw(currentOrb->sprite);
        } else if (state == StateCutscene) {
            cutScene.drawBubble(window);
        }
        break;
    case StateTransition:
        drawTransition(window);
        break;
    case StateEnd:
    case StateFinished:
        // Upright once eased, so the socket on screen is exactly where the eye is flown to.
        snapshot(*levels[static_cast<std::size_t>(current)], currentTexture);
        drawPlanet(window, currentTexture, planetWobble.x, planetWobble.y, planetTilt());
        socketLights.drawUnder(window);
        if (state == StateEnd)
            drawGatheringOrbs(window);
        socketLights.drawOver(window, orbs);
        break;
    }

    // The flash lights the sky round the eye; the ring's orbs pass in front of it.
    drawOrbHomeFlash(window);
    drawEyeRing(window);
    if (eye.visible) {
        eye.sprite.setPosition(eye.x, eye.y);
        window.draw(eye.sprite);
    }
    aids.drawRing(window, clickableNow(), planetWobble, state == StatePlay);
    if (state == StatePlay && place().pointerDriven)
        aids.drawArrow(window, pointer);
}

void Game::drawPlanet(sf::RenderTarget& target, const sf::RenderTexture& texture, float x, float y,
                      float angle) const
{
    sf::Sprite planet(texture.getTexture());
    // Back to planet pixels: a texture drawn at the picture's scale shows its extra detail through the view.
    if (renderScale != 1)
        planet.setScale(1.f / static_cast<float>(renderScale), 1.f / static_cast<float>(renderScale));
    planet.setPosition(x, y);
    planet.setRotation(angle);
    target.draw(planet);
}

void Game::drawTransition(sf::RenderWindow& window) const
{
    const float e = smootherStep(0.f, transitionSeconds, stateClock.getElapsedTime().asSeconds());
    // The picture's width, not the window's: the view scales it to whatever the window is.
    const float width = window.getView().getSize().x;
    drawPlanet(window, currentTexture, planetWobble.x + arrivingWidths * width * (1.f - e), planetWobble.y,
               planetWobble.angle);
    // The leaving planet goes over the arriving one where they overlap.
    drawPlanet(window, previousTexture, previousWobble.x - leavingWidths * width * e, previousWobble.y,
               previousWobble.angle);
}

void Game::drawGatheringOrbs(sf::RenderWindow& window) const
{
    const sf::Vector2f socket = socketMiddleOnScreen();
    // Glows first: the orbs still on their way pass over the socket's light.
    for (std::size_t i = 1; i < orbs.size(); ++i) {
        const Orb& orb = orbs[i];
        const float strength = orbGlowStrength(orb);
        if (strength <= 0.f)
            continue;
        // A swelling, fading copy of the orb, added onto the socket it just dived into.
        const float grown = orbGlowScale(orb) / orb.sprite.getScale().x;
        drawSwellingGlow(window, orb.sprite, socket, widestDrawn(orb.sprite) * grown, strength);
    }
    const GatheringCircle circle{sf::Vector2f(planetWobble.x, planetWobble.y) + positionOf(layout::gaia::globeCentre),
                                 static_cast<float>(layout::gaia::globeRadius) + gatheringClearance, socket};
    for (std::size_t i = 1; i < orbs.size(); ++i) {
        const Orb& orb = orbs[i];
        if (!orb.visible)
            continue;
        const float size = widestDrawn(orb.sprite);
        // Diving in, it leaves a short fading trail of its own light along the way it came.
        const float dive = smootherStep(diveFrom, diveFrom + 0.06f, orb.t);
        for (int k = trailGhosts; k >= 1 && dive > 0.f; --k) {
            const float share = static_cast<float>(k) / static_cast<float>(trailGhosts + 1);
            drawSwellingGlow(window, orb.sprite, gatheringPlace(circle, drawnCentre(orb.sprite), orb.t - k * trailStep),
                             size * (1.f - 0.45f * share), dive * 0.6f * (1.f - share));
        }
        drawSized(window, orb.sprite, gatheringPlace(circle, drawnCentre(orb.sprite), orb.t), size);
    }
}

PackSprite Game::placedEye() const
{
    PackSprite placed = eye.sprite;
    placed.setPosition(eye.x, eye.y);
    return placed;
}

void Game::drawEyeRing(sf::RenderWindow& window) const
{
    if (!eye.visible || state == StateEnd || state == StateFinished)
        return;
    float shown = 1.f;
    // On the way to the end planet the ring draws in to the eye, which lets the orbs out there.
    if (state == StateTransition && current == lastLevel())
        shown = 1.f - smootherStep(0.f, transitionSeconds, stateClock.getElapsedTime().asSeconds());
    const PackSprite placed = placedEye();
    const float radius = shown * (widestDrawn(placed) / 2.f + ringGap);
    int count = 0;
    for (std::size_t i = 1; i < orbs.size(); ++i)
        count += (state == StateOrb && &orbs[i] == currentOrb) ? 0 : 1;
    int index = 0;
    for (std::size_t i = 1; i < orbs.size(); ++i) {
        if (state == StateOrb && &orbs[i] == currentOrb)
            continue;
        drawSized(window, orbs[i].sprite, ringPlace(drawnCentre(placed), index++, count, ringTurn, radius),
                  shown * ringOrbSize);
    }
}

void Game::drawOrbHomeFlash(sf::RenderWindow& window) const
{
    const float strength = orbHomeFlashStrength(orbHomeAge);
    if (!eye.visible || strength <= 0.f || orbs.empty())
        return;
    const PackSprite placed = placedEye();
    // The orb that just arrived blooms round the eye and fades.
    drawSwellingGlow(window, orbs.back().sprite, drawnCentre(placed), widestDrawn(placed) * orbHomeFlashSize(orbHomeAge),
                     strength);
}
