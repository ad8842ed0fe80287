#pragma once

#include "levels/layout/placement.h"
#include "levels/sprite_animation.h"
#include "resources/pack_sprite.h"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

// How a frame animation plays: seconds per frame, and whether it starts over after the last.
struct AnimationTiming {
    float frameTime;
    bool loop;
};

// Planet-local float position of a layout point.
[[nodiscard]] inline sf::Vector2f positionOf(layout::Point at)
{
    return {static_cast<float>(at.x), static_cast<float>(at.y)};
}

// The one place where a scene's sprite meets its texture: a scene opens its sheet once per
// load and makes every sprite and frame animation it draws through it. Frames and positions
// are the plain picture's; the sprites draw from its sharp copy when the window shows that
// (PackSprite). A missing picture
// leaves the sprites blank (they draw nothing) and a missing frame gives an empty rectangle,
// so a broken pack never crashes a scene; the lookups report each miss on standard error.
class SceneSheet final {
public:
    explicit SceneSheet(const layout::Sheet& sheet);

    // The frame's rectangle on the sheet's picture (empty when the pack lacks it).
    [[nodiscard]] sf::IntRect frame(const char* name) const;

    // `sprite` shows `sheetRect` of the picture with its top-left corner at `position`.
    void makeSprite(PackSprite& sprite, const sf::IntRect& sheetRect, sf::Vector2f position) const;
    void makeSprite(PackSprite& sprite, const char* frameName, sf::Vector2f position = {}) const;
    void makeSprite(PackSprite& sprite, const char* frameName, layout::Point at) const;
    void makeSprite(PackSprite& sprite, const layout::Placed& placed) const;

    // `animation` plays the named frames in order at `at`, rewound to its first frame. Every
    // frame is cut at `size`, or without one at the size of the first frame.
    void makeAnimation(SpriteAnimation& animation, const char* const* frameNames, int frameCount,
                       AnimationTiming timing, layout::Point at) const;
    void makeAnimation(SpriteAnimation& animation, const char* const* frameNames, int frameCount,
                       AnimationTiming timing, layout::Point at, sf::Vector2i size) const;

private:
    layout::Sheet files;
    PackPicture picture;
};
