#include "levels/sprite_animation.h"

#include <cmath>

namespace {

// Beyond this many pending frames a step is reduced in one go, so a huge step cannot spin.
constexpr float manyFrames = 64.f;

// Drops whole frame times until at most one frame time is left.
void dropWholeFrames(float& elapsed, float frameTime)
{
    if (!(frameTime > 0.f)) {
        elapsed = 0.f;
        return;
    }
    if (elapsed > frameTime * manyFrames)
        elapsed = std::fmod(elapsed, frameTime);
    while (elapsed > frameTime)
        elapsed -= frameTime;
}

} // namespace

void SpriteAnimation::resetPicture(const PackPicture& picture)
{
    sprite = PackSprite(picture);
    frameTime = 1.f;
    currentFrame = 0;
    frameCount = 1;
    loop = true;
    rewindOnEnd = false;
    showFrame(0);
}

void SpriteAnimation::restart()
{
    elapsed = 0.f;
    finished = false;
    showFrame(0);
}

void SpriteAnimation::showFrame(int index)
{
    // An index outside the table would read past it; such a frame shows nothing.
    currentFrame = index;
    if (index < 0 || index >= maxFrames) {
        sprite.setTextureRect(sf::IntRect(0, 0, 0, 0));
        return;
    }
    sprite.setTextureRect(sf::IntRect(frames[index].left, frames[index].top, frameWidth, frameHeight));
}

void SpriteAnimation::update(float seconds)
{
    if (finished)
        return;
    elapsed += seconds;
    if (!(elapsed > frameTime))
        return;
    if (currentFrame < frameCount - 1) {
        dropWholeFrames(elapsed, frameTime);
        showFrame(currentFrame + 1);
    } else if (loop) {
        showFrame(0);
        dropWholeFrames(elapsed, frameTime);
    } else {
        finished = true;
        if (rewindOnEnd)
            showFrame(0);
    }
}
