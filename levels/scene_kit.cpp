/*
 * Turns frame names and layout positions into ready sprites and animations for the scenes. The
 * constructor looks up the sheet's picture once, and the shorter overloads resolve a frame or
 * position and pass it on to the fullest one.
 */
#include "levels/scene_kit.h"

#include "resources/assets.h"

#include <algorithm>

SceneSheet::SceneSheet(const layout::Sheet& sheet) : files(sheet), picture(getPicture(sheet.picture)) {}

sf::IntRect SceneSheet::frame(const char* name) const
{
    return getFrame(files.frames, name);
}

void SceneSheet::makeSprite(PackSprite& sprite, const sf::IntRect& sheetRect, sf::Vector2f position) const
{
    sprite.setPicture(picture);
    sprite.setTextureRect(sheetRect);
    sprite.setPosition(position);
}

void SceneSheet::makeSprite(PackSprite& sprite, const char* frameName, sf::Vector2f position) const
{
    makeSprite(sprite, frame(frameName), position);
}

void SceneSheet::makeSprite(PackSprite& sprite, const char* frameName, layout::Point at) const
{
    makeSprite(sprite, frame(frameName), positionOf(at));
}

void SceneSheet::makeSprite(PackSprite& sprite, const layout::Placed& placed) const
{
    makeSprite(sprite, placed.frame, placed.at);
}

void SceneSheet::makeAnimation(SpriteAnimation& animation, const char* const* frameNames, int frameCount,
                               AnimationTiming timing, layout::Point at) const
{
    // An empty list has no first name to read, so the size falls back to zero by zero.
    const sf::IntRect first = frameCount > 0 ? frame(frameNames[0]) : sf::IntRect();
    makeAnimation(animation, frameNames, frameCount, timing, at, {first.width, first.height});
}

void SceneSheet::makeAnimation(SpriteAnimation& animation, const char* const* frameNames, int frameCount,
                               AnimationTiming timing, layout::Point at, sf::Vector2i size) const
{
    // Must come before the settings below, because resetPicture replaces the sprite and overwrites
    // the frame time, count and loop flags.
    if (picture.plain != nullptr)
        animation.resetPicture(picture);
    animation.sprite.setPosition(positionOf(at));
    animation.frameTime = timing.frameTime;
    animation.loop = timing.loop;
    animation.rewindOnEnd = false;
    // The strip holds a fixed number of frames; a longer list plays its beginning.
    animation.frameCount = std::clamp(frameCount, 0, SpriteAnimation::maxFrames);
    // Only corners are stored, since all frames share one size. A list of 40 names is clamped to
    // 32, and a negative count stores none.
    for (int i = 0; i < animation.frameCount; ++i) {
        const sf::IntRect rect = frame(frameNames[i]);
        animation.frames[i] = {rect.left, rect.top};
    }
    animation.frameWidth = size.x;
    animation.frameHeight = size.y;
    // Comes last because restart shows frame 0, which reads the corner and size set above.
    animation.restart();
}
