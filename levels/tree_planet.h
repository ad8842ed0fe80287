#pragma once

#include "levels/level.h"
#include "levels/tree_links.h"
#include "levels/sprite_animation.h"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Sprite.hpp>

#include <vector>

// One fruit of the tree planet; a click flips it and every fruit on its links.
struct Fruit {
    int x = 0;
    int y = 0;
    bool green = false;
    std::vector<int> links; // indices into the fruit list
    sf::IntRect hitRect;
};

// The tree planet: turn every fruit green and a new tree grows, bearing the orb.
class Level5 final : public Level {
public:
    void load() override;
    void unload() override {}
    void draw(sf::RenderTarget& target) override;
    void update(float seconds) override;
    [[nodiscard]] bool isComplete() override { return complete; }
    void onClick(int x, int y) override;
    void onMouseMove(int /*x*/, int /*y*/) override {}
    void takeOrb() override { orbTaken = true; }
    [[nodiscard]] sf::Sprite getOrbSprite() override { return orbSprite; }
    // Every fruit until the tree starts growing; ids are fruit indices.
    [[nodiscard]] HotspotList hotspots() const override;

    // Read-only views for the tests and tools.
    [[nodiscard]] const std::vector<Fruit>& getFruits() const { return fruits; }
    [[nodiscard]] bool isGrowing() const { return growing; }
    [[nodiscard]] const SpriteAnimation& getGrowthAnimation() const { return growthAnimation; }
    // How many petals the goal bud shows green now, or -1 when the bud is not drawn.
    [[nodiscard]] int shownGoal() const;

private:
    [[nodiscard]] bool allGreen() const;
    [[nodiscard]] int greenCount() const;

    sf::Sprite planetSprite;
    sf::Sprite orbSprite;
    bool orbTaken = false;
    bool complete = false;
    bool growing = false;
    sf::Sprite greenFruitSprite;
    sf::Sprite redFruitSprite;
    std::vector<Fruit> fruits;
    SpriteAnimation growthAnimation;
    sf::Sprite grownSprite;
    // The goal bud with 0..12 petals green, one picture per count.
    sf::Sprite goalSprites[treelinks::fruitCount + 1];
};
