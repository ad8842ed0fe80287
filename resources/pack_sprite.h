#pragma once

// A sprite of a pack picture. Its position, size, frame rectangle and bounds are always in
// the plain (1x) picture's pixels; only the pixels behind it change: while the sharp set is
// shown (pictureScale() == sharpScale) it samples the picture's 2x copy at twice the
// rectangle, so the same sprite draws the same thing with twice the detail.

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Drawable.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Transformable.hpp>

namespace sf {
class Texture;
}

// A pack picture's two sets: the plain one, and its sharp copy when the pack has one that fits.
struct PackPicture {
    const sf::Texture* plain = nullptr;
    const sf::Texture* sharp = nullptr;
};

class PackSprite final : public sf::Drawable, public sf::Transformable {
public:
    PackSprite() = default;
    explicit PackSprite(const PackPicture& picture) { setPicture(picture, true); }
    // A picture that has no sharp copy (a render, a test's own texture).
    explicit PackSprite(const sf::Texture& texture) { setTexture(texture, true); }

    // As sf::Sprite::setTexture: the rectangle becomes the whole picture when asked, or when
    // the sprite had neither picture nor rectangle. A picture without a plain texture is ignored.
    void setPicture(const PackPicture& picture, bool resetRect = false);
    void setTexture(const sf::Texture& texture, bool resetRect = false) { setPicture({&texture, nullptr}, resetRect); }
    // In plain picture pixels.
    void setTextureRect(const sf::IntRect& rectangle) { rect = rectangle; }
    void setColor(const sf::Color& colour) { tint = colour; }

    // The plain texture (null until one is set).
    [[nodiscard]] const sf::Texture* getTexture() const { return picture.plain; }
    [[nodiscard]] const PackPicture& getPicture() const { return picture; }
    [[nodiscard]] const sf::IntRect& getTextureRect() const { return rect; }
    [[nodiscard]] const sf::Color& getColor() const { return tint; }
    [[nodiscard]] sf::FloatRect getLocalBounds() const;
    [[nodiscard]] sf::FloatRect getGlobalBounds() const;

private:
    void draw(sf::RenderTarget& target, sf::RenderStates states) const override;

    PackPicture picture;
    sf::IntRect rect;
    sf::Color tint = sf::Color::White;
};
