#include "levels/lava_planet.h"

#include "levels/scene_helpers.h"
#include "resources/assets.h"

#include <SFML/Graphics/Texture.hpp>

namespace {

constexpr const char* sheetTexture = "lava_planet.png";
constexpr const char* sheetFrames = "lava_planet.json";

constexpr float planetX = 30.f;
constexpr float planetY = 75.f;
constexpr float orbX = 203.f;
constexpr float orbY = 67.f;
constexpr int poolX = 106;
constexpr int poolY = 242;

// Facing order: back, right, front, left.
constexpr const char* gargoyleFrames[Level3::gargoyleCount] = {
    "lava-gargoyle-back.png",
    "lava-gargoyle-right.png",
    "lava-gargoyle-front.png",
    "lava-gargoyle-left.png",
};

struct GargoylePlacement {
    int x;
    int y;
    int facing;
    const char* streamFrames[2]; // null: this gargoyle pours no visible stream
    int streamX;
    int streamY;
};

constexpr GargoylePlacement gargoylePlacements[Level3::gargoyleCount] = {
    {194, 14, 0, {"lava-flow-center01.png", "lava-flow-center02.png"}, 223, 58},
    {379, 66, 1, {"lava-flow-right01.png", "lava-flow-right02.png"}, 279, 110},
    {197, 161, 3, {nullptr, nullptr}, 0, 0},
    {23, 71, 2, {"lava-flow-left01.png", "lava-flow-left02.png"}, 85, 113},
};

// The gargoyle without a stream of its own.
constexpr int streamlessGargoyle = 2;

constexpr float streamFrameTime = 0.1f;
constexpr float poolFrameTime = 0.4f;
constexpr const char* poolLevelFrames[3] = {"lava-pool01.png", "lava-pool02.png", "lava-pool03.png"};
constexpr const char* poolFullFrames[4] = {"lava-pool04.png", "lava-pool05.png", "lava-pool06.png",
                                           "lava-pool07.png"};

constexpr const char* turnSound = "05-gargoyle-turn.wav";
constexpr int turnVolume = 100;
constexpr const char* lavaSound = "06-gargoyle-lava.wav";
constexpr int lavaVolume = 20;
constexpr const char* completeSound = "02-planetorb-soulretract.wav";
constexpr int completeVolume = 100;

// A missing texture leaves the sprite blank instead of dereferencing null.
void placeSprite(sf::Sprite& sprite, const sf::Texture* texture, const char* frame)
{
    if (texture != nullptr)
        sprite.setTexture(*texture);
    sprite.setTextureRect(getFrame(sheetFrames, frame));
}

void placeSprite(sf::Sprite& sprite, const sf::Texture* texture, const char* frame, float x, float y)
{
    placeSprite(sprite, texture, frame);
    sprite.setPosition(x, y);
}

// Builds a run-once or looping animation from named frames; the first frame gives the size.
void setUpAnimation(SpriteAnimation& animation, const sf::Texture* texture, const char* const* frames,
                    int frameCount, float frameTime, bool loop, float x, float y)
{
    if (texture != nullptr)
        animation.resetTexture(*texture);
    animation.sprite.setPosition(x, y);
    animation.frameTime = frameTime;
    animation.loop = loop;
    animation.frameCount = frameCount;
    for (int i = 0; i < frameCount; ++i) {
        const sf::IntRect rect = getFrame(sheetFrames, frames[i]);
        animation.frames[i] = {rect.left, rect.top};
        if (i == 0) {
            animation.frameWidth = rect.width;
            animation.frameHeight = rect.height;
        }
    }
    animation.restart();
}

} // namespace

void Level3::load()
{
    complete = false;
    allCorrect = false;
    correctCount = 0;

    const sf::Texture* texture = getTexture(sheetTexture);
    placeSprite(planetSprite, texture, "lava-planet.png", planetX, planetY);
    placeSprite(orbSprite, texture, "lava-orb.png", orbX, orbY);
    for (int facing = 0; facing < gargoyleCount; ++facing)
        placeSprite(gargoyleSprites[facing], texture, gargoyleFrames[facing]);

    for (int i = 0; i < gargoyleCount; ++i) {
        const GargoylePlacement& place = gargoylePlacements[i];
        // Each gargoyle's click area is sized by the facing frame of its own index.
        const sf::IntRect sizeFrame = getFrame(sheetFrames, gargoyleFrames[i]);
        Gargoyle& gargoyle = gargoyles[i];
        gargoyle.x = place.x;
        gargoyle.y = place.y;
        gargoyle.facing = place.facing;
        gargoyle.hitRect = sf::IntRect(place.x, place.y, sizeFrame.width, sizeFrame.height);
    }

    for (int i = 0; i < gargoyleCount; ++i) {
        const GargoylePlacement& place = gargoylePlacements[i];
        if (i == streamlessGargoyle)
            continue;
        setUpAnimation(lavaFlows[i], texture, place.streamFrames, 2, streamFrameTime, true,
                       static_cast<float>(place.streamX), static_cast<float>(place.streamY));
    }

    poolPosition = sf::Vector2i(poolX, poolY);
    const float px = static_cast<float>(poolPosition.x);
    const float py = static_cast<float>(poolPosition.y);
    setUpAnimation(poolAnimation, texture, poolFullFrames, 4, poolFrameTime, false, px, py);
    for (int level = 0; level < 3; ++level)
        placeSprite(poolSprites[level], texture, poolLevelFrames[level], px, py);
}

void Level3::draw(sf::RenderTarget& target)
{
    target.draw(planetSprite);

    if (correctCount >= 4)
        target.draw(poolAnimation.sprite);
    else if (correctCount >= 1)
        target.draw(poolSprites[correctCount - 1]);

    for (int i = 0; i < gargoyleCount; ++i) {
        const Gargoyle& gargoyle = gargoyles[i];
        // The four gargoyles share the four facing pictures, so draw a positioned copy.
        sf::Sprite picture = gargoyleSprites[gargoyle.facing];
        picture.setPosition(static_cast<float>(gargoyle.x), static_cast<float>(gargoyle.y));
        target.draw(picture);
        if (i != streamlessGargoyle && gargoyle.facing == correctFacing[i])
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
        if (i != streamlessGargoyle)
            lavaFlows[i].update(seconds);
    }
}

HotspotList Level3::hotspots() const
{
    HotspotList spots;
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
    if (const Hotspot* hit = spots.at({x, y}))
        turn(hit->id);
    if (correctCount >= 4)
        allCorrect = true;
}

void Level3::turn(int index)
{
    Gargoyle& gargoyle = gargoyles[index];
    if (gargoyle.facing == correctFacing[index])
        --correctCount;
    gargoyle.facing = (gargoyle.facing + 1) % 4;
    playSound(turnSound, turnVolume);
    if (gargoyle.facing == correctFacing[index]) {
        ++correctCount;
        playSound(lavaSound, lavaVolume);
    }
}
