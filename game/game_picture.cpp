#include "game/game_picture.h"

#include "game/orb_cues.h"
#include "game/planet_transform.h"
#include "levels/layout/gaia.h"
#include "levels/level.h"
#include "levels/scene_helpers.h"
#include "levels/scene_kit.h"
#include "log/cpplog.h"
#include "resources/assets.h"

#include <algorithm>
#include <cmath>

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

// On the way to the end planet the orbs leave the corner for the eye, in the order the gathering
// will let them out: the first starts after this long, each next one this much later, each takes
// leaveSeconds; then the empty sockets fade by the time the end planet is in place.
constexpr float firstLeavesAt = 0.2f;
constexpr float nextLeavesAfter = 0.25f;
constexpr float leaveSeconds = 0.3f;
constexpr float socketsFadeFrom = 1.5f;

} // namespace

void GamePicture::draw(sf::RenderWindow& window)
{
    matchPictureScale();
    window.clear(sf::Color::Black);
    window.draw(background);

    switch (journey.state) {
    case StateInit:
        break;
    case StateLoad:
        // Between an orb's arrival and the next load the finished planet stays as last rendered.
        if (journey.current >= 1)
            drawPlanet(window, currentTexture, journey.planetWobble.x, journey.planetWobble.y, journey.planetWobble.angle);
        break;
    case StatePlay:
    case StateOrb:
    case StateCutscene:
        keepCurrent();
        drawPlanet(window, currentTexture, journey.planetWobble.x, journey.planetWobble.y, journey.planetWobble.angle);
        if (journey.state == StateOrb && journey.currentOrb != nullptr) {
            journey.currentOrb->sprite.setPosition(journey.currentOrb->x, journey.currentOrb->y);
            // Over the planet it leaves, with its trail and rings.
            orbTrail.draw(window, journey.currentOrb->sprite, journey.eye.visible ? drawnCentre(placedEye()) : eyeRestingPoint());
        } else if (journey.state == StateCutscene) {
            journey.cutScene.drawBubble(window);
        }
        break;
    case StateTransition:
        drawTransition(window);
        break;
    case StateEnd:
    case StateFinished:
        // Upright once eased, so the socket on screen is exactly where the eye is flown to.
        keepCurrent();
        drawPlanet(window, currentTexture, journey.planetWobble.x, journey.planetWobble.y, journey.planetTilt());
        socketLights.drawUnder(window);
        if (journey.state == StateEnd)
            drawGatheringOrbs(window);
        socketLights.drawOver(window, journey.orbs);
        break;
    }

    // Over the planets, which pass through its corner only as they slide in and out.
    drawOrbsHome(window);
    // The flash lights the sky round the eye; the ring's orbs pass in front of it.
    drawOrbHomeFlash(window);
    drawEyeRing(window);
    if (journey.eye.visible) {
        journey.eye.sprite.setPosition(journey.eye.x, journey.eye.y);
        window.draw(journey.eye.sprite);
    }
}

void GamePicture::open()
{
    background.setPicture(getPicture("space-background.png"), true);
}

void GamePicture::createRenderTextures(cpplog::BaseLogger* log)
{
    logger = log;
    renderScale = pictureScale();
    const unsigned side = static_cast<unsigned>(planetSize * renderScale);
    // Scenes draw in planet pixels whatever the texture's size.
    const sf::View planetView(sf::FloatRect(0.f, 0.f, static_cast<float>(planetSize), static_cast<float>(planetSize)));
    const bool createdRenderTexture = currentTexture.create(side, side);
    CHECK(createdRenderTexture, logger) << "Couldn't create render texture!";
    currentTexture.setSmooth(true);
    currentTexture.setView(planetView);
    const bool createdPreviousRenderTexture = previousTexture.create(side, side);
    CHECK(createdPreviousRenderTexture, logger) << "Couldn't create render texture!";
    previousTexture.setSmooth(true);
    previousTexture.setView(planetView);
}

void GamePicture::matchPictureScale()
{
    if (journey.state == StateInit || renderScale == pictureScale())
        return;
    createRenderTextures(logger);
    // What the textures held between two snapshots is drawn again at the new size.
    if (journey.state == StateLoad && journey.current >= 1)
        snapshot(journey.sceneBefore(), currentTexture);
    if (journey.state == StateTransition)
        keepSlide();
}

void GamePicture::keepSlide()
{
    snapshot(journey.sceneBefore(), previousTexture);
    keepCurrent();
}

void GamePicture::snapshot(Level& scene, sf::RenderTexture& texture)
{
    texture.clear(sf::Color::Transparent);
    scene.draw(texture);
    texture.display();
}

void GamePicture::advance(float seconds)
{
    // Only pictures hang on these: they never feed back into a rule.
    ringTurn = std::fmod(ringTurn + seconds * ringTurnsPerSecond, 1.f);
    if (orbHomeAge >= 0.f && orbHomeAge < std::max(orbHomeFlashSeconds, orbsHomePulseSeconds))
        orbHomeAge += seconds;
    if (journey.state == StateOrb && journey.currentOrb != nullptr) {
        PackSprite placed = journey.currentOrb->sprite;
        placed.setPosition(journey.currentOrb->x, journey.currentOrb->y);
        orbTrail.add(drawnCentre(placed));
    } else {
        orbTrail.clear();
    }
    if (journey.eye.visible)
        orbsHomeShown = std::min(1.f, orbsHomeShown + seconds / orbsHomeFadeInSeconds);
}

void GamePicture::lightSocket()
{
    if (journey.state != StateEnd && journey.state != StateFinished) {
        socketLights.reset();
        return;
    }
    // Past the gathering the settings are fully shown; the state's clock has restarted.
    const float age = journey.state == StateEnd ? journey.stateSeconds() : settingsFadeInSeconds;
    socketLights.update(journey.socketMiddleOnScreen(),
                        sf::Vector2f(journey.planetWobble.x, journey.planetWobble.y) + positionOf(layout::gaia::globeCentre),
                        static_cast<float>(layout::gaia::globeRadius), journey.orbs, age);
}

void GamePicture::drawPlanet(sf::RenderTarget& target, const sf::RenderTexture& texture, float x, float y,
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

void GamePicture::drawTransition(sf::RenderWindow& window) const
{
    const float e = smootherStep(0.f, transitionSeconds, journey.stateSeconds());
    // The picture's width, not the window's: the view scales it to whatever the window is.
    const float width = window.getView().getSize().x;
    drawPlanet(window, currentTexture, journey.planetWobble.x + arrivingWidths * width * (1.f - e), journey.planetWobble.y,
               journey.planetWobble.angle);
    // The leaving planet goes over the arriving one where they overlap.
    drawPlanet(window, previousTexture, journey.previousWobble.x - leavingWidths * width * e, journey.previousWobble.y,
               journey.previousWobble.angle);
}

void GamePicture::drawGatheringOrbs(sf::RenderWindow& window) const
{
    const sf::Vector2f socket = journey.socketMiddleOnScreen();
    // Glows first: the orbs still on their way pass over the socket's light.
    for (std::size_t i = 1; i < journey.orbs.size(); ++i) {
        const Orb& orb = journey.orbs[i];
        const float strength = orbGlowStrength(orb);
        if (strength <= 0.f)
            continue;
        // A swelling, fading copy of the orb, added onto the socket it just dived into.
        const float grown = orbGlowScale(orb) / orb.sprite.getScale().x;
        drawSwellingGlow(window, orb.sprite, socket, widestDrawn(orb.sprite) * grown, strength);
    }
    const GatheringCircle circle{sf::Vector2f(journey.planetWobble.x, journey.planetWobble.y) + positionOf(layout::gaia::globeCentre),
                                 static_cast<float>(layout::gaia::globeRadius) + gatheringClearance, socket};
    for (std::size_t i = 1; i < journey.orbs.size(); ++i) {
        const Orb& orb = journey.orbs[i];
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

PackSprite GamePicture::placedEye() const
{
    PackSprite placed = journey.eye.sprite;
    placed.setPosition(journey.eye.x, journey.eye.y);
    return placed;
}

void GamePicture::drawEyeRing(sf::RenderWindow& window) const
{
    if (!journey.eye.visible || journey.state == StateEnd || journey.state == StateFinished)
        return;
    float shown = 1.f;
    // On the way to the end planet the ring draws in to the eye, which lets the orbs out there.
    if (journey.state == StateTransition && journey.atTheEnd())
        shown = 1.f - smootherStep(0.f, transitionSeconds, journey.stateSeconds());
    const PackSprite placed = placedEye();
    const float radius = shown * (widestDrawn(placed) / 2.f + ringGap);
    int count = 0;
    for (std::size_t i = 1; i < journey.orbs.size(); ++i)
        count += journey.flying(journey.orbs[i]) ? 0 : 1;
    int index = 0;
    for (std::size_t i = 1; i < journey.orbs.size(); ++i) {
        if (journey.flying(journey.orbs[i]))
            continue;
        drawSized(window, journey.orbs[i].sprite, ringPlace(drawnCentre(placed), index++, count, ringTurn, radius),
                  shown * ringOrbSize);
    }
}

void GamePicture::drawOrbHomeFlash(sf::RenderWindow& window) const
{
    const float strength = orbHomeFlashStrength(orbHomeAge);
    if (!journey.eye.visible || strength <= 0.f || journey.orbs.empty())
        return;
    const PackSprite placed = placedEye();
    // The orb that just arrived blooms round the eye and fades.
    drawSwellingGlow(window, journey.orbs.back().sprite, drawnCentre(placed), widestDrawn(placed) * orbHomeFlashSize(orbHomeAge),
                     strength);
}

void GamePicture::drawOrbsHome(sf::RenderWindow& window)
{
    if (journey.state == StateEnd || journey.state == StateFinished || orbsHomeShown <= 0.f)
        return;
    const bool leaving = journey.state == StateTransition && journey.atTheEnd();
    const float slide = journey.stateSeconds();
    std::array<OrbsHomeSlot, orbsHomeSlots> slots{};
    for (std::size_t i = 1; i < journey.orbs.size() && i <= slots.size(); ++i) {
        const Orb& orb = journey.orbs[i];
        // Still on its way to the eye.
        if (journey.flying(orb))
            continue;
        float opacity = 1.f;
        if (leaving) {
            const float from = firstLeavesAt + nextLeavesAfter * static_cast<float>(slots.size() - i);
            opacity = 1.f - smootherStep(from, from + leaveSeconds, slide);
        }
        slots[i - 1] = {&orb.sprite, opacity};
    }
    const float shown = orbsHomeShown * (leaving ? 1.f - smootherStep(socketsFadeFrom, transitionSeconds, slide) : 1.f);
    const int newest = static_cast<int>(journey.orbs.size()) - 2;
    orbsHome.draw(window, slots, shown, orbHomeAge >= 0.f ? newest : -1, orbHomeAge);
}
