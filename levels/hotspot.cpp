/*
 * Keeps a fixed-size list of clickable areas and answers which one a point hits, and where to
 * click to hit a given one. Order counts in at(): the first area added that contains the point
 * wins. aimPoint() is stricter: through ownsAround() it looks for a point that no other area
 * covers, whatever the order.
 */
#include "levels/hotspot.h"

#include "levels/scene_helpers.h"

#include <algorithm>
#include <cstdlib>

namespace {

bool inside(const sf::IntRect& r, sf::Vector2i p)
{
    return rectContains(r, p.x, p.y);
}

} // namespace

bool Hotspot::contains(sf::Vector2i point) const
{
    return anywhere || inside(area, point);
}

sf::Vector2f Hotspot::centre() const
{
    return {static_cast<float>(area.left) + static_cast<float>(area.width) / 2.f,
            static_cast<float>(area.top) + static_cast<float>(area.height) / 2.f};
}

void HotspotList::add(int id, const sf::IntRect& area)
{
    // A full list drops the new spot without telling the caller.
    if (count == capacity)
        return;
    items[count++] = Hotspot{id, area, false};
}

void HotspotList::addAnywhere(int id)
{
    if (count == capacity)
        return;
    items[count++] = Hotspot{id, sf::IntRect(), true};
}

const Hotspot* HotspotList::at(sf::Vector2i point) const
{
    for (const Hotspot& spot : *this) {
        if (spot.contains(point))
            return &spot;
    }
    return nullptr;
}

const Hotspot* HotspotList::find(int id) const
{
    for (const Hotspot& spot : *this) {
        if (spot.id == id)
            return &spot;
    }
    return nullptr;
}

// True if every pixel of the square round the point lies in this area and in no other; margin 1
// tests 3 x 3 = 9 pixels.
bool HotspotList::ownsAround(std::size_t index, sf::Vector2i point, int margin) const
{
    for (int dy = -margin; dy <= margin; ++dy) {
        for (int dx = -margin; dx <= margin; ++dx) {
            const sf::Vector2i p(point.x + dx, point.y + dy);
            if (!inside(items[index].area, p))
                return false;
            for (std::size_t other = 0; other < count; ++other) {
                if (other != index && items[other].contains(p))
                    return false;
            }
        }
    }
    return true;
}

sf::Vector2i HotspotList::aimPoint(std::size_t index) const
{
    const sf::IntRect& r = items[index].area;
    const sf::Vector2i centre(r.left + r.width / 2, r.top + r.height / 2);
    if (items[index].anywhere)
        return centre;
    const int reach = std::max(r.width, r.height);
    // A pixel to spare first, so a click rounded by a pixel on the way still lands here.
    for (int margin = 1; margin >= 0; --margin) {
        if (ownsAround(index, centre, margin))
            return centre;
        // Square rings around the centre, each walked along its four sides.
        for (int ring = 1; ring <= reach; ++ring) {
            // Stopping one short of ring leaves each side's last corner to the next side: ring 1
            // tests 2 x 4 = 8 pixels, none twice.
            for (int step = -ring; step < ring; ++step) {
                const sf::Vector2i sides[] = {{centre.x + step, centre.y - ring},
                                              {centre.x + ring, centre.y + step},
                                              {centre.x - step, centre.y + ring},
                                              {centre.x - ring, centre.y - step}};
                for (const sf::Vector2i& p : sides) {
                    if (ownsAround(index, p, margin))
                        return p;
                }
            }
        }
    }
    // The search found no pixel that belongs to this area alone, so the centre has to do; at() may
    // return another spot there.
    return centre;
}
