/*
 * Draws a rectangle of a pack picture as a four-corner triangle strip. Corner positions come from
 * the plain rectangle and texture coordinates from the same rectangle scaled to the chosen copy,
 * so switching copies never moves or resizes the sprite.
 */
#include "resources/pack_sprite.h"

#include "resources/assets.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Graphics/Vertex.hpp>

#include <cstdlib>

void PackSprite::setPicture(const PackPicture& shown, bool resetRect)
{
    if (shown.plain == nullptr)
        return;
    // A rectangle set before the first picture is kept unless a reset is asked for.
    if (resetRect || (picture.plain == nullptr && rect == sf::IntRect()))
        rect = sf::IntRect(0, 0, static_cast<int>(shown.plain->getSize().x), static_cast<int>(shown.plain->getSize().y));
    picture = shown;
}

sf::FloatRect PackSprite::getLocalBounds() const
{
    // A negative width or height mirrors the picture, so the bounds take its absolute value.
    return {0.f, 0.f, static_cast<float>(std::abs(rect.width)), static_cast<float>(std::abs(rect.height))};
}

sf::FloatRect PackSprite::getGlobalBounds() const
{
    return getTransform().transformRect(getLocalBounds());
}

void PackSprite::draw(sf::RenderTarget& target, sf::RenderStates states) const
{
    if (picture.plain == nullptr)
        return;
    // The same corners and order as sf::Sprite, so the plain set draws exactly as a plain sprite.
    const bool sharp = picture.sharp != nullptr && pictureScale() == sharpScale;
    const float scale = sharp ? static_cast<float>(sharpScale) : 1.f;
    const sf::FloatRect bounds = getLocalBounds();
    // Sharp example: a rectangle at 10, 4 sized 20 by 8 samples 20 to 60 across and 8 to 24 down,
    // yet still covers 20 by 8.
    const float left = scale * static_cast<float>(rect.left);
    const float top = scale * static_cast<float>(rect.top);
    const float right = left + scale * static_cast<float>(rect.width);
    const float bottom = top + scale * static_cast<float>(rect.height);
    const sf::Vertex corners[4] = {
        {{0.f, 0.f}, tint, {left, top}},
        {{0.f, bounds.height}, tint, {left, bottom}},
        {{bounds.width, 0.f}, tint, {right, top}},
        {{bounds.width, bounds.height}, tint, {right, bottom}},
    };
    states.transform *= getTransform();
    states.texture = sharp ? picture.sharp : picture.plain;
    target.draw(corners, 4, sf::TriangleStrip, states);
}
