#include "levels/gaia_planet.h"

#include "levels/layout/gaia.h"
#include "levels/scene_helpers.h"
#include "levels/scene_kit.h"

#include <cstddef>

namespace {

namespace gaia = layout::gaia;

constexpr float eyeFrameTime = 0.3f;
constexpr const char* eyeOpenSound = "10-bunny-disappear.wav";
constexpr int eyeOpenVolume = 100;

} // namespace

void buildGaiaFace(std::vector<GaiaEye>& eyes, sf::Sprite& holeSprite, sf::Sprite& planetSprite,
                   sf::Sprite& orbSprite, bool openIdle)
{
    const SceneSheet sheet(gaia::sheet);
    sheet.makeSprite(planetSprite, gaia::body);
    sheet.makeSprite(holeSprite, gaia::socketFrame, gaia::socket);
    sheet.makeSprite(orbSprite, gaia::foreheadEye.openFrame, gaia::socket);

    eyes.clear();
    eyes.reserve(gaia::eyeCount);
    for (const gaia::EyePlace& place : gaia::eyes) {
        const sf::IntRect closed = sheet.frame(place.kind->closedFrame);
        const sf::IntRect open = sheet.frame(place.kind->openFrame);

        GaiaEye& eye = eyes.emplace_back();
        // The open picture is cut with the closed frame's size, so both frames line up.
        const sf::IntRect idleFrame = openIdle ? sf::IntRect(open.left, open.top, closed.width, closed.height) : closed;
        sheet.makeSprite(eye.sprite, idleFrame, positionOf(place.at));
        eye.hitRect = sf::IntRect(place.at.x, place.at.y, closed.width, closed.height);

        const char* const openingFrames[] = {place.kind->closedFrame, place.kind->openFrame};
        sheet.makeAnimation(eye.animation, openingFrames, 2, {eyeFrameTime, false}, place.at);
        eye.opened = false;
    }
}

void drawGaiaFace(sf::RenderTarget& target, const std::vector<GaiaEye>& eyes, const sf::Sprite& holeSprite,
                  const sf::Sprite& planetSprite, bool orbTaken)
{
    target.draw(planetSprite);
    for (std::size_t i = 0; i < eyes.size(); ++i) {
        const GaiaEye& eye = eyes[i];
        if (i == 0 && orbTaken) {
            target.draw(holeSprite);
        } else if (eye.opened) {
            target.draw(eye.animation.sprite);
        } else {
            target.draw(eye.sprite);
            if (showClickRects)
                drawClickRect(target, eye.hitRect.left, eye.hitRect.top, eye.hitRect.width, eye.hitRect.height);
        }
    }
}

void Level1::load()
{
    orbTaken = false;
    buildGaiaFace(eyes, holeSprite, planetSprite, orbSprite, false);
}

void Level1::draw(sf::RenderTarget& target)
{
    drawGaiaFace(target, eyes, holeSprite, planetSprite, orbTaken);
}

void Level1::update(float seconds)
{
    for (GaiaEye& eye : eyes) {
        if (eye.opened)
            eye.animation.update(seconds);
    }
}

bool Level1::isComplete()
{
    for (const GaiaEye& eye : eyes) {
        if (!eye.opened || !eye.animation.finished)
            return false;
    }
    return true;
}

HotspotList Level1::hotspots() const
{
    // Overlapping eyes: an open one lets the click through to the next.
    HotspotList spots;
    for (std::size_t i = 0; i < eyes.size(); ++i) {
        if (!eyes[i].opened)
            spots.add(static_cast<int>(i), eyes[i].hitRect);
    }
    return spots;
}

void Level1::onClick(int x, int y)
{
    const HotspotList spots = hotspots();
    const Hotspot* hit = spots.at({x, y});
    if (hit == nullptr)
        return;
    GaiaEye& eye = eyes[static_cast<std::size_t>(hit->id)];
    eye.opened = true;
    eye.animation.restart();
    playSound(eyeOpenSound, eyeOpenVolume);
}

void Level1::takeOrb()
{
    orbTaken = true;
}

sf::Sprite Level1::getOrbSprite()
{
    return orbSprite;
}
