#include "game/journey.h"

#include "levels/end_sequence.h"
#include "levels/layout/gaia.h"
#include "levels/scene_helpers.h"
#include "levels/scene_kit.h"

namespace {

// How far the planets first drift from their resting place.
constexpr float firstWobbleRange = 10.f;
// How long the end planet takes to straighten up from the transition's tilt.
constexpr float uprightSeconds = 0.5f;

} // namespace

Journey::Journey(std::vector<std::unique_ptr<Level>> planets, std::unique_ptr<EndSequence> endSequence)
    : levels(std::move(planets))
{
    endScene = endSequence.get();
    levels.push_back(std::move(endSequence));
    // One orb per playable planet; reserved so currentOrb never dangles and play never allocates.
    orbs.reserve(levels.size());
    eye.t = 0.f;
    eye.x = static_cast<float>(planetHomeX - 5);
    eye.y = static_cast<float>(planetHomeY + 256);
    eye.count = 0;
    eye.visible = false;
    setEyeHover(eye);
    planetWobble.count = 0;
    planetWobble.x = static_cast<float>(planetHomeX);
    planetWobble.y = static_cast<float>(planetHomeY);
    planetWobble.angle = 0.f;
    randomiseWobble(planetWobble, firstWobbleRange);
    previousWobble.count = 0;
    previousWobble.x = static_cast<float>(planetHomeX);
    previousWobble.y = static_cast<float>(planetHomeY);
    previousWobble.angle = 0.f;
}

Journey::~Journey() = default;

sf::Vector2f Journey::socketOnScreen() const
{
    // The end planet is drawn upright, so its socket is a plain offset from its corner.
    const sf::Vector2f socket = positionOf(layout::gaia::socket);
    return {planetWobble.x + socket.x, planetWobble.y + socket.y};
}

sf::Vector2f Journey::socketMiddleOnScreen() const
{
    return sf::Vector2f(planetWobble.x, planetWobble.y) + endScene->socketMiddle();
}

float Journey::planetTilt() const
{
    if (state == StateFinished)
        return 0.f;
    if (state != StateEnd)
        return planetWobble.angle;
    // Straighten up gently rather than snapping from the transition's tilt.
    const float eased = smootherStep(0.f, uprightSeconds, stateSeconds());
    return planetWobble.angle * (1.f - eased);
}
