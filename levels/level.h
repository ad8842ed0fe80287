#pragma once

#include "levels/hotspot.h"
#include "resources/pack_sprite.h"

#include <SFML/Graphics/RenderTarget.hpp>

// A scene of the game: a planet puzzle, the cut scene or the end scene. The game
// drives it through these operations and draws it into a 512 x 512 target
// in planet-local pixels.
class Level {
public:
    // The game owns its scenes through Level pointers, so deletion must dispatch.
    virtual ~Level() = default;

    virtual void load() = 0;
    virtual void unload() {}
    virtual void draw(sf::RenderTarget& target) = 0;
    virtual void update(float seconds) = 0;
    [[nodiscard]] virtual bool isComplete() = 0;
    virtual void onClick(int x, int y) = 0;
    virtual void onMouseMove(int /*x*/, int /*y*/) {}
    // Once a frame: the id of the spot the pointer or the keys' focus rests on, or -1 for none.
    // Only the picture may follow it; a click still goes through onClick.
    virtual void hover(int /*spotId*/) {}
    virtual void takeOrb() = 0;
    [[nodiscard]] virtual PackSprite getOrbSprite() = 0;
    // What a click would act on now; the scene's own click handling reads the same list.
    // None by default: a scene driven by the pointer alone, or one that waits for nothing.
    [[nodiscard]] virtual HotspotList hotspots() const { return {}; }

    Level() = default;
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;
};
