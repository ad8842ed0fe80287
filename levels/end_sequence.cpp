#include "levels/end_sequence.h"

#include "levels/gaia_planet.h"
#include "levels/layout/gaia.h"
#include "levels/scene_kit.h"

#include <SFML/Graphics/RenderTarget.hpp>

#include <algorithm>
#include <cmath>

namespace {

constexpr float returnDone = 0.9999f;
// The glow: how far it reaches from the eye's middle, how long it takes to come up, its slow breath.
constexpr float glowRadius = 72.f;
constexpr int glowRimPoints = 48;
constexpr float glowRiseSeconds = 1.2f;
constexpr float glowBreathSeconds = 2.4f;
constexpr float pi = 3.14159265f;
const sf::Color glowColour(255, 232, 160);

} // namespace

void EndSequence::load()
{
    eyeReturned = false;
    orbTaken = true;
    buildGaiaFace(eyes, holeSprite, planetSprite, orbSprite, true);
    homeSeconds = 0.f;
    // Built once: the frames only change its colours.
    glowFan = sf::VertexArray(sf::TriangleFan, glowRimPoints + 2);
}

void EndSequence::update(float seconds)
{
    if (eyeReturned)
        homeSeconds += seconds;
}

sf::Vector2f EndSequence::socketMiddle() const
{
    const sf::FloatRect box = holeSprite.getGlobalBounds();
    return {box.left + box.width / 2.f, box.top + box.height / 2.f};
}

float EndSequence::homeGlow() const
{
    if (!eyeReturned)
        return 0.f;
    const float rise = std::min(homeSeconds / glowRiseSeconds, 1.f);
    const float breath = 0.85f + 0.15f * std::cos(2.f * pi * homeSeconds / glowBreathSeconds);
    return rise * rise * (3.f - 2.f * rise) * breath;
}

void EndSequence::draw(sf::RenderTarget& target)
{
    drawGaiaFace(target, eyes, holeSprite, planetSprite, orbTaken);
    if (!eyeReturned)
        return;
    const float strength = homeGlow();
    if (strength > 0.f && glowFan.getVertexCount() > 0) {
        // Warm light on the face round the eye, under the eye itself.
        const sf::FloatRect box = returnedEye.getGlobalBounds();
        const sf::Vector2f middle(box.left + box.width / 2.f, box.top + box.height / 2.f);
        sf::Color core = glowColour;
        core.a = static_cast<sf::Uint8>(110.f * strength);
        sf::Color rim = glowColour;
        rim.a = 0;
        glowFan[0] = sf::Vertex(middle, core);
        for (int i = 0; i <= glowRimPoints; ++i) {
            const float angle = 2.f * pi * static_cast<float>(i) / static_cast<float>(glowRimPoints);
            glowFan[static_cast<std::size_t>(i) + 1] =
                sf::Vertex(middle + glowRadius * sf::Vector2f(std::cos(angle), std::sin(angle)), rim);
        }
        target.draw(glowFan, sf::BlendAdd);
    }
    target.draw(returnedEye);
}

bool EndSequence::isComplete()
{
    return returnProgress > returnDone;
}

void EndSequence::takeOrb()
{
    orbTaken = true;
}

PackSprite EndSequence::getOrbSprite()
{
    return orbSprite;
}

void EndSequence::returnEye(const PackSprite& eye, float /*x*/, float /*y*/)
{
    // The game's socket flight already ends at the socket, so the eye is simply seated there.
    returnedEye = eye;
    returnProgress = 0.f;
    returnedEye.setPosition(positionOf(layout::gaia::socket));
    eyeReturned = true;
}
