#include "game/game.h"

#include "game/planet_transform.h"
#include "levels/level.h"
#include "levels/scene_helpers.h"

namespace {

// How far the arriving and the leaving planet start and end, in window widths.
constexpr float arrivingWidths = 2.f;
constexpr float leavingWidths = 2.5f;

} // namespace

void Game::draw(sf::RenderWindow& window)
{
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
        if (state == StateEnd)
            drawGatheringOrbs(window);
        break;
    }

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
    for (std::size_t i = 1; i < orbs.size(); ++i) {
        const Orb& orb = orbs[i];
        if (orb.visible)
            window.draw(orb.sprite);
        const float strength = orbGlowStrength(orb);
        if (strength <= 0.f)
            continue;
        // A swelling, fading copy of the orb, added onto the socket it just landed in.
        sf::Sprite glow = orb.sprite;
        const sf::FloatRect area = glow.getLocalBounds();
        glow.setOrigin(area.left + area.width / 2.f, area.top + area.height / 2.f);
        const float scale = orbGlowScale(orb);
        const sf::FloatRect landed = orb.sprite.getGlobalBounds();
        glow.setPosition(landed.left + landed.width / 2.f, landed.top + landed.height / 2.f);
        glow.setScale(scale, scale);
        glow.setColor(sf::Color(255, 255, 255, static_cast<sf::Uint8>(255.f * strength)));
        window.draw(glow, sf::BlendAdd);
    }
}
