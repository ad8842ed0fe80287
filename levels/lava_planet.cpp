/*
 * Runs a rotation puzzle: a click turns one gargoyle a single step, and the puzzle is solved when
 * all four match correctFacing. onClick finds its target through hotspots, turn keeps correctCount
 * in step with the facings, and draw reads that count to choose how full the pool looks. Winning
 * has two stages: the fourth right facing sets allCorrect, which ends clicking, and update then
 * plays the pool animation to its end before setting complete. load has to run first, since it
 * builds the sprites and resets this state.
 */
#include "levels/lava_planet.h"

#include "levels/layout/lava.h"
#include "levels/scene_helpers.h"
#include "levels/scene_kit.h"
#include "common/pack_names.h"

#include <SFML/Graphics/RenderTarget.hpp>

#include <cmath>

namespace {

namespace lava = layout::lava;
static_assert(lava::gargoyleCount == Level3::gargoyleCount);

// Which way each gargoyle looks at the start (0 back, 1 right, 2 front, 3 left).
constexpr int startFacing[Level3::gargoyleCount] = {0, 1, 3, 2};

constexpr AnimationTiming streamTiming{0.1f, true};
constexpr AnimationTiming poolTiming{0.4f, false};
constexpr AnimationTiming heatTiming{0.15f, true};

// The cooled channel: the stream's shape darkening the rock, with a dim ember breathing in it.
const sf::Color channelShade(60, 32, 40, 170);
constexpr float emberPeriod = 3.2f;
constexpr float emberLow = 20.f;
constexpr float emberHigh = 70.f;

constexpr const char* turnSound = pack::gargoyleTurn;
constexpr int turnVolume = 100;
constexpr const char* lavaSound = pack::gargoyleLava;
constexpr int lavaVolume = 20;
constexpr const char* completeSound = pack::orbRelease;
constexpr int completeVolume = 100;

} // namespace

void Level3::load()
{
    complete = false;
    allCorrect = false;
    emberClock = 0.f;
    // Zero is right only because no gargoyle starts at its correct facing (0, 1, 3, 2 against 2,
    // 3, 0, 1). One that did would have to be counted here, or the total could never reach four.
    correctCount = 0;

    const SceneSheet sheet(lava::sheet);
    sheet.makeSprite(planetSprite, lava::planet);
    sheet.makeSprite(orbSprite, lava::orb);
    for (int facing = 0; facing < lava::facingCount; ++facing)
        sheet.makeSprite(facingSprites[facing], lava::gargoyleFrames[facing]);

    for (int i = 0; i < gargoyleCount; ++i) {
        const lava::GargoylePlace& place = lava::gargoyles[i];
        // Each gargoyle's click area is sized by the facing frame of its own index.
        const sf::IntRect sizeFrame = sheet.frame(lava::gargoyleFrames[i]);
        Gargoyle& gargoyle = gargoyles[i];
        gargoyle.x = place.at.x;
        gargoyle.y = place.at.y;
        gargoyle.facing = startFacing[i];
        gargoyle.hitRect = sf::IntRect(place.at.x, place.at.y, sizeFrame.width, sizeFrame.height);
    }

    // The streamless gargoyle's frame names are null, so it gets no flow or channel, and later
    // loops must skip the same index.
    for (int i = 0; i < gargoyleCount; ++i) {
        if (i == lava::streamlessGargoyle)
            continue;
        const lava::GargoylePlace& place = lava::gargoyles[i];
        sheet.makeAnimation(lavaFlows[i], place.streamFrames, lava::streamFrameCount, streamTiming, place.streamAt);
        sheet.makeSprite(dryChannels[i], place.streamFrames[0], place.streamAt);
    }

    poolPosition = sf::Vector2i(lava::poolAt.x, lava::poolAt.y);
    sheet.makeAnimation(poolAnimation, lava::poolFullFrames, lava::poolFullFrameCount, poolTiming, lava::poolAt);
    for (int level = 0; level < lava::poolLevelCount; ++level)
        sheet.makeSprite(poolSprites[level], lava::poolLevelFrames[level], lava::poolAt);
    sheet.makeAnimation(centreHeat, lava::centreHeatFrames, lava::centreHeatFrameCount, heatTiming,
                        lava::centreHeatAt);
}

void Level3::draw(sf::RenderTarget& target)
{
    target.draw(planetSprite);
    // Under the pool, so the lava already in it covers where each channel runs in.
    drawDryChannels(target);

    // One to three right facings pick a still level, so two show poolSprites[1], and none shows no
    // pool. The fourth switches to the animation, which update starts advancing once allCorrect is
    // set.
    if (correctCount >= gargoyleCount)
        target.draw(poolAnimation.sprite);
    else if (correctCount >= 1)
        target.draw(poolSprites[correctCount - 1]);

    for (int i = 0; i < gargoyleCount; ++i) {
        const Gargoyle& gargoyle = gargoyles[i];
        const bool right = gargoyle.facing == correctFacing[i];
        if (i == lava::streamlessGargoyle && right)
            target.draw(centreHeat.sprite);
        // The four gargoyles share the four facing pictures, so draw a positioned copy.
        PackSprite picture = facingSprites[gargoyle.facing];
        picture.setPosition(static_cast<float>(gargoyle.x), static_cast<float>(gargoyle.y));
        target.draw(picture);
        if (i != lava::streamlessGargoyle && right)
            target.draw(lavaFlows[i].sprite);
        if (showClickRects)
            drawClickRect(target, gargoyle.hitRect.left, gargoyle.hitRect.top, gargoyle.hitRect.width,
                          gargoyle.hitRect.height);
    }
}

void Level3::update(float seconds)
{
    if (!complete && allCorrect) {
        poolAnimation.update(seconds);
        if (poolAnimation.finished) {
            complete = true;
            playSound(completeSound, completeVolume);
        }
    }
    for (int i = 0; i < gargoyleCount; ++i) {
        if (i != lava::streamlessGargoyle)
            lavaFlows[i].update(seconds);
    }
    centreHeat.update(seconds);
    emberClock = std::fmod(emberClock + seconds, emberPeriod);
}

void Level3::drawDryChannels(sf::RenderTarget& target) const
{
    // The cosine swings breath smoothly from 0 to 1 and back: at 0 s ember is 20, at 0.8 s about
    // 45 and at 1.6 s 70.
    const float breath = 0.5f - 0.5f * std::cos(emberClock / emberPeriod * 2.f * 3.14159265f);
    const auto ember = static_cast<sf::Uint8>(emberLow + (emberHigh - emberLow) * breath);
    for (int i = 0; i < gargoyleCount; ++i) {
        if (i == lava::streamlessGargoyle || gargoyles[i].facing == correctFacing[i])
            continue;
        // A copy is tinted because this const method can't recolour the stored sprite. The first
        // pass darkens the rock, the second adds grey light.
        PackSprite channel = dryChannels[i];
        channel.setColor(channelShade);
        target.draw(channel);
        channel.setColor(sf::Color(ember, ember, ember));
        target.draw(channel, sf::BlendAdd);
    }
}

HotspotList Level3::hotspots() const
{
    HotspotList spots;
    // Without this, a click during the pool animation could turn a gargoyle away while allCorrect
    // stayed set, and the scene would still complete.
    if (complete || allCorrect)
        return spots;
    for (int i = 0; i < gargoyleCount; ++i)
        spots.add(i, gargoyles[i].hitRect);
    return spots;
}

void Level3::onClick(int x, int y)
{
    const HotspotList spots = hotspots();
    if (spots.empty())
        return;
    // At most one gargoyle turns per click; where areas overlap, the lower index wins because
    // hotspots adds them in index order.
    if (const Hotspot* hit = spots.at({x, y}))
        turn(hit->id);
    if (correctCount >= gargoyleCount)
        allCorrect = true;
}

// Takes the gargoyle out of the count before the step and puts it back after if it now looks
// right. A single step always changes the facing, so at most one of the two adjustments happens.
// Gargoyle 3 starts at 2 and needs three turns: 3, 0, 1.
void Level3::turn(int index)
{
    Gargoyle& gargoyle = gargoyles[index];
    if (gargoyle.facing == correctFacing[index])
        --correctCount;
    gargoyle.facing = (gargoyle.facing + 1) % lava::facingCount;
    playSound(turnSound, turnVolume);
    if (gargoyle.facing == correctFacing[index]) {
        ++correctCount;
        playSound(lavaSound, lavaVolume);
    }
}
