#include "game/hotspot_focus.h"

#include <cmath>
#include <limits>

namespace {

// Reading order: by centre y, then x, then id, so no two spots tie.
bool readsBefore(sf::Vector2f a, int aId, sf::Vector2f b, int bId)
{
    if (a.y != b.y)
        return a.y < b.y;
    if (a.x != b.x)
        return a.x < b.x;
    return aId < bId;
}

// A spot off the arrow's axis costs this much per pixel more than one straight ahead.
constexpr float sidewaysCost = 2.f;

} // namespace

void HotspotFocus::reset()
{
    focused = false;
    goneFor = 0.f;
}

void HotspotFocus::take(const Hotspot& spot)
{
    focused = true;
    focusedId = spot.id;
    lastCentre = spot.centre();
    goneFor = 0.f;
}

int HotspotFocus::indexIn(const HotspotList& spots) const
{
    if (!focused)
        return -1;
    for (std::size_t i = 0; i < spots.size(); ++i) {
        if (spots[i].id == focusedId)
            return static_cast<int>(i);
    }
    return -1;
}

void HotspotFocus::next(const HotspotList& spots, bool forward)
{
    // The nearest spot after the focus in reading order, and the first one to wrap round to.
    const Hotspot* after = nullptr;
    const Hotspot* wrap = nullptr;
    for (const Hotspot& spot : spots) {
        const sf::Vector2f at = spot.centre();
        auto before = [&](const Hotspot& other) {
            return forward ? readsBefore(at, spot.id, other.centre(), other.id)
                           : readsBefore(other.centre(), other.id, at, spot.id);
        };
        if (wrap == nullptr || before(*wrap))
            wrap = &spot;
        const bool beyond = !focused
                            || (forward ? readsBefore(lastCentre, focusedId, at, spot.id)
                                        : readsBefore(at, spot.id, lastCentre, focusedId));
        if (beyond && (after == nullptr || before(*after)))
            after = &spot;
    }
    if (after != nullptr)
        take(*after);
    else if (wrap != nullptr)
        take(*wrap);
}

void HotspotFocus::toward(const HotspotList& spots, Direction direction)
{
    if (!focused) {
        next(spots, true);
        return;
    }
    const sf::Vector2f way = unitStep(direction);
    const Hotspot* best = nullptr;
    float bestCost = std::numeric_limits<float>::max();
    for (const Hotspot& spot : spots) {
        if (spot.id == focusedId)
            continue;
        const sf::Vector2f offset = spot.centre() - lastCentre;
        const float ahead = offset.x * way.x + offset.y * way.y;
        const float sideways = std::fabs(offset.x * way.y - offset.y * way.x);
        if (!(ahead > 0.f))
            continue;
        const float cost = ahead + sidewaysCost * sideways;
        if (cost < bestCost) {
            bestCost = cost;
            best = &spot;
        }
    }
    if (best != nullptr)
        take(*best);
}

void HotspotFocus::follow(const HotspotList& spots, float seconds, bool wanted)
{
    if (!focused) {
        if (wanted)
            next(spots, true);
        return;
    }
    const int index = indexIn(spots);
    if (index >= 0) {
        take(spots[static_cast<std::size_t>(index)]);
        return;
    }
    goneFor += seconds;
    if (goneFor <= goneGrace || spots.empty())
        return;
    const Hotspot* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::max();
    for (const Hotspot& spot : spots) {
        const sf::Vector2f d = spot.centre() - lastCentre;
        const float distance = d.x * d.x + d.y * d.y;
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = &spot;
        }
    }
    take(*nearest);
}
