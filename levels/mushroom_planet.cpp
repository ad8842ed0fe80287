#include "levels/mushroom_planet.h"

#include "levels/scene_helpers.h"
#include "resources/assets.h"

#include <SFML/Graphics/Texture.hpp>

#include <algorithm>
#include <iterator>

namespace {

constexpr const char* sheetTexture = "mushroom_planet.png";
constexpr const char* sheetFrames = "mushroom_planet.json";

constexpr int kindCount = 4;
constexpr int popFrames = 6;
constexpr float popFrameTime = 0.1f;
constexpr int clickableCount = 12;

enum Kind : int { Center = 0, Left = 1, Right = 2, Top = 3 };

// Fetched in this order: all six frames of one kind before the next kind.
constexpr const char* kindFrames[kindCount][popFrames] = {
    {"mushroom-center-00.png", "mushroom-center-01.png", "mushroom-center-02.png", "mushroom-center-03.png",
     "mushroom-center-04.png", "mushroom-center-05.png"},
    {"mushroom-left-00.png", "mushroom-left-01.png", "mushroom-left-02.png", "mushroom-left-03.png",
     "mushroom-left-04.png", "mushroom-left-05.png"},
    {"mushroom-right-00.png", "mushroom-right-01.png", "mushroom-right-02.png", "mushroom-right-03.png",
     "mushroom-right-04.png", "mushroom-right-05.png"},
    {"mushroom-top-00.png", "mushroom-top-01.png", "mushroom-top-02.png", "mushroom-top-03.png",
     "mushroom-top-04.png", "mushroom-top-05.png"},
};

struct MushroomPlace {
    Kind kind;
    int x;
    int y;
};

// Entry 0 is the big mushroom on top that hides the orb.
constexpr MushroomPlace mushroomPlaces[] = {
    {Top, 199, 0},     {Right, 334, 17},  {Center, 128, 209}, {Left, 62, 158},  {Right, 406, 194},
    {Center, 206, 231}, {Center, 207, 51}, {Center, 292, 168}, {Center, 177, 135}, {Center, 259, 93},
    {Right, 362, 119}, {Right, 333, 217}, {Left, 129, 56},
};

constexpr float planetX = 44.f;
constexpr float planetY = 40.f;
constexpr float orbX = 199.f;
constexpr float orbY = 0.f;

constexpr const char* popSound = "01-mushroom.wav";
constexpr const char* topPopSound = "02-planetorb-soulretract.wav";

struct KindFrames {
    SpriteAnimation::FrameOrigin corners[popFrames];
    int width = 0;
    int height = 0;
};

} // namespace

void Level2::load()
{
    orbTaken = false;
    complete = false;
    poppedCount = 0;
    const sf::Texture* texture = getTexture(sheetTexture);

    KindFrames kinds[kindCount];
    for (int k = 0; k < kindCount; ++k) {
        for (int f = 0; f < popFrames; ++f) {
            const sf::IntRect frame = getFrame(sheetFrames, kindFrames[k][f]);
            kinds[k].corners[f] = {frame.left, frame.top};
            // The center kind takes its height from frame 01; the others from frame 00.
            if (f == 0)
                kinds[k].width = frame.width;
            if (f == (k == Center ? 1 : 0))
                kinds[k].height = frame.height;
        }
    }

    if (texture)
        planetSprite.setTexture(*texture);
    planetSprite.setTextureRect(getFrame(sheetFrames, "mushroom-planet.png"));
    planetSprite.setPosition(planetX, planetY);
    if (texture)
        orbSprite.setTexture(*texture);
    orbSprite.setTextureRect(getFrame(sheetFrames, "mushroom-orb.png"));
    orbSprite.setPosition(orbX, orbY);

    mushrooms.reserve(mushrooms.size() + std::size(mushroomPlaces));
    for (const MushroomPlace& place : mushroomPlaces) {
        const KindFrames& kind = kinds[place.kind];
        const float px = static_cast<float>(place.x);
        const float py = static_cast<float>(place.y);
        Mushroom& m = mushrooms.emplace_back();
        m.popping = false;
        m.popped = false;
        if (texture)
            m.sprite.setTexture(*texture);
        m.sprite.setTextureRect({kind.corners[0].left, kind.corners[0].top, kind.width, kind.height});
        m.sprite.setPosition(px, py);
        m.hitRect = {place.x, place.y, kind.width, kind.height};
        m.animation = SpriteAnimation(texture);
        m.animation.sprite.setPosition(px, py);
        m.animation.frameTime = popFrameTime;
        m.animation.loop = false;
        m.animation.frameCount = popFrames;
        m.animation.frameWidth = kind.width;
        m.animation.frameHeight = kind.height;
        for (int f = 0; f < popFrames; ++f)
            m.animation.frames[f] = kind.corners[f];
        m.animation.restart();
    }
}

void Level2::draw(sf::RenderTarget& target)
{
    target.draw(planetSprite);
    // Once the orb is gone the top mushroom (which shows it in its last frames) goes with it.
    for (std::size_t i = orbTaken ? 1 : 0; i < mushrooms.size(); ++i) {
        const Mushroom& m = mushrooms[i];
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
            Mushroom& top = mushrooms[0];
            top.popping = true;
            top.animation.restart();
            playSound(topPopSound, 100);
        }
    }
}

HotspotList Level2::hotspots() const
{
    static_assert(static_cast<std::size_t>(clickableCount) <= HotspotList::capacity);
    HotspotList spots;
    if (mushrooms.size() < 2)
        return spots;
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
    m.popping = true;
    m.animation.restart();
    playSound(popSound, 100);
}
