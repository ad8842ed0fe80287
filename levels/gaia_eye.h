#pragma once

#include "levels/sprite_animation.h"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Sprite.hpp>

// One eye of the Gaia face: the idle picture, where it takes clicks, and its opening.
struct GaiaEye {
    sf::Sprite sprite;
    sf::IntRect hitRect;
    SpriteAnimation animation;
    bool opened = false;
};
