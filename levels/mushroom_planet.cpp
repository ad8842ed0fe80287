/*
 * Runs the mushroom scene: load builds the mushrooms from the layout table, and entry 0 is the top
 * one, which clicks never reach. A click looks up its target through hotspots and starts that
 * mushroom's pop animation. update advances the running pops and counts the small ones as they
 * finish. Once twelve have finished it starts the top one, whose own end sets complete.
 */
#include "levels/mushroom_planet.h"

#include "levels/layout/mushroom.h"
#include "levels/scene_helpers.h"
#include "levels/scene_kit.h"
#include "common/pack_names.h"

#include <algorithm>

namespace {

namespace mushroom = layout::mushroom;
using Kind = mushroom::Kind;

constexpr float popFrameTime = 0.1f;
constexpr int clickableCount = 12;

constexpr const char* popSound = pack::mushroomPop;
constexpr const char* topPopSound = pack::orbRelease;
constexpr int soundVolume = 100;

// The size a kind is drawn and clicked at: frame 00's width, and its height from frame 00
// (frame 01 for the center kind).
sf::Vector2i kindSize(const SceneSheet& sheet, Kind kind)
{
    const char* const* frames = mushroom::popFramesOf(kind);
    const int width = sheet.frame(frames[0]).width;
    const int height = sheet.frame(frames[kind == Kind::Center ? 1 : 0]).height;
    return {width, height};
}

} // namespace

void Level2::load()
{
    orbTaken = false;
    complete = false;
    poppedCount = 0;
    const SceneSheet sheet(mushroom::sheet);
    sheet.makeSprite(planetSprite, mushroom::planet);
    sheet.makeSprite(orbSprite, mushroom::orb);

    mushrooms.clear();
    mushrooms.reserve(mushroom::mushroomCount);
    for (const mushroom::MushroomPlace& place : mushroom::mushrooms) {
        const sf::Vector2i size = kindSize(sheet, place.kind);
        const char* const* frames = mushroom::popFramesOf(place.kind);
        Mushroom& m = mushrooms.emplace_back();
        m.popping = false;
        m.popped = false;
        const sf::IntRect standing = sheet.frame(frames[0]);
        // The rectangle starts at frame 00's corner but takes its size from kindSize, so a center
        // mushroom is cut at frame 01's height.
        sheet.makeSprite(m.sprite, {standing.left, standing.top, size.x, size.y}, positionOf(place.at));
        m.hitRect = {place.at.x, place.at.y, size.x, size.y};
        // The false turns looping off. A looping animation never sets finished, and update waits
        // for that flag to count a pop.
        sheet.makeAnimation(m.animation, frames, mushroom::popFrameCount, {popFrameTime, false}, place.at, size);
    }
}

void Level2::draw(sf::RenderTarget& target)
{
    target.draw(planetSprite);
    // Once the orb is gone the top mushroom (which shows it in its last frames) goes with it.
    for (std::size_t i = orbTaken ? 1 : 0; i < mushrooms.size(); ++i) {
        const Mushroom& m = mushrooms[i];
        // A popped mushroom keeps drawing its animation, which stays on its last frame because
        // makeAnimation clears rewindOnEnd.
        if (m.popping || m.popped) {
            target.draw(m.animation.sprite);
        } else {
            target.draw(m.sprite);
            if (showClickRects)
                drawClickRect(target, m.hitRect.left, m.hitRect.top, m.hitRect.width, m.hitRect.height);
        }
    }
}

void Level2::update(float seconds)
{
    if (complete)
        return;
    for (std::size_t i = 0; i < mushrooms.size(); ++i) {
        Mushroom& m = mushrooms[i];
        // Skipping popped entries ensures that each small mushroom is counted only once.
        if (!m.popping || m.popped)
            continue;
        m.animation.update(seconds);
        if (!m.animation.finished)
            continue;
        m.popped = true;
        if (i == 0) {
            complete = true;
            continue;
        }
        ++poppedCount;
        if (poppedCount >= clickableCount) {
            // Entry 0 was already passed in this loop, so the top mushroom's animation first
            // advances on the next update.
            Mushroom& top = mushrooms[0];
            top.popping = true;
            top.animation.restart();
            playSound(topPopSound, soundVolume);
        }
    }
}

HotspotList Level2::hotspots() const
{
    static_assert(static_cast<std::size_t>(clickableCount) <= HotspotList::capacity);
    HotspotList spots;
    // With an empty vector, size() - 1 below would wrap round to a huge number.
    if (mushrooms.size() < 2)
        return spots;
    // For thirteen mushrooms this gives min(12, 12) = 12, so indices 1 to 12 are offered.
    const std::size_t last = std::min<std::size_t>(mushrooms.size() - 1, clickableCount);
    for (std::size_t i = 1; i <= last; ++i) {
        const Mushroom& m = mushrooms[i];
        if (!m.popping && !m.popped)
            spots.add(static_cast<int>(i), m.hitRect);
    }
    return spots;
}

void Level2::onClick(int x, int y)
{
    const HotspotList spots = hotspots();
    const Hotspot* hit = spots.at({x, y});
    if (hit == nullptr)
        return;
    Mushroom& m = mushrooms[static_cast<std::size_t>(hit->id)];
    // Setting popping takes the mushroom out of hotspots, so a second click cannot restart its
    // pop.
    m.popping = true;
    m.animation.restart();
    playSound(popSound, soundVolume);
}
