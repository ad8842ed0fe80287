#include "game/orb_cues.h"

#include "levels/scene_helpers.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr float pi = 3.14159265f;
// The gathering: how long the orbs take to leave the path for the circle and to settle.
constexpr float leaveUntil = 0.15f;
constexpr float settleFrom = 0.8f;
constexpr float shrinkFrom = 0.55f;

sf::Vector2f mix(sf::Vector2f a, sf::Vector2f b, float w)
{
    return a + (b - a) * w;
}

// An upright copy of `sprite` centred on `centre`, `size` pixels across at its widest; none for an empty one.
std::optional<PackSprite> sizedCopy(const PackSprite& sprite, sf::Vector2f centre, float size)
{
    const sf::FloatRect local = sprite.getLocalBounds();
    const float widest = std::max(local.width, local.height);
    if (widest <= 0.f || size <= 0.f)
        return std::nullopt;
    PackSprite copy = sprite;
    copy.setRotation(0.f);
    copy.setOrigin(local.left + local.width / 2.f, local.top + local.height / 2.f);
    copy.setScale(size / widest, size / widest);
    copy.setPosition(centre);
    return copy;
}

} // namespace

sf::Vector2f drawnCentre(const PackSprite& sprite)
{
    const sf::FloatRect box = sprite.getGlobalBounds();
    return {box.left + box.width / 2.f, box.top + box.height / 2.f};
}

float widestDrawn(const PackSprite& sprite)
{
    const sf::FloatRect box = sprite.getGlobalBounds();
    return std::max(box.width, box.height);
}

void drawSized(sf::RenderTarget& target, const PackSprite& sprite, sf::Vector2f centre, float size, float opacity)
{
    auto copy = sizedCopy(sprite, centre, size);
    if (!copy || opacity <= 0.f)
        return;
    if (opacity < 1.f) {
        sf::Color tint = copy->getColor();
        tint.a = static_cast<sf::Uint8>(static_cast<float>(tint.a) * opacity);
        copy->setColor(tint);
    }
    target.draw(*copy);
}

void drawSwellingGlow(sf::RenderTarget& target, const PackSprite& sprite, sf::Vector2f centre, float size,
                      float strength)
{
    auto copy = sizedCopy(sprite, centre, size);
    if (!copy || strength <= 0.f)
        return;
    copy->setColor(sf::Color(255, 255, 255, static_cast<sf::Uint8>(255.f * std::min(strength, 1.f))));
    target.draw(*copy, sf::BlendAdd);
}

float orbHomeFlashStrength(float age)
{
    if (age < 0.f || age >= orbHomeFlashSeconds)
        return 0.f;
    const float left = 1.f - age / orbHomeFlashSeconds;
    return left * left;
}

float orbHomeFlashSize(float age)
{
    // From half as wide again as the eye to three times its size as it fades.
    return 1.5f + 1.5f * std::clamp(age / orbHomeFlashSeconds, 0.f, 1.f);
}

sf::Vector2f ringPlace(sf::Vector2f centre, int index, int count, float turn, float radius)
{
    const float angle = 2.f * pi * (turn + static_cast<float>(index) / static_cast<float>(std::max(count, 1)));
    return centre + radius * sf::Vector2f(std::cos(angle), std::sin(angle));
}

sf::Vector2f gatheringPlace(const GatheringCircle& circle, sf::Vector2f rulePlace, float t)
{
    const sf::Vector2f toSocket = circle.socket - circle.centre;
    const float socketAngle = std::atan2(toSocket.y, toSocket.x);
    const float socketRadius = std::hypot(toSocket.x, toSocket.y);
    // One whole turn, ending at the socket's side of the globe; it starts on the same side, by the eye.
    const float angle = socketAngle + 2.f * pi * (t - 1.f);
    const float radius = circle.outerRadius + (socketRadius - circle.outerRadius) * smootherStep(shrinkFrom, 1.f, t);
    const sf::Vector2f onCircle = circle.centre + radius * sf::Vector2f(std::cos(angle), std::sin(angle));
    const sf::Vector2f left = mix(rulePlace, onCircle, smootherStep(0.f, leaveUntil, t));
    return mix(left, circle.socket, smootherStep(settleFrom, 1.f, t));
}

namespace {

// Warm white sparks with a plum edge, and the rings round the orb's body: bright on the dark sky
// and the dark edge on a glowing planet.
const sf::Color sparkColour(255, 248, 228, 235);
const sf::Color sparkEdge(48, 22, 66, 150);
const sf::Color ringDark(40, 18, 58, 210);
const sf::Color ringBright(255, 248, 228, 235);
// The orb's body as a share of its frame's widest side (the rest is its own soft halo).
constexpr float bodyShare = 0.38f;
// Within this distance of the eye the trail and rings are gone; from the farther one they are whole.
constexpr float goneNearEye = 130.f;
constexpr float wholeFromEye = 210.f;

float awayFrom(sf::Vector2f eye, sf::Vector2f point)
{
    return smootherStep(goneNearEye, wholeFromEye, std::hypot(point.x - eye.x, point.y - eye.y));
}

sf::Color scaledAlpha(sf::Color colour, float share)
{
    colour.a = static_cast<sf::Uint8>(static_cast<float>(colour.a) * std::clamp(share, 0.f, 1.f));
    return colour;
}

} // namespace

OrbTrail::OrbTrail()
{
    for (sf::CircleShape& spark : sparks)
        spark.setOutlineThickness(1.5f);
    darkRing.setFillColor(sf::Color::Transparent);
    darkRing.setOutlineColor(ringDark);
    darkRing.setOutlineThickness(2.5f);
    brightRing.setFillColor(sf::Color::Transparent);
    brightRing.setOutlineColor(ringBright);
    brightRing.setOutlineThickness(2.f);
}

void OrbTrail::add(sf::Vector2f middle)
{
    newest = (newest + 1) % orbTrailLength;
    trail[static_cast<std::size_t>(newest)] = middle;
    count = std::min(count + 1, orbTrailLength);
}

void OrbTrail::draw(sf::RenderTarget& target, const PackSprite& orb, sf::Vector2f eye)
{
    const float body = widestDrawn(orb) * bodyShare;
    // Oldest first, so the newer, larger sparks lie over them.
    for (int age = count - 1; age >= 0; --age) {
        const int index = (newest - age + orbTrailLength) % orbTrailLength;
        const sf::Vector2f at = trail[static_cast<std::size_t>(index)];
        const float fresh = 1.f - static_cast<float>(age) / static_cast<float>(orbTrailLength);
        const float strength = fresh * fresh * awayFrom(eye, at);
        if (strength <= 0.f)
            continue;
        const float radius = body * (0.25f + 0.6f * fresh);
        sf::CircleShape& spark = sparks[static_cast<std::size_t>(index)];
        spark.setRadius(radius);
        spark.setOrigin(radius, radius);
        spark.setPosition(at);
        spark.setFillColor(scaledAlpha(sparkColour, strength));
        spark.setOutlineColor(scaledAlpha(sparkEdge, strength));
        target.draw(spark);
    }
    target.draw(orb);
    const sf::Vector2f middle = drawnCentre(orb);
    const float rings = awayFrom(eye, middle);
    if (rings <= 0.f)
        return;
    const auto ring = [&](sf::CircleShape& shape, float radius, sf::Color colour) {
        shape.setRadius(radius);
        shape.setOrigin(radius, radius);
        shape.setPosition(middle);
        shape.setOutlineColor(scaledAlpha(colour, rings));
        target.draw(shape);
    };
    ring(darkRing, body + 1.f, ringDark);
    ring(brightRing, body + 3.5f, ringBright);
}
