#include "levels/cat_planet.h"

#include "levels/scene_helpers.h"
#include "resources/assets.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

constexpr const char* sheetImage = "cat_planet.png";
constexpr const char* sheetDescription = "cat_planet.json";

struct Placement {
    const char* frame;
    float x;
    float y;
};

constexpr Placement planetPlacement{"cat-planet.png", 4.f, 25.f};
constexpr Placement orbPlacement{"cat-orb.png", 216.f, 427.f};
constexpr Placement mouthOpenPlacement{"cat-mouth-open.png", 111.f, 355.f};
constexpr Placement mouthClosedPlacement{"cat-mouth-closed.png", 111.f, 355.f};
constexpr Placement eyesOpenPlacement{"cat-eyes-open.png", 112.f, 227.f};
constexpr Placement eyesClosedPlacement{"cat-eyes-closed.png", 112.f, 227.f};

struct RabbitStart {
    float x;
    float y;
};

constexpr RabbitStart rabbitStarts[] = {{100.f, 69.f}, {352.f, 89.f}, {220.f, 138.f}};

constexpr const char* rabbitSitFrame = "cat-rabbit02.png";
constexpr const char* rabbitWaryFrame = "cat-rabbit-wary.png";
// A sitting rabbit notices the pointer from twice as far as it bolts, and leans up to this far away.
constexpr int waryDistanceSquared = 4 * 2000;
constexpr float waryLeanDegrees = 9.f;
constexpr const char* rabbitHopFrames[] = {"cat-rabbit02.png", "cat-rabbit01.png"};
constexpr float rabbitHopFrameTime = 0.1f;

constexpr int holeLeft = 180, holeTop = 80, holeWidth = 76, holeHeight = 16;
constexpr int roamLeft = 64, roamTop = 24, roamWidth = 330, roamHeight = 154;

// A rabbit notices the pointer closer than sqrt(2000) px to its middle.
constexpr int scareDistanceSquared = 2000;
// The pointer must be this far off the middle on an axis to push the rabbit along it.
constexpr int pushDeadZone = 10;
constexpr float hopLength = 20.f;
constexpr float arrivalDistance = 6.f;
constexpr float speedLimit = 150.f;
constexpr float approachRate = 4.f;
constexpr float scareInterval = 0.1f;
constexpr float mouthDelay = 1.0f;

constexpr const char* disappearSound = "10-bunny-disappear.wav";
constexpr const char* completeSound = "02-planetorb-soulretract.wav";
constexpr int soundVolume = 100;

void place(sf::Sprite& sprite, const sf::Texture* texture, const Placement& placement)
{
    if (texture)
        sprite.setTexture(*texture);
    sprite.setTextureRect(getFrame(sheetDescription, placement.frame));
    sprite.setPosition(placement.x, placement.y);
}

// Pushes one coordinate of a target away from the pointer by a hop, never past the roam edges.
float pushed(float start, float offset, float low, float high)
{
    float value = start;
    if (offset > static_cast<float>(pushDeadZone))
        value += hopLength;
    else if (offset < -static_cast<float>(pushDeadZone))
        value -= hopLength;
    return std::clamp(value, low, high);
}

} // namespace

void Level6::load()
{
    orbTaken = false;
    complete = false;
    mouthOpen = false;
    goneCount = 0;

    const sf::Texture* texture = getTexture(sheetImage);
    place(planetSprite, texture, planetPlacement);
    place(orbSprite, texture, orbPlacement);
    place(mouthOpenSprite, texture, mouthOpenPlacement);
    place(mouthClosedSprite, texture, mouthClosedPlacement);
    place(eyesOpenSprite, texture, eyesOpenPlacement);
    place(eyesClosedSprite, texture, eyesClosedPlacement);

    const sf::IntRect sitFrame = getFrame(sheetDescription, rabbitSitFrame);
    rabbits.reserve(std::size(rabbitStarts));
    for (const RabbitStart& start : rabbitStarts) {
        Rabbit rabbit;
        rabbit.x = start.x;
        rabbit.y = start.y;
        rabbit.state = Idle;
        if (texture)
            rabbit.idleSprite.setTexture(*texture);
        rabbit.idleSprite.setTextureRect(sitFrame);
        if (texture)
            rabbit.runAnimation.resetTexture(*texture);
        rabbit.runAnimation.frameTime = rabbitHopFrameTime;
        rabbit.runAnimation.loop = true;
        rabbit.runAnimation.frameCount = static_cast<int>(std::size(rabbitHopFrames));
        for (int i = 0; i < rabbit.runAnimation.frameCount; ++i) {
            const sf::IntRect frame = getFrame(sheetDescription, rabbitHopFrames[i]);
            rabbit.runAnimation.frames[i] = {frame.left, frame.top};
        }
        rabbit.runAnimation.frameWidth = sitFrame.width;
        rabbit.runAnimation.frameHeight = sitFrame.height;
        rabbit.runAnimation.restart();
        rabbit.target = {};
        rabbits.push_back(rabbit);
    }

    if (texture)
        warySprite.setTexture(*texture);
    warySprite.setTextureRect(getFrame(sheetDescription, rabbitWaryFrame));
    pointerSeen = false;

    rabbitHalfWidth = sitFrame.width / 2;
    rabbitHalfHeight = sitFrame.height / 2;
    roamRect = sf::IntRect(roamLeft, roamTop, roamWidth, roamHeight);
    holeRect = sf::IntRect(holeLeft, holeTop, holeWidth, holeHeight);
}

void Level6::draw(sf::RenderTarget& target)
{
    const bool awake = mouthOpen || complete;
    // The face has a hole where the mouth is, so the mouth goes underneath it.
    target.draw(awake ? mouthOpenSprite : mouthClosedSprite);
    target.draw(planetSprite);
    target.draw(awake ? eyesOpenSprite : eyesClosedSprite);
    for (Rabbit& rabbit : rabbits) {
        if (rabbit.state == Idle && isWary(rabbit) && warySprite.getTextureRect().width > 0) {
            drawWary(target, rabbit);
        } else if (rabbit.state == Idle) {
            rabbit.idleSprite.setPosition(rabbit.x, rabbit.y);
            target.draw(rabbit.idleSprite);
        } else if (rabbit.state == Running) {
            rabbit.runAnimation.sprite.setPosition(rabbit.x, rabbit.y);
            target.draw(rabbit.runAnimation.sprite);
        }
    }
    // Once the game has taken the orb it flies as the game's own sprite, not from the mouth.
    if (mouthOpen && !orbTaken)
        target.draw(orbSprite);
}

void Level6::update(float seconds)
{
    if (complete)
        return;
    if (mouthOpen && mouthClock.getElapsedTime().asSeconds() > mouthDelay) {
        complete = true;
        mouthOpen = false;
        playSound(completeSound, soundVolume);
        return;
    }

    for (Rabbit& rabbit : rabbits) {
        if (rabbit.state != Running)
            continue;
        rabbit.runAnimation.update(seconds);
        const float vx = std::clamp(rabbit.target.x - rabbit.x, -speedLimit, speedLimit);
        const float vy = std::clamp(rabbit.target.y - rabbit.y, -speedLimit, speedLimit);
        rabbit.x += vx * approachRate * seconds;
        rabbit.y += vy * approachRate * seconds;

        if (rectContains(holeRect, static_cast<int>(rabbit.x), static_cast<int>(rabbit.y))) {
            rabbit.state = Gone;
            ++goneCount;
            if (goneCount == static_cast<int>(rabbits.size())) {
                // The cat wakes up silently; its own sound comes when the orb is ready.
                mouthOpen = true;
                mouthClock.restart();
                return;
            }
            playSound(disappearSound, soundVolume);
            continue;
        }
        if (std::fabs(rabbit.x - rabbit.target.x) < arrivalDistance
            && std::fabs(rabbit.y - rabbit.target.y) < arrivalDistance)
            rabbit.state = Idle;
    }
}

bool Level6::isWary(int index) const
{
    return isWary(rabbits[static_cast<std::size_t>(index)]);
}

bool Level6::isWary(const Rabbit& rabbit) const
{
    if (!pointerSeen || rabbit.state != Idle)
        return false;
    const float dx = rabbit.x + static_cast<float>(rabbitHalfWidth) - static_cast<float>(pointerX);
    const float dy = rabbit.y + static_cast<float>(rabbitHalfHeight) - static_cast<float>(pointerY);
    return dx * dx + dy * dy < static_cast<float>(waryDistanceSquared);
}

// The wary pose, turned about the rabbit's feet so it leans away from the pointer.
void Level6::drawWary(sf::RenderTarget& target, const Rabbit& rabbit)
{
    const sf::IntRect frame = warySprite.getTextureRect();
    const float footX = static_cast<float>(frame.width) / 2.f;
    const float footY = static_cast<float>(frame.height);
    const float dx = rabbit.x + static_cast<float>(rabbitHalfWidth) - static_cast<float>(pointerX);
    const float reach = std::sqrt(static_cast<float>(waryDistanceSquared));
    warySprite.setOrigin(footX, footY);
    warySprite.setPosition(rabbit.x + footX, rabbit.y + footY);
    warySprite.setRotation(std::clamp(dx / reach, -1.f, 1.f) * waryLeanDegrees);
    target.draw(warySprite);
}

void Level6::onMouseMove(int x, int y)
{
    // The pose follows the pointer every frame; only the bolting waits for the throttle.
    pointerX = x;
    pointerY = y;
    pointerSeen = true;
    if (scareClock.getElapsedTime().asSeconds() <= scareInterval)
        return;
    for (Rabbit& rabbit : rabbits) {
        if (rabbit.state == Idle)
            scare(rabbit, x, y);
    }
    scareClock.restart();
}

void Level6::scare(Rabbit& rabbit, int pointerX, int pointerY)
{
    const float middleX = rabbit.x + static_cast<float>(rabbitHalfWidth);
    const float middleY = rabbit.y + static_cast<float>(rabbitHalfHeight);
    const float dx = middleX - static_cast<float>(pointerX);
    const float dy = middleY - static_cast<float>(pointerY);
    if (dx * dx + dy * dy >= static_cast<float>(scareDistanceSquared))
        return;

    rabbit.state = Running;
    rabbit.runAnimation.restart();
    rabbit.target.x = pushed(rabbit.x, dx, static_cast<float>(roamRect.left),
                             static_cast<float>(roamRect.left + roamRect.width));
    rabbit.target.y = pushed(rabbit.y, dy, static_cast<float>(roamRect.top),
                             static_cast<float>(roamRect.top + roamRect.height));
}
