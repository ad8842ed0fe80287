#include "game/socket_lights.h"

#include "game/orb_cues.h"
#include "levels/scene_helpers.h"

#include <SFML/Graphics/RenderStates.hpp>

#include <algorithm>
#include <cmath>

namespace {

constexpr float pi = 3.14159265f;
constexpr int bandSegments = 72;
// Each segment of a band is two quads (inner edge to peak, peak to outer edge) of two triangles.
constexpr int bandVertices = bandSegments * 12;
constexpr int discRimPoints = 28;
// How long a landed orb takes to settle from its splash size into its setting.
constexpr float settlePopSeconds = 0.3f;

const sf::Color settingMetal(214, 190, 128);
const sf::Color settingShade(120, 96, 60);
const sf::Color hollowDeep(14, 10, 26);
const sf::Color hollowEdge(44, 34, 62);
const sf::Color rippleColour(255, 244, 214);
const sf::Color haloColour(255, 222, 150);

sf::Color withAlpha(sf::Color colour, float alpha)
{
    colour.a = static_cast<sf::Uint8>(255.f * std::clamp(alpha, 0.f, 1.f));
    return colour;
}

// A soft ring round `centre`: clear at `inner` and `outer`, `colour` at `peak` between them.
void shapeBand(sf::VertexArray& band, sf::Vector2f centre, float inner, float peak, float outer, sf::Color colour)
{
    sf::Color clear = colour;
    clear.a = 0;
    const float radii[3] = {inner, peak, outer};
    const sf::Color colours[3] = {clear, colour, clear};
    std::size_t v = 0;
    for (int s = 0; s < bandSegments; ++s) {
        const float a0 = 2.f * pi * static_cast<float>(s) / bandSegments;
        const float a1 = 2.f * pi * static_cast<float>(s + 1) / bandSegments;
        const sf::Vector2f d0(std::cos(a0), std::sin(a0));
        const sf::Vector2f d1(std::cos(a1), std::sin(a1));
        for (int part = 0; part < 2; ++part) {
            const sf::Vertex in0(centre + radii[part] * d0, colours[part]);
            const sf::Vertex in1(centre + radii[part] * d1, colours[part]);
            const sf::Vertex out0(centre + radii[part + 1] * d0, colours[part + 1]);
            const sf::Vertex out1(centre + radii[part + 1] * d1, colours[part + 1]);
            band[v++] = in0;
            band[v++] = out0;
            band[v++] = out1;
            band[v++] = in0;
            band[v++] = out1;
            band[v++] = in1;
        }
    }
}

// A disc round (0, 0), `middle` at its centre shading to `edge` at `radius`.
void shapeDisc(sf::VertexArray& disc, float radius, sf::Color middle, sf::Color edge)
{
    disc[0] = sf::Vertex({0.f, 0.f}, middle);
    for (int i = 0; i <= discRimPoints; ++i) {
        const float angle = 2.f * pi * static_cast<float>(i) / discRimPoints;
        disc[static_cast<std::size_t>(i) + 1] = sf::Vertex(radius * sf::Vector2f(std::cos(angle), std::sin(angle)), edge);
    }
}

} // namespace

sf::Vector2f settingPlace(sf::Vector2f socketMiddle, int index, int count)
{
    const float angle = -pi / 2.f + 2.f * pi * static_cast<float>(index) / static_cast<float>(std::max(count, 1));
    return socketMiddle + settingRingRadius * sf::Vector2f(std::cos(angle), std::sin(angle));
}

float sinceLanding(const Orb& orb)
{
    return orb.t > 1.f ? (orb.t - 1.f) * gatheringPathSeconds : -1.f;
}

float landingRippleStrength(float age)
{
    if (age < 0.f || age >= landingRippleSeconds)
        return 0.f;
    return 1.f - age / landingRippleSeconds;
}

float landingRippleRadius(float age)
{
    const float left = 1.f - std::clamp(age / landingRippleSeconds, 0.f, 1.f);
    return rippleStartRadius + (rippleEndRadius - rippleStartRadius) * (1.f - left * left);
}

float homeHaloStrength(float age)
{
    if (age < 0.f)
        return 0.f;
    // Up in half a second with a swell that settles into a slow breath.
    const float rise = smootherStep(0.f, 0.5f, age);
    const float swell = 0.45f * std::exp(-age / 0.8f);
    const float breath = 0.6f + 0.08f * std::cos(2.f * pi * age / 2.6f);
    return std::min(rise * (breath + swell), 1.f);
}

SocketLights::SocketLights()
    : settingRim(sf::TriangleFan, discRimPoints + 2), settingHollow(sf::TriangleFan, discRimPoints + 2),
      haloBand(sf::Triangles, bandVertices), settingsJoin(sf::Triangles, bandVertices)
{
    // Built once at their full size: each frame only moves or recolours them.
    for (sf::VertexArray& ripple : ripples)
        ripple = sf::VertexArray(sf::Triangles, bandVertices);
}

void SocketLights::reset()
{
    shown = false;
    filled = 0;
    halo = 0.f;
}

void SocketLights::update(sf::Vector2f socketMiddle, sf::Vector2f globeCentre, float globeRadius,
                          const std::vector<Orb>& orbs, float gatheringAge)
{
    shown = true;
    socket = socketMiddle;
    settings = std::min(static_cast<int>(orbs.size()) - 1, socketSettingCapacity);
    fade = std::clamp(gatheringAge / settingsFadeInSeconds, 0.f, 1.f);
    shapeDisc(settingRim, settingSize / 2.f, withAlpha(settingMetal, fade), withAlpha(settingShade, fade));
    shapeDisc(settingHollow, settingSize / 2.f - 2.5f, withAlpha(hollowDeep, fade), withAlpha(hollowEdge, fade));

    // Settings fill in the order the orbs landed: the longest home takes the first.
    filled = 0;
    float lastLanding = 0.f;
    for (int i = 1; i <= settings; ++i) {
        const float age = sinceLanding(orbs[static_cast<std::size_t>(i)]);
        if (age < 0.f)
            continue;
        int rank = 0;
        for (int j = 1; j <= settings; ++j) {
            const float other = sinceLanding(orbs[static_cast<std::size_t>(j)]);
            rank += (other > age || (other == age && j < i)) ? 1 : 0;
        }
        orbInSetting[static_cast<std::size_t>(rank)] = i;
        landedAge[static_cast<std::size_t>(rank)] = age;
        lastLanding = filled == 0 ? age : std::min(lastLanding, age);
        ++filled;
    }
    for (int k = 0; k < filled; ++k) {
        const float age = landedAge[static_cast<std::size_t>(k)];
        const float radius = landingRippleRadius(age);
        shapeBand(ripples[static_cast<std::size_t>(k)], socket, radius - 7.f, radius, radius + 5.f,
                  withAlpha(rippleColour, 0.7f * landingRippleStrength(age)));
    }

    halo = settings > 0 && filled == settings ? homeHaloStrength(lastLanding) : 0.f;
    if (halo > 0.f) {
        shapeBand(haloBand, globeCentre, globeRadius - 10.f, globeRadius + 1.f, globeRadius + homeHaloReach,
                  withAlpha(haloColour, 0.75f * halo));
        // The settings joined into one lit ring.
        shapeBand(settingsJoin, socket, settingRingRadius - 4.f, settingRingRadius, settingRingRadius + 4.f,
                  withAlpha(haloColour, 0.9f * halo));
    }
}

void SocketLights::drawUnder(sf::RenderTarget& target) const
{
    if (!shown)
        return;
    if (halo > 0.f)
        target.draw(haloBand, sf::BlendAdd);
    for (int k = 0; k < filled; ++k) {
        if (landingRippleStrength(landedAge[static_cast<std::size_t>(k)]) > 0.f)
            target.draw(ripples[static_cast<std::size_t>(k)], sf::BlendAdd);
    }
}

void SocketLights::drawOver(sf::RenderTarget& target, const std::vector<Orb>& orbs) const
{
    if (!shown || settings <= 0)
        return;
    if (halo > 0.f)
        target.draw(settingsJoin, sf::BlendAdd);
    for (int k = 0; k < settings; ++k) {
        const sf::Vector2f place = settingPlace(socket, k, settings);
        sf::RenderStates at;
        at.transform.translate(place);
        target.draw(settingRim, at);
        target.draw(settingHollow, at);
        if (k >= filled)
            continue;
        const std::size_t slot = static_cast<std::size_t>(k);
        const PackSprite& sprite = orbs[static_cast<std::size_t>(orbInSetting[slot])].sprite;
        // It splashes in a little large and settles; a soft light of its own colour stays round it.
        const float settle = smootherStep(0.f, settlePopSeconds, landedAge[slot]);
        const float size = settingOrbSize * (1.8f - 0.8f * settle);
        // Kept within the setting's rim once settled, so it never spills onto the eye in the socket.
        drawSwellingGlow(target, sprite, place, size * (1.25f + 0.5f * (1.f - settle)), 0.4f + 0.4f * halo);
        drawSized(target, sprite, place, size);
    }
}
