#pragma once

#include "levels/level.h"
#include "levels/tree_links.h"
#include "levels/sprite_animation.h"
#include "resources/pack_sprite.h"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/VertexArray.hpp>

#include <array>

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
    // The fruit under the pointer or the focus: its vines to the fruits a click on it would flip
    // glow, and those fruits (itself too) are ringed, until the tree starts growing.
    void hover(int spotId) override;
    void takeOrb() override { orbTaken = true; }
    [[nodiscard]] PackSprite getOrbSprite() override { return orbSprite; }
    // Every fruit until the tree starts growing; ids are fruit indices.
    [[nodiscard]] HotspotList hotspots() const override;

    // Read-only views for the tests and tools.
    [[nodiscard]] const std::vector<Fruit>& getFruits() const { return fruits; }
    [[nodiscard]] bool isGrowing() const { return growing; }
    [[nodiscard]] const SpriteAnimation& getGrowthAnimation() const { return growthAnimation; }
    // How many petals the goal bud shows green now, or -1 when the bud is not drawn.
    [[nodiscard]] int shownGoal() const;
    // How far along the one-way link (0 at the fruit clicked, 1 at the fruit flipped) the glint
    // runs now, or -1 when it is not drawn.
    [[nodiscard]] float glintAlong() const;
    // The fruit whose links are lit now, or -1 when none is.
    [[nodiscard]] int litFruit() const;

private:
    [[nodiscard]] bool allGreen() const;
    [[nodiscard]] int greenCount() const;

    PackSprite planetSprite;
    PackSprite orbSprite;
    bool orbTaken = false;
    bool complete = false;
    bool growing = false;
    PackSprite greenFruitSprite;
    PackSprite redFruitSprite;
    std::vector<Fruit> fruits;
    SpriteAnimation growthAnimation;
    PackSprite grownSprite;
    // The goal bud with 0..12 petals green, one picture per count.
    PackSprite goalSprites[treelinks::fruitCount + 1];
    // The glint on the one-way link: the fruit clicked, the fruit it flips, the time it has run.
    PackSprite glintSprite;
    int glintFrom = -1;
    int glintTo = -1;
    int fruitWidth = 0;
    float glintSeconds = 0.f;
    // The hover cue, built once per fruit: a glow along each vine to a fruit its click flips
    // (drawn under the fruits), and a ring round each fruit it flips (drawn over them).
    void buildHoverCue(int fruitHeight);
    void drawHover(sf::RenderTarget& target, bool rings);
    std::array<sf::VertexArray, treelinks::fruitCount> hoverVines;
    std::array<sf::VertexArray, treelinks::fruitCount> hoverRings;
    int hovered = -1;
    float hoverSeconds = 0.f;
};
