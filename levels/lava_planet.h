#pragma once

#include "levels/layout/lava.h"
#include "levels/level.h"
#include "levels/sprite_animation.h"
#include "resources/pack_sprite.h"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

// One stone gargoyle of the lava planet: where it stands, what turns it, which way it looks.
struct Gargoyle {
    int x = 0;
    int y = 0;
    sf::IntRect hitRect;
    int facing = 0; // 0 back, 1 right, 2 front, 3 left
};

// The lava planet: turn the four gargoyles to their right facings so the lava fills the pool.
class Level3 final : public Level {
public:
    static constexpr int gargoyleCount = 4;
    // Which way each gargoyle must look: front, left, back, right.
    static constexpr const int (&correctFacing)[gargoyleCount] = layout::lava::correctFacing;

    void load() override;
    void unload() override {}
    void draw(sf::RenderTarget& target) override;
    void update(float seconds) override;
    [[nodiscard]] bool isComplete() override { return complete; }
    void onClick(int x, int y) override;
    void onMouseMove(int /*x*/, int /*y*/) override {}
    // The orb is never drawn here, so there is nothing to hide.
    void takeOrb() override {}
    [[nodiscard]] PackSprite getOrbSprite() override { return orbSprite; }
    // Every gargoyle until all four look the right way; ids are gargoyle indices.
    [[nodiscard]] HotspotList hotspots() const override;

    // Read-only views for the tests and tools.
    [[nodiscard]] const Gargoyle& getGargoyle(int index) const { return gargoyles[index]; }
    [[nodiscard]] int getCorrectCount() const { return correctCount; }
    [[nodiscard]] bool isAllCorrect() const { return allCorrect; }
    [[nodiscard]] const SpriteAnimation& getPoolAnimation() const { return poolAnimation; }
    [[nodiscard]] const SpriteAnimation& getLavaFlow(int index) const { return lavaFlows[index]; }
    [[nodiscard]] const SpriteAnimation& getCentreHeat() const { return centreHeat; }

private:
    void turn(int index);
    void drawDryChannels(sf::RenderTarget& target) const;

    PackSprite facingSprites[layout::lava::facingCount]; // one picture per facing, shared by all four
    SpriteAnimation lavaFlows[gargoyleCount];
    // Where each stream would run while its gargoyle looks away: its first frame, cooled dark.
    PackSprite dryChannels[gargoyleCount];
    float emberClock = 0.f;
    Gargoyle gargoyles[gargoyleCount];
    sf::Vector2i poolPosition;
    PackSprite poolSprites[layout::lava::poolLevelCount];
    SpriteAnimation poolAnimation;
    // Only a picture: the sign that the streamless gargoyle faces its way.
    SpriteAnimation centreHeat;
    PackSprite planetSprite;
    PackSprite orbSprite;
    int correctCount = 0;
    bool complete = false;
    bool allCorrect = false;
};
