#pragma once

#include "levels/gaia_eye.h"
#include "levels/level.h"
#include "resources/pack_sprite.h"

#include <SFML/Graphics/VertexArray.hpp>

#include <vector>

// The Gaia planet at the journey's end: eyes 1 and 2 open, eye 0's socket empty
// until the game hands the player's eye back.
class EndSequence final : public Level {
public:
    EndSequence() = default;

    void load() override;
    void draw(sf::RenderTarget& target) override;
    // Only the glow round the returned eye changes with time.
    void update(float seconds) override;
    [[nodiscard]] bool isComplete() override;
    void onClick(int /*x*/, int /*y*/) override {}
    void takeOrb() override;
    [[nodiscard]] PackSprite getOrbSprite() override;

    // The flying eye has arrived at planet-local (x, y); from now on it sits in its socket.
    void returnEye(const PackSprite& eye, float x, float y);

    [[nodiscard]] bool isEyeReturned() const { return eyeReturned; }
    [[nodiscard]] const PackSprite& getReturnedEye() const { return returnedEye; }
    [[nodiscard]] const std::vector<GaiaEye>& getEyes() const { return eyes; }
    // The middle of the eye's socket, planet-local.
    [[nodiscard]] sf::Vector2f socketMiddle() const;
    // How bright Gaia glows round its returned eye, 0 (none) to 1.
    [[nodiscard]] float homeGlow() const;

private:
    std::vector<GaiaEye> eyes;
    PackSprite holeSprite;
    PackSprite planetSprite;
    PackSprite orbSprite;
    bool orbTaken = false;
    bool eyeReturned = false;
    PackSprite returnedEye;
    float returnProgress = 0.f;
    // Seconds since the eye came home, and the soft light drawn round it.
    float homeSeconds = 0.f;
    sf::VertexArray glowFan;
};
