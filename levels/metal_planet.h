#pragma once

#include "common/game_clock.h"
#include "levels/layout/metal.h"
#include "levels/level.h"
#include "resources/pack_sprite.h"

#include <SFML/Audio/Sound.hpp>
#include <SFML/Graphics/Rect.hpp>

// A push switch of the machine and the display it drives.
struct MetalSwitch {
    PackSprite offSprite;
    PackSprite onSprite;
    bool ready = true;
    GameClock releaseClock;
    sf::IntRect hitRect;
    int symbol = 0;
    int targetSymbol = 0;
    PackSprite symbolSprites[layout::metal::symbolCount];
    PackSprite matchSprite; // only a picture: the display shows its target
};

// The metal planet: set both displays to their first symbol and the hatch lets the orb out.
class Level4 final : public Level {
public:
    void load() override;
    void unload() override {}
    void draw(sf::RenderTarget& target) override;
    void update(float seconds) override;
    [[nodiscard]] bool isComplete() override { return complete; }
    void onClick(int x, int y) override;
    void onMouseMove(int /*x*/, int /*y*/) override {}
    void takeOrb() override;
    [[nodiscard]] PackSprite getOrbSprite() override { return orbSprite; }
    // The switches ready to be pressed while the hatch is shut; ids: 0 left, 1 right.
    [[nodiscard]] HotspotList hotspots() const override;

    // Read-only views for tests and tools.
    [[nodiscard]] const MetalSwitch& getLeftSwitch() const { return leftSwitch; }
    [[nodiscard]] const MetalSwitch& getRightSwitch() const { return rightSwitch; }
    [[nodiscard]] bool isHatchOpen() const { return hatchOpen; }
    [[nodiscard]] bool isOrbTaken() const { return orbTaken; }
    [[nodiscard]] sf::SoundSource::Status humStatus() const { return ambientSound.getStatus(); }
    [[nodiscard]] const sf::Sound& hum() const { return ambientSound; }

private:
    [[nodiscard]] MetalSwitch& switchWithId(int id) { return id == 0 ? leftSwitch : rightSwitch; }

    PackSprite planetSprite;
    PackSprite orbSprite;
    bool orbTaken = false;
    bool complete = false;
    bool hatchOpen = false;
    PackSprite lightOffSprite;
    PackSprite lightOnSprite;
    PackSprite doorOpenSprite;
    PackSprite doorClosedSprite;
    GameClock hatchClock;
    sf::Vector2f riseFrom;
    sf::Vector2f riseTo;
    MetalSwitch leftSwitch;
    MetalSwitch rightSwitch;
    sf::Sound ambientSound;
};
