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

void drawSized(sf::RenderTarget& target, const PackSprite& sprite, sf::Vector2f centre, float size)
{
    if (const auto copy = sizedCopy(sprite, centre, size))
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
