#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include <array>
#include <cstddef>

// Something a click would act on right now, in the scene's own pixels.
struct Hotspot {
    // The scene's own number for the thing (eye, mushroom, switch, gargoyle or fruit index).
    int id = 0;
    // Where a click acts on it, half-open like every click rectangle.
    sf::IntRect area;
    // Every point counts (the cut scene waits for a click anywhere).
    bool anywhere = false;

    [[nodiscard]] bool contains(sf::Vector2i point) const;
    [[nodiscard]] sf::Vector2f centre() const;
};

// What a scene can be clicked on now, in the order its click handling tries them. A fixed
// array, so asking every frame costs no allocation.
class HotspotList final {
public:
    static constexpr std::size_t capacity = 16;

    // Beyond the capacity a spot is dropped; the scenes hold at most twelve things.
    void add(int id, const sf::IntRect& area);
    void addAnywhere(int id);

    [[nodiscard]] std::size_t size() const { return count; }
    [[nodiscard]] bool empty() const { return count == 0; }
    [[nodiscard]] const Hotspot& operator[](std::size_t index) const { return items[index]; }
    [[nodiscard]] const Hotspot* begin() const { return items.data(); }
    [[nodiscard]] const Hotspot* end() const { return items.data() + count; }

    // The first spot under the point, or null.
    [[nodiscard]] const Hotspot* at(sf::Vector2i point) const;
    // The spot with this id, or null.
    [[nodiscard]] const Hotspot* find(int id) const;
    // A point of the spot that no other spot covers, as near its centre as there is one,
    // with a pixel to spare around it when it can; the centre if every point is shared.
    [[nodiscard]] sf::Vector2i aimPoint(std::size_t index) const;

private:
    [[nodiscard]] bool ownsAround(std::size_t index, sf::Vector2i point, int margin) const;

    std::array<Hotspot, capacity> items{};
    std::size_t count = 0;
};
