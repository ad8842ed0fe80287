#pragma once

#include "game/player_intent.h"
#include "levels/hotspot.h"

#include <SFML/System/Vector2.hpp>

// Which clickable thing of the current scene the keyboard or the pad has picked. It keeps
// the thing's id, so a list asked for afresh each frame still finds it; when the thing stops
// being clickable for longer than a switch stays pressed, the focus moves on to the next one in
// reading order, on every scene alike.
class HotspotFocus final {
public:
    // Seconds a focused thing may be gone before the focus moves on.
    static constexpr float goneGrace = 0.4f;

    // Forgets the focus (a new scene).
    void reset();
    // Tab order is reading order of the spots' centres: rows top to bottom, each left to right.
    void next(const HotspotList& spots, bool forward);
    // The nearest spot whose centre lies within 45 degrees of that way; when none does, the one
    // ahead least turned from it; the focus stays when nothing lies ahead.
    void toward(const HotspotList& spots, Direction direction);
    // Once a frame: follows the focused spot, or moves on once it has been gone too long.
    // With nothing focused and `wanted`, the first spot in reading order takes the focus.
    void follow(const HotspotList& spots, float seconds, bool wanted);

    // The focused spot's index in `spots`, or -1 when nothing is focused or it is gone.
    [[nodiscard]] int indexIn(const HotspotList& spots) const;
    [[nodiscard]] bool hasFocus() const { return focused; }
    [[nodiscard]] int id() const { return focusedId; }

private:
    // `row` is the spot's reading-order row.
    void take(const Hotspot& spot, float row);

    bool focused = false;
    int focusedId = 0;
    // Where the focused spot's centre was last seen, planet-local.
    sf::Vector2f lastCentre;
    // The reading-order row it was last seen in, so Tab goes on from a spot that has gone.
    float lastRow = 0.f;
    float goneFor = 0.f;
};
