#pragma once

#include "resources/pack_sprite.h"

#include <SFML/Graphics/Texture.hpp>

#include <cstdint>

// One animated sprite cut from a sprite-sheet texture; copied by value into scene elements.
struct SpriteAnimation {
    struct FrameOrigin {
        std::int32_t left = 0;
        std::int32_t top = 0;
    };
    static constexpr int maxFrames = 32;

    std::int32_t frameCount = 0;
    float frameTime = 0.f;
    FrameOrigin frames[maxFrames] = {};
    std::int32_t frameWidth = 0;
    std::int32_t frameHeight = 0;
    bool loop = false;
    bool rewindOnEnd = false;
    std::int32_t currentFrame = 0;
    float elapsed = 0.f;
    bool finished = false;
    PackSprite sprite;

    // A single looping frame: the whole picture, placed afresh; the frame table is kept.
    void resetPicture(const PackPicture& picture);
    void restart();
    void showFrame(int index);
    // Advances at most one frame per call; surplus time is dropped in whole frame times.
    void update(float seconds);
};
