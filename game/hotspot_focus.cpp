#include "game/hotspot_focus.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

// Where a spot comes in reading order: its row (the centre height of the row's first spot),
// then left to right, then by id, so no two spots tie.
struct ReadingPlace {
    float row = 0.f;
    float x = 0.f;
    int id = 0;
};

bool readsBefore(const ReadingPlace& a, const ReadingPlace& b)
{
    if (a.row != b.row)
        return a.row < b.row;
    if (a.x != b.x)
        return a.x < b.x;
    return a.id < b.id;
}

// Each spot's place in reading order. Rows run top to bottom: a spot whose centre lies less
// than half the row's first spot's height below that spot's centre reads in its row.
std::array<ReadingPlace, HotspotList::capacity> readingPlaces(const HotspotList& spots)
{
    std::array<std::size_t, HotspotList::capacity> byHeight{};
    for (std::size_t i = 0; i < spots.size(); ++i)
        byHeight[i] = i;
    std::sort(byHeight.begin(), byHeight.begin() + static_cast<std::ptrdiff_t>(spots.size()),
              [&](std::size_t a, std::size_t b) {
                  const float ay = spots[a].centre().y;
                  const float by = spots[b].centre().y;
                  return ay != by ? ay < by : spots[a].id < spots[b].id;
              });
    std::array<ReadingPlace, HotspotList::capacity> places{};
    float rowTop = 0.f;
    float rowReach = -1.f;
    for (std::size_t k = 0; k < spots.size(); ++k) {
        const Hotspot& spot = spots[byHeight[k]];
        const sf::Vector2f centre = spot.centre();
        if (k == 0 || centre.y - rowTop >= rowReach) {
            rowTop = centre.y;
            rowReach = static_cast<float>(spot.area.height) / 2.f;
        }
        places[byHeight[k]] = {rowTop, centre.x, spot.id};
    }
    return places;
}

// Within 45 degrees of an arrow's way, a spot off the axis costs this much per pixel more than
// one straight ahead.
constexpr float sidewaysCost = 2.f;

} // namespace

void HotspotFocus::reset()
{
    focused = false;
    goneFor = 0.f;
}

void HotspotFocus::take(const Hotspot& spot, float row)
{
    focused = true;
    focusedId = spot.id;
    lastCentre = spot.centre();
    lastRow = row;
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
    const auto places = readingPlaces(spots);
    // The focus's own place: where its spot reads now, or where it read when last seen.
    const int index = indexIn(spots);
    const ReadingPlace from = index >= 0 ? places[static_cast<std::size_t>(index)]
                                         : ReadingPlace{lastRow, lastCentre.x, focusedId};
    auto before = [forward](const ReadingPlace& a, const ReadingPlace& b) {
        return forward ? readsBefore(a, b) : readsBefore(b, a);
    };
    // The nearest spot after the focus in reading order, and the first one to wrap round to.
    std::size_t after = spots.size();
    std::size_t wrap = spots.size();
    for (std::size_t i = 0; i < spots.size(); ++i) {
        if (wrap == spots.size() || before(places[i], places[wrap]))
            wrap = i;
        const bool beyond = !focused || before(from, places[i]);
        if (beyond && (after == spots.size() || before(places[i], places[after])))
            after = i;
    }
    const std::size_t chosen = after != spots.size() ? after : wrap;
    if (chosen != spots.size())
        take(spots[chosen], places[chosen].row);
}

void HotspotFocus::toward(const HotspotList& spots, Direction direction)
{
    if (!focused) {
        next(spots, true);
        return;
    }
    const sf::Vector2f way = unitStep(direction);
    const Hotspot* best = nullptr;
    bool bestInCone = false;
    float bestCost = std::numeric_limits<float>::max();
    for (const Hotspot& spot : spots) {
        if (spot.id == focusedId)
            continue;
        const sf::Vector2f offset = spot.centre() - lastCentre;
        const float ahead = offset.x * way.x + offset.y * way.y;
        const float sideways = std::fabs(offset.x * way.y - offset.y * way.x);
        if (!(ahead > 0.f))
            continue;
        const bool inCone = sideways <= ahead;
        if (bestInCone && !inCone)
            continue;
        // Within the cone the nearest, straight ahead counting nearer; outside it the least turned.
        const float cost = inCone ? ahead + sidewaysCost * sideways : sideways / ahead;
        if ((inCone && !bestInCone) || cost < bestCost) {
            bestCost = cost;
            bestInCone = inCone;
            best = &spot;
        }
    }
    if (best != nullptr)
        take(*best, readingPlaces(spots)[static_cast<std::size_t>(best - spots.begin())].row);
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
        take(spots[static_cast<std::size_t>(index)], readingPlaces(spots)[static_cast<std::size_t>(index)].row);
        return;
    }
    goneFor += seconds;
    if (goneFor <= goneGrace || spots.empty())
        return;
    // Gone for good (clicked away, or done): on to the next thing in reading order, as Tab goes.
    next(spots, true);
}
