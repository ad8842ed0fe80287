#include "levels/cat_planet.h"

#include "levels/layout/cat.h"
#include "levels/scene_helpers.h"
#include "levels/scene_kit.h"
#include "common/pack_names.h"

#include <SFML/Graphics/RenderTarget.hpp>

#include <algorithm>
#include <cmath>

namespace {

namespace cat = layout::cat;

// A sitting rabbit notices the pointer from twice as far as it bolts, and leans up to this far away.
constexpr int waryDistanceSquared = 4 * 2000;
constexpr float waryLeanDegrees = 9.f;
constexpr AnimationTiming rabbitRunTiming{0.1f, true};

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

// The cues' colours: the warm cream and deep violet of the keys' pointer, and the orb's rose.
const sf::Color cueLight(255, 238, 170);
const sf::Color cueDark(24, 12, 48);
const sf::Color orbRose(255, 143, 214);
// The pointer's mark: four arrowheads round a dot, saying "move me" rather than "click".
constexpr float markDot = 3.5f;
constexpr float markReach = 10.f;
constexpr float markHead = 4.5f;
constexpr float markEdge = 1.5f;
// How far the orb's birth ring spreads, and for how long, once the mouth opens.
constexpr float birthRingSeconds = 0.6f;
// The reach ring shows round the pointer once a rabbit still on the field is this many reaches away.
constexpr float reachShownWithin = 2.5f;

constexpr const char* disappearSound = pack::softPlop;
constexpr const char* completeSound = pack::orbRelease;
constexpr int soundVolume = 100;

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

    const SceneSheet sheet(cat::sheet);
    sheet.makeSprite(planetSprite, cat::face);
    sheet.makeSprite(crownSprite, cat::crown);
    sheet.makeSprite(orbSprite, cat::orb);
    sheet.makeSprite(mouthOpenSprite, cat::mouthOpenFrame, cat::mouthAt);
    sheet.makeSprite(mouthClosedSprite, cat::mouthClosedFrame, cat::mouthAt);
    sheet.makeSprite(eyesOpenSprite, cat::eyesOpenFrame, cat::eyesAt);
    sheet.makeSprite(eyesClosedSprite, cat::eyesClosedFrame, cat::eyesAt);

    const sf::IntRect sitFrame = sheet.frame(cat::rabbitSitFrame);
    const sf::Vector2i rabbitSize(sitFrame.width, sitFrame.height);
    rabbits.clear();
    rabbits.reserve(cat::rabbitCount);
    for (const layout::Point& start : cat::rabbitStarts) {
        Rabbit& rabbit = rabbits.emplace_back();
        const sf::Vector2f corner = positionOf(start);
        rabbit.x = corner.x;
        rabbit.y = corner.y;
        rabbit.state = Idle;
        sheet.makeSprite(rabbit.idleSprite, sitFrame, corner);
        sheet.makeAnimation(rabbit.runAnimation, cat::rabbitRunFrames, cat::rabbitRunFrameCount, rabbitRunTiming,
                            start, rabbitSize);
        rabbit.target = {};
    }

    sheet.makeSprite(warySprite, cat::rabbitWaryFrame);
    sheet.makeSprite(homeEmptySprite, cat::homeEmptyFrame);
    sheet.makeSprite(homeFullSprite, cat::homeFullFrame);
    pointerSeen = false;

    rabbitHalfWidth = sitFrame.width / 2;
    rabbitHalfHeight = sitFrame.height / 2;
    roamRect = sf::IntRect(cat::roam.left, cat::roam.top, cat::roam.width, cat::roam.height);
    holeRect = sf::IntRect(cat::hole.left, cat::hole.top, cat::hole.width, cat::hole.height);
    shapeCues();
}

namespace {

// A dot and four arrowheads pointing out from (0, 0), grown by `grow` pixels all round.
void shapeMark(sf::VertexArray& mark, float grow, sf::Color colour)
{
    mark.clear();
    const auto add = [&](sf::Vector2f p) { mark.append(sf::Vertex(p, colour)); };
    constexpr int dotSides = 12;
    const float dot = markDot + grow;
    for (int i = 0; i < dotSides; ++i) {
        const float a0 = 6.2831853f * static_cast<float>(i) / dotSides;
        const float a1 = 6.2831853f * static_cast<float>(i + 1) / dotSides;
        add({0.f, 0.f});
        add({std::cos(a0) * dot, std::sin(a0) * dot});
        add({std::cos(a1) * dot, std::sin(a1) * dot});
    }
    const sf::Vector2f ways[] = {{1.f, 0.f}, {-1.f, 0.f}, {0.f, 1.f}, {0.f, -1.f}};
    for (const sf::Vector2f w : ways) {
        const sf::Vector2f side(-w.y, w.x);
        const float tip = markReach + grow * 1.6f;
        const float back = markReach - markHead - grow;
        const float half = markHead + grow;
        add(w * tip);
        add(w * back + side * half);
        add(w * back - side * half);
    }
}

} // namespace

void Level6::shapeCues()
{
    const float reach = fleeDistance();
    reachGlow.setRadius(reach);
    reachGlow.setOrigin(reach, reach);
    reachGlow.setPointCount(48);
    // A soft band just inside the reach, clear of the middle where the pointer's mark sits.
    reachGlow.setFillColor(sf::Color::Transparent);
    reachGlow.setOutlineThickness(-9.f);
    reachGlow.setOutlineColor(sf::Color(cueLight.r, cueLight.g, cueLight.b, 46));
    // The crisp line straddles the reach itself.
    reachRing.setRadius(reach - 1.f);
    reachRing.setOrigin(reach - 1.f, reach - 1.f);
    reachRing.setPointCount(48);
    reachRing.setFillColor(sf::Color::Transparent);
    reachRing.setOutlineThickness(2.f);
    reachRing.setOutlineColor(sf::Color(cueLight.r, cueLight.g, cueLight.b, 210));
    shapeMark(pointerMarkShadow, markEdge, cueDark);
    shapeMark(pointerMark, 0.f, cueLight);

    birthGlow.setPointCount(40);
    birthGlow.setOutlineThickness(0.f);
    birthRing.setPointCount(40);
    birthRing.setFillColor(sf::Color::Transparent);
}

float Level6::fleeDistance()
{
    return std::sqrt(static_cast<float>(scareDistanceSquared));
}

bool Level6::isPointerMarkShown() const
{
    if (!pointerSeen || mouthOpen || complete || goneCount == static_cast<int>(rabbits.size()))
        return false;
    const sf::IntRect field(cat::fence.left, cat::fence.top, cat::fence.width + 1, cat::fence.height + 1);
    return rectContains(field, pointerX, pointerY);
}

bool Level6::isReachShown() const
{
    if (!isPointerMarkShown())
        return false;
    const float shownWithin = reachShownWithin * fleeDistance();
    for (const Rabbit& rabbit : rabbits) {
        if (rabbit.state == Gone)
            continue;
        const float dx = rabbit.x + static_cast<float>(rabbitHalfWidth) - static_cast<float>(pointerX);
        const float dy = rabbit.y + static_cast<float>(rabbitHalfHeight) - static_cast<float>(pointerY);
        if (dx * dx + dy * dy < shownWithin * shownWithin)
            return true;
    }
    return false;
}

// The rule's reach round the pointer, and the pointer's own mark at its middle.
void Level6::drawReach(sf::RenderTarget& target)
{
    if (!isPointerMarkShown())
        return;
    const sf::Vector2f at(static_cast<float>(pointerX), static_cast<float>(pointerY));
    if (isReachShown()) {
        reachGlow.setPosition(at);
        reachRing.setPosition(at);
        target.draw(reachGlow);
        target.draw(reachRing);
    }
    sf::RenderStates placed;
    placed.transform.translate(at);
    target.draw(pointerMarkShadow, placed);
    target.draw(pointerMark, placed);
}

// Light gathers round the orb where it is born: a rose glow swelling to its flight, and one ring
// spreading from it as the mouth opens.
void Level6::drawOrbBirth(sf::RenderTarget& target)
{
    if (!isOrbBirthShown())
        return;
    const sf::FloatRect box = orbSprite.getGlobalBounds();
    const sf::Vector2f middle(box.left + box.width / 2.f, box.top + box.height / 2.f);
    const float age = mouthClock.getElapsedTime().asSeconds();
    const float grown = smootherStep(0.f, mouthDelay, age);
    const float glowRadius = box.width * (0.55f + 0.25f * grown);
    birthGlow.setRadius(glowRadius);
    birthGlow.setOrigin(glowRadius, glowRadius);
    birthGlow.setPosition(middle);
    birthGlow.setFillColor(sf::Color(orbRose.r, orbRose.g, orbRose.b, static_cast<sf::Uint8>(90 + 100 * grown)));
    target.draw(birthGlow, sf::BlendAdd);
    if (age < birthRingSeconds) {
        const float spread = age / birthRingSeconds;
        const float ringRadius = box.width * (0.5f + 0.5f * spread);
        birthRing.setRadius(ringRadius);
        birthRing.setOrigin(ringRadius, ringRadius);
        birthRing.setPosition(middle);
        birthRing.setOutlineThickness(3.f);
        birthRing.setOutlineColor(sf::Color(cueLight.r, cueLight.g, cueLight.b,
                                            static_cast<sf::Uint8>(230.f * (1.f - spread))));
        target.draw(birthRing, sf::BlendAdd);
    }
}

void Level6::draw(sf::RenderTarget& target)
{
    const bool awake = mouthOpen || complete;
    // The face has a hole where the mouth is, so the mouth goes underneath it.
    target.draw(awake ? mouthOpenSprite : mouthClosedSprite);
    target.draw(crownSprite);
    target.draw(planetSprite);
    target.draw(awake ? eyesOpenSprite : eyesClosedSprite);
    drawHomeMarks(target);
    for (Rabbit& rabbit : rabbits) {
        if (rabbit.state == Idle && isWary(rabbit) && warySprite.getTextureRect().width > 0) {
            drawWary(target, rabbit);
        } else if (rabbit.state == Idle) {
            rabbit.idleSprite.setPosition(rabbit.x, rabbit.y);
            target.draw(rabbit.idleSprite);
        } else if (rabbit.state == Running) {
            rabbit.runAnimation.sprite.setPosition(rabbit.x, rabbit.y);
            target.draw(rabbit.runAnimation.sprite);
        } else if (rabbit.fallSeconds < fallDuration) {
            drawFalling(target, rabbit);
        }
    }
    // Once the game has taken the orb it flies as the game's own sprite, not from the mouth.
    drawOrbBirth(target);
    if (mouthOpen && !orbTaken)
        target.draw(orbSprite);
    drawReach(target);
}

void Level6::update(float seconds)
{
    // Only the picture: a taken rabbit sinks out of sight while the rules carry on.
    for (Rabbit& rabbit : rabbits) {
        if (rabbit.state == Gone && rabbit.fallSeconds < fallDuration)
            rabbit.fallSeconds += seconds;
    }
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

bool Level6::isFalling(int index) const
{
    const Rabbit& rabbit = rabbits[static_cast<std::size_t>(index)];
    return rabbit.state == Gone && rabbit.fallSeconds < fallDuration;
}

// The sitting picture sinks below the line its feet stood on, which is inside the hole's opening.
void Level6::drawFalling(sf::RenderTarget& target, Rabbit& rabbit)
{
    PackSprite& sprite = rabbit.idleSprite;
    const sf::IntRect whole = sprite.getTextureRect();
    const float feet = static_cast<float>(cat::rabbitFeet.y);
    const int sunk = static_cast<int>(std::min(rabbit.fallSeconds / fallDuration, 1.f) * feet);
    sprite.setTextureRect({whole.left, whole.top, whole.width, static_cast<int>(feet) - sunk});
    sprite.setPosition(rabbit.x, rabbit.y + static_cast<float>(sunk));
    target.draw(sprite);
    sprite.setTextureRect(whole);
}

// One mark per rabbit in a column between the eyes, the top `goneCount` of them filled.
void Level6::drawHomeMarks(sf::RenderTarget& target)
{
    for (int i = 0; i < static_cast<int>(rabbits.size()); ++i) {
        PackSprite& mark = i < goneCount ? homeFullSprite : homeEmptySprite;
        mark.setPosition(static_cast<float>(cat::homeMarksAt.x),
                         static_cast<float>(cat::homeMarksAt.y + i * cat::homeMarkStep));
        target.draw(mark);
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
