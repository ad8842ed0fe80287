/*
 * Builds a light as a triangle fan whose centre has the full colour and whose rim is transparent,
 * so the fade between them comes from vertex interpolation.
 */
#include "app/screens/soft_light.h"

#include <SFML/Graphics/RenderTarget.hpp>

#include <cmath>
#include <cstddef>

namespace {

constexpr int roundRim = 40;
// A star's rim alternates a tip with a notch this far in.
constexpr float notchDepth = 0.18f;
constexpr float pi = 3.14159265f;

} // namespace

// The two extra vertices are the centre and a repeat of the first rim vertex that closes the ring:
// 4 points need 2 * 4 + 2 = 10, a round glow 42.
SoftLight::SoftLight(int points)
    : points_(points),
      fan_(sf::TriangleFan, static_cast<std::size_t>((points > 0 ? 2 * points : roundRim) + 2))
{
}

void SoftLight::place(sf::Vector2f centre, float reach, sf::Color colour)
{
    reach_ = reach;
    colour_ = colour;
    sf::Color rim = colour;
    rim.a = 0;
    fan_[0] = sf::Vertex(centre, colour);
    const std::size_t rimCount = fan_.getVertexCount() - 2;
    for (std::size_t i = 0; i <= rimCount; ++i) {
        // A star starts at a tip pointing straight up.
        const float angle = 2.f * pi * static_cast<float>(i) / static_cast<float>(rimCount) - pi / 2.f;
        // Odd rim vertices are the notches; the closing index is even, so it lands on a tip again.
        const float r = (points_ > 0 && i % 2 == 1) ? reach * notchDepth : reach;
        fan_[i + 1] = sf::Vertex(centre + r * sf::Vector2f(std::cos(angle), std::sin(angle)), rim);
    }
}

void SoftLight::draw(sf::RenderTarget& target, sf::RenderStates states) const
{
    if (!visible())
        return;
    states.blendMode = sf::BlendAdd;
    target.draw(fan_, states);
}
