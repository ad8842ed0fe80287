#pragma once

#include "levels/level.h"
#include "levels/sprite_animation.h"
#include "resources/pack_sprite.h"

#include <SFML/Graphics/Rect.hpp>

#include <cstddef>
#include <cstdint>
#include <vector>

// One mushroom of the mushroom planet: idle picture, click area and its pop.
struct Mushroom {
    PackSprite sprite;
    sf::IntRect hitRect;
    SpriteAnimation animation;
    bool popping = false;
    bool popped = false;
};

// The mushroom planet: pop the twelve small mushrooms and the big one on top pops by itself.
class Level2 final : public Level {
public:
    void load() override;
    void unload() override {}
    void draw(sf::RenderTarget& target) override;
    void update(float seconds) override;
    [[nodiscard]] bool isComplete() override { return complete; }
    void onClick(int x, int y) override;
    void onMouseMove(int /*x*/, int /*y*/) override {}
    void takeOrb() override { orbTaken = true; }
    [[nodiscard]] PackSprite getOrbSprite() override { return orbSprite; }
    // The small mushrooms still standing; ids are mushroom indices (the top one is never listed).
    [[nodiscard]] HotspotList hotspots() const override;

    // Read-only views for tests and tools.
    [[nodiscard]] std::size_t mushroomCount() const { return mushrooms.size(); }
    [[nodiscard]] const Mushroom& mushroom(std::size_t index) const { return mushrooms[index]; }
    [[nodiscard]] int poppedMushrooms() const { return poppedCount; }
    [[nodiscard]] bool isOrbTaken() const { return orbTaken; }

private:
    // Entry 0 is the top mushroom, which only pops once the other twelve have.
    std::vector<Mushroom> mushrooms;
    PackSprite planetSprite;
    PackSprite orbSprite;
    bool orbTaken = false;
    std::int32_t poppedCount = 0;
    bool complete = false;
};
