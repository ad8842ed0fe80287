#pragma once

#include "levels/gaia_eye.h"
#include "levels/level.h"
#include "resources/pack_sprite.h"


#include <vector>

// The Gaia face as both Gaia scenes build it: body, socket, the first eye as the orb,
// and the three eyes. With openIdle the eyes' idle pictures show their open frames.
void buildGaiaFace(std::vector<GaiaEye>& eyes, PackSprite& holeSprite, PackSprite& planetSprite,
                   PackSprite& orbSprite, bool openIdle);

// Body, then each eye: the socket for eye 0 once its orb is gone, the opening
// animation of an opened eye, or the idle picture with its debug outline.
void drawGaiaFace(sf::RenderTarget& target, const std::vector<GaiaEye>& eyes, const PackSprite& holeSprite,
                  const PackSprite& planetSprite, bool orbTaken);

// How strongly closed eye `eyeIndex` shimmers this long after the planet was loaded (0..1).
[[nodiscard]] float lidShimmer(float sinceLoad, int eyeIndex);

// The first planet: open the three closed eyes; the first eye leaves as the orb.
class Level1 final : public Level {
public:
    Level1() = default;

    void load() override;
    void draw(sf::RenderTarget& target) override;
    void update(float seconds) override;
    [[nodiscard]] bool isComplete() override;
    void onClick(int x, int y) override;
    void takeOrb() override;
    [[nodiscard]] PackSprite getOrbSprite() override;
    // The closed eyes, in the order a click tries them; ids are eye indices.
    [[nodiscard]] HotspotList hotspots() const override;

    [[nodiscard]] const std::vector<GaiaEye>& getEyes() const { return eyes; }

private:
    std::vector<GaiaEye> eyes;
    PackSprite holeSprite;
    PackSprite planetSprite;
    PackSprite orbSprite;
    bool orbTaken = false;
    // Only for the look of the closed lids.
    float sinceLoad = 0.f;
};
