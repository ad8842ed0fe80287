#pragma once

#include "levels/level.h"
#include "resources/pack_sprite.h"


#include <array>
#include <cstdint>

// One speech bubble: a wobbling shape with its words standing still on top.
struct SpeechBubble {
    static constexpr int pathLength = 7;

    PackSprite background;
    PackSprite text;
    float x = 0.f;
    float y = 0.f;
    float pathX[pathLength] = {};
    float pathY[pathLength] = {};
    float progress = 0.f;
};

// The Gaia planet's words after its eye has left: five bubbles, one per mouse release.
// The bubbles are drawn straight into the window, in window pixels, over the planet.
class CutScene final : public Level {
public:
    static constexpr int bubbleCount = 5;

    CutScene() = default;

    void load() override;
    void draw(sf::RenderTarget& /*target*/) override {}
    void update(float seconds) override;
    [[nodiscard]] bool isComplete() override;
    // A click anywhere dismisses the bubble on show.
    void onClick(int x, int y) override;
    void takeOrb() override {}
    [[nodiscard]] PackSprite getOrbSprite() override { return PackSprite(); }
    // Anywhere, until every bubble is dismissed.
    [[nodiscard]] HotspotList hotspots() const override;

    // Dismisses the bubble on show; after the fifth the scene is done.
    void nextBubble();
    // The bubble on show, into the window; nothing once every bubble is dismissed.
    void drawBubble(sf::RenderTarget& window);

    [[nodiscard]] int getCurrentBubble() const { return currentBubble; }
    [[nodiscard]] const SpeechBubble& getBubble(int index) const { return bubbles[static_cast<std::size_t>(index)]; }

private:
    std::array<SpeechBubble, bubbleCount> bubbles;
    PackSprite clickCue; // "click to go on", under the words of every bubble
    std::int32_t currentBubble = 0;
    bool bubblesDone = false;
};
