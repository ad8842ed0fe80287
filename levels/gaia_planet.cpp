/*
 * Builds, animates and draws a planet face whose closed eyes open when clicked. buildGaiaFace()
 * fills the eyes and sprites from the sheet and drawGaiaFace() reads them back, so building comes
 * first; Level1 adds the clicks and the clock. A click finds an unopened eye through hotspots()
 * and starts its animation, update() advances the opened ones, and isComplete() waits until each
 * has finished. lidStepShown() and lidShimmer() serve the look alone: neither changes an eye's
 * state.
 */
#include "levels/gaia_planet.h"

#include "levels/layout/gaia.h"
#include "levels/scene_helpers.h"
#include "levels/scene_kit.h"
#include "common/pack_names.h"

#include <cmath>
#include <cstddef>

namespace {

namespace gaia = layout::gaia;

constexpr float eyeFrameTime = 0.3f;
constexpr const char* eyeOpenSound = pack::softPlop;
constexpr int eyeOpenVolume = 100;
// The lids rise over the last part of the closed frame, so the eye lands open on the rule's beat.
constexpr float lidsStartAt = 0.4f;

// Closed lids catch the light in turn, left to right, to show they can be touched; dark at
// first, so a freshly loaded face shows its plain pictures.
constexpr float shimmerFirstAt = 1.f;
constexpr float shimmerEvery = 2.4f;
constexpr float shimmerLength = 0.7f;
constexpr float shimmerStagger = 0.35f;
constexpr float shimmerStrength = 70.f;
constexpr float pi = 3.14159265f;

} // namespace

void buildGaiaFace(std::vector<GaiaEye>& eyes, PackSprite& holeSprite, PackSprite& planetSprite,
                   PackSprite& orbSprite, bool openIdle)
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
        for (int step = 0; step < gaia::lidSteps; ++step)
            eye.lidFrames[step] = sheet.frame(place.kind->lidFrames[step]);
    }
}

// An opened eye stays on frame 0, the closed picture, for frameTime seconds, and the lid steps
// fill the part of that time after lidsStartAt. With a frame time of 0.3 s they begin at 0.12 s;
// at 0.21 s through is (0.7 - 0.4) / 0.6 = 0.5, half way up the steps. The frameTime test also
// keeps the division below from dividing by zero.
int lidStepShown(const GaiaEye& eye)
{
    const SpriteAnimation& opening = eye.animation;
    if (!eye.opened || opening.finished || opening.currentFrame != 0 || opening.frameTime <= 0.f)
        return -1;
    const float through = (opening.elapsed / opening.frameTime - lidsStartAt) / (1.f - lidsStartAt);
    if (through < 0.f)
        return -1;
    const int step = static_cast<int>(through * static_cast<float>(gaia::lidSteps));
    // At the very end of the frame through can reach 1, and step would then equal lidSteps, one
    // past the array.
    const int shown = step < gaia::lidSteps ? step : gaia::lidSteps - 1;
    return eye.lidFrames[shown].width > 0 ? shown : -1;
}

// A cycle lasts shimmerEvery, the glint itself shimmerLength, and each eye starts shimmerStagger
// after the one before. Eye 1 starts at 1 + 0.35 = 1.35 s, peaks at 1.7 s, goes dark at 2.05 s and
// starts again at 3.75 s.
float lidShimmer(float sinceLoad, int eyeIndex)
{
    const float since = sinceLoad - shimmerFirstAt - shimmerStagger * static_cast<float>(eyeIndex);
    // Without this test a negative time would leave fmod still negative, slip under shimmerLength
    // and light the lid too early.
    if (since < 0.f)
        return 0.f;
    const float into = std::fmod(since, shimmerEvery);
    if (into >= shimmerLength)
        return 0.f;
    const float wave = std::sin(pi * into / shimmerLength);
    return wave * wave;
}

void drawGaiaFace(sf::RenderTarget& target, const std::vector<GaiaEye>& eyes, const PackSprite& holeSprite,
                  const PackSprite& planetSprite, bool orbTaken)
{
    target.draw(planetSprite);
    for (std::size_t i = 0; i < eyes.size(); ++i) {
        const GaiaEye& eye = eyes[i];
        if (i == 0 && orbTaken) {
            target.draw(holeSprite);
        } else if (eye.opened) {
            const int lid = lidStepShown(eye);
            if (lid < 0) {
                target.draw(eye.animation.sprite);
            } else {
                PackSprite lidded = eye.animation.sprite;
                lidded.setTextureRect(eye.lidFrames[lid]);
                target.draw(lidded);
            }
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
    sinceLoad = 0.f;
    buildGaiaFace(eyes, holeSprite, planetSprite, orbSprite, false);
}

void Level1::draw(sf::RenderTarget& target)
{
    drawGaiaFace(target, eyes, holeSprite, planetSprite, orbTaken);
    // The shimmer: the lid's own picture added over itself.
    for (std::size_t i = 0; i < eyes.size(); ++i) {
        const float glint = lidShimmer(sinceLoad, static_cast<int>(i));
        if (eyes[i].opened || glint <= 0.f)
            continue;
        // The tint goes on a copy, so the eye keeps its plain picture. At full glint the lid's
        // colours are scaled by 70/255 before being added, about 27 percent of their own
        // brightness.
        PackSprite light = eyes[i].sprite;
        const auto level = static_cast<sf::Uint8>(shimmerStrength * glint);
        light.setColor(sf::Color(level, level, level));
        target.draw(light, sf::BlendAdd);
    }
}

void Level1::update(float seconds)
{
    sinceLoad += seconds;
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
    // The list must be a named local: at() returns a pointer into it, which is still read below.
    const HotspotList spots = hotspots();
    const Hotspot* hit = spots.at({x, y});
    if (hit == nullptr)
        return;
    GaiaEye& eye = eyes[static_cast<std::size_t>(hit->id)];
    // Opening takes the eye out of hotspots(), so a second click cannot restart its animation.
    eye.opened = true;
    eye.animation.restart();
    playSound(eyeOpenSound, eyeOpenVolume);
}

void Level1::takeOrb()
{
    orbTaken = true;
}

PackSprite Level1::getOrbSprite()
{
    return orbSprite;
}
