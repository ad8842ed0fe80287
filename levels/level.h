#pragma once

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>

// A scene of the game: a planet puzzle, the cut scene or the end scene. The game
// drives it through these nine operations and draws it into a 512 x 512 target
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
    virtual void takeOrb() = 0;
    [[nodiscard]] virtual sf::Sprite getOrbSprite() = 0;

    Level() = default;
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;
};
