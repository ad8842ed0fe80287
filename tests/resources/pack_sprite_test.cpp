// A pack sprite draws exactly as a plain sprite over the plain picture, and over the sharp copy
// at twice the rectangle once the sharp set is shown; its geometry never changes.

#include "asset_fixture.h"

#include "resources/assets.h"
#include "resources/pack_sprite.h"
#include "support/sfml_printers.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Every pixel its own colour, so a shifted or mis-scaled rectangle shows.
sf::Texture numberedTexture(unsigned width, unsigned height, sf::Uint8 blue)
{
    // Colour steps of 20 wrap past 255 but stay distinct: in a 16 pixel wide picture column 13
    // gives 260, stored as 4, which no other column has. The blue value tells the plain picture
    // from the sharp one.
    sf::Image image;
    image.create(width, height);
    for (unsigned y = 0; y < height; ++y)
        for (unsigned x = 0; x < width; ++x)
            image.setPixel(x, y, sf::Color(static_cast<sf::Uint8>(x * 20), static_cast<sf::Uint8>(y * 20), blue));
    sf::Texture texture;
    texture.loadFromImage(image);
    return texture;
}

// A `scale` times finer render of a 16 x 12 picture.
sf::Image render(int scale, const std::function<void(sf::RenderTarget&)>& draw)
{
    sf::RenderTexture target;
    target.create(16 * static_cast<unsigned>(scale), 12 * static_cast<unsigned>(scale));
    // The view stays 16 by 12 units whatever the target size. At scale 2 the target is 32 by 24
    // pixels and each unit covers 2 by 2 of them, so the same drawing code serves both scales.
    target.setView(sf::View(sf::FloatRect(0.f, 0.f, 16.f, 12.f)));
    target.clear(sf::Color::Black);
    draw(target);
    // The target's texture is up to date only after display, so the copy must come after it.
    target.display();
    return target.getTexture().copyToImage();
}

bool samePixels(const sf::Image& a, const sf::Image& b)
{
    // getPixel does not check its coordinates, so images of different size must be turned away
    // before the loops.
    if (a.getSize() != b.getSize())
        return false;
    for (unsigned y = 0; y < a.getSize().y; ++y)
        for (unsigned x = 0; x < a.getSize().x; ++x)
            if (a.getPixel(x, y) != b.getPixel(x, y))
                return false;
    return true;
}

class PackSpriteTest : public ::testing::Test {
protected:
    // The picture scale outlives the test, so it goes back to 1 for the next one.
    void TearDown() override { setPictureScale(1); }

    // Declared before the textures because members are initialised in order and textures need a GL
    // context.
    const bool glReady = useGlContext();
    sf::Texture plain = numberedTexture(8, 6, 0);
    sf::Texture sharp = numberedTexture(16, 12, 255);
    // Lies within the 8 by 6 picture, and doubled to (4, 2, 10, 8) it lies within the 16 by 12
    // copy.
    const sf::IntRect rect{2, 1, 5, 4};
    // The alpha below 255 darkens the picture over the black background, so a sprite that dropped
    // its colour would differ.
    const sf::Color tint{255, 255, 255, 200};

    // The two scale factors differ, so mixed-up axes show. The 5 by 4 rectangle becomes 7.5 by 4
    // units at (3, 2), fully inside the view.
    void place(sf::Transformable& sprite) const
    {
        sprite.setPosition(3.f, 2.f);
        sprite.setScale(1.5f, 1.f);
    }
    PackSprite packSprite() const
    {
        PackSprite sprite(PackPicture{&plain, &sharp});
        sprite.setTextureRect(rect);
        sprite.setColor(tint);
        place(sprite);
        return sprite;
    }
};

TEST_F(PackSpriteTest, WithThePlainSetShownItDrawsExactlyAsASpriteOverThePlainPicture)
{
    ASSERT_TRUE(glReady);
    sf::Sprite reference(plain, rect);
    reference.setColor(tint);
    place(reference);
    const PackSprite sprite = packSprite();
    // The finer target shows that its size does not bring in the sharp copy, which this sprite
    // also holds.
    for (int targetScale : {1, 2})
        EXPECT_TRUE(samePixels(render(targetScale, [&](sf::RenderTarget& t) { t.draw(sprite); }),
                               render(targetScale, [&](sf::RenderTarget& t) { t.draw(reference); })))
            << "target at " << targetScale << "x";
}

TEST_F(PackSpriteTest, WithTheSharpSetShownItDrawsTheCopyAtTwiceTheRectangleInTheSamePlace)
{
    ASSERT_TRUE(glReady);
    setPictureScale(sharpScale);
    sf::Sprite reference(sharp, sf::IntRect(rect.left * 2, rect.top * 2, rect.width * 2, rect.height * 2));
    reference.setColor(tint);
    place(reference);
    // scale multiplies the factors already set by place, so across it is 1.5 * 0.5 = 0.75. Ten
    // copy pixels then cover 7.5 units, the same as five plain pixels at 1.5.
    reference.scale(0.5f, 0.5f);
    const PackSprite sprite = packSprite();
    EXPECT_TRUE(samePixels(render(2, [&](sf::RenderTarget& t) { t.draw(sprite); }),
                           render(2, [&](sf::RenderTarget& t) { t.draw(reference); })));
    // Without a copy the plain picture stands in.
    PackSprite plainOnly(plain);
    plainOnly.setTextureRect(rect);
    place(plainOnly);
    sf::Sprite plainReference(plain, rect);
    place(plainReference);
    EXPECT_TRUE(samePixels(render(2, [&](sf::RenderTarget& t) { t.draw(plainOnly); }),
                           render(2, [&](sf::RenderTarget& t) { t.draw(plainReference); })));
}

TEST_F(PackSpriteTest, BoundsAndRectangleStayInPlainPicturePixelsWhicheverSetIsShown)
{
    sf::Sprite reference(plain, rect);
    place(reference);
    for (int scale : {1, sharpScale}) {
        setPictureScale(scale);
        // Made after the scale is set, so a sprite created while the sharp set is shown is covered
        // too. Its global bounds must stay (3, 2, 7.5, 4) and not double.
        const PackSprite sprite = packSprite();
        EXPECT_EQ(sprite.getTextureRect(), rect);
        EXPECT_EQ(sprite.getLocalBounds(), reference.getLocalBounds());
        EXPECT_EQ(sprite.getGlobalBounds(), reference.getGlobalBounds());
        EXPECT_EQ(sprite.getTexture(), &plain);
    }
}

TEST_F(PackSpriteTest, APictureWithoutAPlainTextureLeavesTheSpriteAsItWasAndItDrawsNothing)
{
    ASSERT_TRUE(glReady);
    PackSprite sprite;
    // The sharp copy alone is not enough: the rectangle is counted in plain pixels, and without a
    // plain texture the call changes nothing.
    sprite.setPicture(PackPicture{nullptr, &sharp}, true);
    EXPECT_EQ(sprite.getTexture(), nullptr);
    EXPECT_EQ(sprite.getTextureRect(), sf::IntRect());
    setPictureScale(sharpScale);
    const sf::Image drawn = render(2, [&](sf::RenderTarget& t) { t.draw(sprite); });
    // The empty drawing function leaves only the black background to compare with.
    EXPECT_TRUE(samePixels(drawn, render(2, [](sf::RenderTarget&) {})));
    // As a plain sprite does: a first picture on an empty sprite takes its whole size.
    sprite.setPicture(PackPicture{&plain, &sharp});
    // The whole size is that of the plain picture, 8 by 6, even though the sharp set is shown and
    // its copy is 16 by 12.
    EXPECT_EQ(sprite.getTextureRect(), sf::IntRect(0, 0, 8, 6));
}

} // namespace
