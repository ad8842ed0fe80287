#include "levels/gaia_planet.h"

#include "levels/scene_helpers.h"
#include "resources/assets.h"

#include <cstddef>

namespace {

constexpr const char* sheetTexture = "gaia_planet.png";
constexpr const char* sheetFrames = "gaia_planet.json";

constexpr float planetX = 28.f;
constexpr float planetY = 49.f;
constexpr float socketX = 81.f;
constexpr float socketY = 204.f;

struct EyePlacement {
    int x;
    int y;
    const char* closedFrame;
    const char* openFrame;
};

constexpr EyePlacement eyePlacements[] = {
    {81, 204, "gaia-eye1-closed.png", "gaia-eye1-open.png"},
    {50, 271, "gaia-eye2-closed.png", "gaia-eye2-open.png"},
    {113, 275, "gaia-eye2-closed.png", "gaia-eye2-open.png"},
};
constexpr std::size_t eyeCount = sizeof(eyePlacements) / sizeof(eyePlacements[0]);

constexpr float eyeFrameTime = 0.3f;
constexpr const char* eyeOpenSound = "10-bunny-disappear.wav";
constexpr int eyeOpenVolume = 100;

// A missing texture leaves the sprite blank instead of dereferencing null.
void placeSprite(sf::Sprite& sprite, const sf::Texture* texture, const sf::IntRect& frame, float x, float y)
{
    if (texture != nullptr)
        sprite.setTexture(*texture);
    sprite.setTextureRect(frame);
    sprite.setPosition(x, y);
}

} // namespace

void buildGaiaFace(std::vector<GaiaEye>& eyes, sf::Sprite& holeSprite, sf::Sprite& planetSprite,
                   sf::Sprite& orbSprite, bool openIdle)
{
    const sf::Texture* texture = getTexture(sheetTexture);
    placeSprite(planetSprite, texture, getFrame(sheetFrames, "gaia-planet.png"), planetX, planetY);

    const sf::IntRect holeFrame = getFrame(sheetFrames, "gaia-eye1-hole.png");
    sf::IntRect openFrames[eyeCount];
    sf::IntRect closedFrames[eyeCount];
    for (std::size_t i = 0; i < eyeCount; ++i) {
        openFrames[i] = getFrame(sheetFrames, eyePlacements[i].openFrame);
        closedFrames[i] = getFrame(sheetFrames, eyePlacements[i].closedFrame);
    }

    placeSprite(holeSprite, texture, holeFrame, socketX, socketY);
    placeSprite(orbSprite, texture, openFrames[0], socketX, socketY);

    eyes.reserve(eyes.size() + eyeCount);
    for (std::size_t i = 0; i < eyeCount; ++i) {
        const EyePlacement& place = eyePlacements[i];
        const sf::IntRect& closed = closedFrames[i];
        const sf::IntRect& open = openFrames[i];
        const float px = static_cast<float>(place.x);
        const float py = static_cast<float>(place.y);

        eyes.emplace_back();
        GaiaEye& eye = eyes.back();
        // The open picture is cut with the closed frame's size, so both frames line up.
        const sf::IntRect idleFrame = openIdle ? sf::IntRect(open.left, open.top, closed.width, closed.height) : closed;
        placeSprite(eye.sprite, texture, idleFrame, px, py);
        eye.hitRect = sf::IntRect(place.x, place.y, closed.width, closed.height);

        SpriteAnimation animation(texture);
        animation.sprite.setPosition(px, py);
        animation.frameTime = eyeFrameTime;
        animation.loop = false;
        animation.frameCount = 2;
        animation.frameWidth = closed.width;
        animation.frameHeight = closed.height;
        animation.frames[0] = {closed.left, closed.top};
        animation.frames[1] = {open.left, open.top};
        animation.restart();
        eye.animation = animation;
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
