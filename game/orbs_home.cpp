/*
 * Draws a row of sockets with the collected orbs in them, and a pulse of light around the newest
 * one. The sockets' shape and place are set once at construction; the slots, overall fade and
 * pulse age come in with each draw call. Painting runs from back to front: sockets, glow, orbs,
 * then the spreading ring.
 */
#include "game/orbs_home.h"

#include "game/orb_cues.h"

#include <algorithm>

namespace {

constexpr float socketRadius = 13.f;
// A dim socket: a dark hollow with a faint violet rim, quieter than any star.
const sf::Color socketFill(14, 10, 34);
const sf::Color socketRim(170, 160, 230);
constexpr float socketFillAlpha = 150.f;
constexpr float socketRimAlpha = 110.f;

// Replaces the colour's own alpha. The clamp matters because converting a float outside 0..255 to
// a byte is undefined.
sf::Color faded(sf::Color colour, float alpha)
{
    colour.a = static_cast<sf::Uint8>(std::clamp(alpha, 0.f, 255.f));
    return colour;
}

} // namespace

sf::Vector2f orbsHomeSlotCentre(int slot)
{
    return {orbsHomeLeft + orbsHomeStep * static_cast<float>(slot), orbsHomeBottom};
}

// Reaches from the first to the last slot centre, widened on all sides by the pulse's reach, so a
// pulse at either end still fits.
sf::FloatRect orbsHomeArea()
{
    const sf::Vector2f first = orbsHomeSlotCentre(0);
    const sf::Vector2f last = orbsHomeSlotCentre(orbsHomeSlots - 1);
    return {first.x - orbsHomePulseReach, first.y - orbsHomePulseReach, last.x - first.x + 2.f * orbsHomePulseReach,
            2.f * orbsHomePulseReach};
}

float orbsHomePulseStrength(float age)
{
    if (age < 0.f || age >= orbsHomePulseSeconds)
        return 0.f;
    // Falls as a square: halfway through the pulse the strength is 0.25.
    const float left = 1.f - age / orbsHomePulseSeconds;
    return left * left;
}

OrbsHomeDisplay::OrbsHomeDisplay()
{
    for (int slot = 0; slot < orbsHomeSlots; ++slot) {
        sf::CircleShape& socket = sockets[static_cast<std::size_t>(slot)];
        socket.setRadius(socketRadius);
        // A circle's origin is by default the corner of its box; moving it to the middle lets the
        // slot centre serve as position.
        socket.setOrigin(socketRadius, socketRadius);
        socket.setPosition(orbsHomeSlotCentre(slot));
        socket.setOutlineThickness(1.5f);
    }
    pulseRing.setFillColor(sf::Color::Transparent);
    pulseRing.setOutlineThickness(2.f);
}

void OrbsHomeDisplay::draw(sf::RenderTarget& target, const std::array<OrbsHomeSlot, orbsHomeSlots>& slots,
                           float shown, int pulsing, float pulseAge)
{
    if (shown <= 0.f)
        return;
    for (sf::CircleShape& socket : sockets) {
        socket.setFillColor(faded(socketFill, socketFillAlpha * shown));
        socket.setOutlineColor(faded(socketRim, socketRimAlpha * shown));
        target.draw(socket);
    }
    // The range test has to come first, as it guards the array access. An empty slot gives no
    // pulse.
    const bool pulseShows = pulsing >= 0 && pulsing < orbsHomeSlots &&
                            slots[static_cast<std::size_t>(pulsing)].orb != nullptr;
    const float pulse = pulseShows ? orbsHomePulseStrength(pulseAge) * shown : 0.f;
    if (pulse > 0.f) {
        // The new orb's own light swells out of its socket and fades.
        const float grown = 1.f - pulse;
        // The glow starts at 1.3 times the orb's size and ends at 1.6 times as the pulse falls
        // from 1 to 0.
        drawSwellingGlow(target, *slots[static_cast<std::size_t>(pulsing)].orb, orbsHomeSlotCentre(pulsing),
                         orbsHomeOrbSize * (1.3f + 0.3f * grown), pulse);
    }
    for (int slot = 0; slot < orbsHomeSlots; ++slot) {
        const OrbsHomeSlot& home = slots[static_cast<std::size_t>(slot)];
        if (home.orb == nullptr || home.opacity <= 0.f)
            continue;
        // The newcomer sits a little larger while it glows.
        const float size = orbsHomeOrbSize * (slot == pulsing ? 1.f + 0.25f * pulse : 1.f);
        // Both fades multiply: an orb at opacity 0.5 in a display shown at 0.5 is drawn a quarter
        // solid.
        drawSized(target, *home.orb, orbsHomeSlotCentre(slot), size, home.opacity * shown);
    }
    if (pulse > 0.f) {
        // A bright ring spreading from the socket to the glow's edge.
        const float radius = socketRadius + (orbsHomePulseReach - 2.f - socketRadius) * (1.f - pulse);
        // The outline lies outside the radius and is 2 pixels thick, so stopping 2 short of the
        // reach keeps the ring inside orbsHomeArea. The origin must follow the radius each frame
        // to keep the ring centred.
        pulseRing.setRadius(radius);
        pulseRing.setOrigin(radius, radius);
        pulseRing.setPosition(orbsHomeSlotCentre(pulsing));
        pulseRing.setOutlineColor(faded(sf::Color(255, 250, 225), 230.f * pulse));
        target.draw(pulseRing);
    }
}
