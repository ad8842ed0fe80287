#pragma once

#include "levels/layout/gaia.h"
#include "levels/sprite_animation.h"
#include "resources/pack_sprite.h"

#include <SFML/Graphics/Rect.hpp>

// One eye of the Gaia face: the idle picture, where it takes clicks, and its opening.
struct GaiaEye {
    PackSprite sprite;
    sf::IntRect hitRect;
    SpriteAnimation animation;
    bool opened = false;
    // The lids part way up, shown late in the opening's closed frame (empty: not in the sheet).
    sf::IntRect lidFrames[layout::gaia::lidSteps];
};

// The lid step an opened eye shows now, 0 to lidSteps - 1, or -1 for the opening's own frame.
[[nodiscard]] int lidStepShown(const GaiaEye& eye);
