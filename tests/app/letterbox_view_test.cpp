/*
 * Checks how a 4:3 picture is fitted into windows of other shapes and how window points are mapped
 * back to it. The main tests draw textures whose colours encode their own coordinates, read the
 * result back, and compare what was really drawn at a pixel with what the mapping claims. The same
 * table of window sizes drives the fitting, the pixel by pixel and the tilted planet tests.
 */
#include "app/letterbox_view.h"
#include "game/planet_transform.h"
#include "support/sfml_printers.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace {

// Pictures whose every pixel spells its own coordinates, so a window pixel read back
// says exactly which picture pixel was drawn there. The tag tells two pictures apart.
sf::Color spell(unsigned x, unsigned y, sf::Uint8 tag)
{
    // Red and green hold the low eight bits of x and y, and blue holds two high bits of each
    // beneath the tag, which covers coordinates up to 1023. Pixel (799, 599) with tag 0x80 becomes
    // red 31, green 87 and blue 0x8B.
    return {static_cast<sf::Uint8>(x & 255u), static_cast<sf::Uint8>(y & 255u),
            static_cast<sf::Uint8>(tag | (x >> 8) | ((y >> 8) << 2)), 255};
}

std::optional<sf::Vector2i> read(sf::Color c, sf::Uint8 tag)
{
    // Black bars have no tag bits, so they come back empty, as does a pixel of the other texture.
    if ((c.b & 0xF0) != tag)
        return std::nullopt;
    return sf::Vector2i(c.r | ((c.b & 3) << 8), c.g | (((c.b >> 2) & 3) << 8));
}

// Tags stay in the upper four bits of blue, because the lower four carry coordinates.
constexpr sf::Uint8 pictureTag = 0x80;
constexpr sf::Uint8 planetTag = 0x40;

const sf::Texture& spelledTexture(unsigned width, unsigned height, sf::Uint8 tag)
{
    // Sprites only point at their texture, so these have to outlive the drawing. Smoothing stays
    // at SFML's default of off, since blended neighbours would spell wrong coordinates.
    static sf::Texture textures[2];
    sf::Texture& texture = textures[tag == pictureTag ? 0 : 1];
    // A new texture has width 0, so the first call fills it. Only the width is compared, which
    // relies on each tag being used with one size.
    if (texture.getSize().x != width) {
        sf::Image image;
        image.create(width, height);
        for (unsigned y = 0; y < height; ++y)
            for (unsigned x = 0; x < width; ++x)
                image.setPixel(x, y, spell(x, y, tag));
        texture.loadFromImage(image);
    }
    return texture;
}

// The window as the shell would draw it: black, then the picture through the letterbox view.
sf::Image drawnWindow(const LetterboxView& letterbox, const PlanetWobble* planet = nullptr)
{
    sf::RenderTexture window;
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(window.create(letterbox.windowSize().x, letterbox.windowSize().y));
    window.clear(sf::Color::Black);
    window.setView(letterbox.view());
    window.draw(sf::Sprite(spelledTexture(pictureWidth, pictureHeight, pictureTag)));
    if (planet) {
        sf::Sprite sprite(spelledTexture(planetSize, planetSize, planetTag));
        window.draw(sprite, planetTransform(planet->x, planet->y, planet->angle));
    }
    // Completes the drawing; the texture must not be read before this.
    window.display();
    return window.getTexture().copyToImage();
}

// Whether a window pixel's middle falls exactly on a picture pixel edge on this axis: there
// the rasteriser may draw either neighbour.
bool onEdge(int windowPixel, int areaStart, int areaLength, unsigned pictureLength)
{
    // The pixel's middle lies at (d + 0.5) * picture / area, with d counted from the area's start.
    // Doubling both sides keeps the test in whole numbers. With 800 shown on 600, d = 1 gives 3 *
    // 800 = 2400, a multiple of 1200, so the middle is exactly at 2.
    return ((2 * (windowPixel - areaStart) + 1) * static_cast<int>(pictureLength)) % (2 * areaLength) == 0;
}

bool agreeOnAxis(int drawn, int mapped, bool edge)
{
    // On an edge the mapping gives the higher pixel, so the only other allowed answer is one
    // lower.
    return drawn == mapped || (edge && drawn == mapped - 1);
}

bool onPicture(sf::Vector2i p)
{
    return p.x >= 0 && p.y >= 0 && p.x < static_cast<int>(pictureWidth) && p.y < static_cast<int>(pictureHeight);
}

struct WindowCase {
    sf::Vector2u size;
    sf::IntRect area;
};

// The tighter side sets the scale and the spare is split in half: 600 x 800 gives a height of 600
// * 3 / 4 = 450 and a top of 350 / 2 = 175. For 801 x 599 the width 798.67 rounds to 799, leaving
// 1 on the left.
const WindowCase windowCases[] = {
    {{800, 600}, {0, 0, 800, 600}},      // as it opens
    {{1200, 900}, {0, 0, 1200, 900}},    // larger, same shape
    {{1280, 600}, {240, 0, 800, 600}},   // wide: bars left and right
    {{600, 800}, {0, 175, 600, 450}},    // tall: bars above and below
    {{1920, 1080}, {240, 0, 1440, 1080}}, // fullscreen
    {{1366, 768}, {171, 0, 1024, 768}},  // odd spare width
    {{801, 599}, {1, 0, 799, 599}},      // a pixel off, rounded
};

} // namespace

TEST(LetterboxView, FitsTheFourByThreePictureCentredInEveryWindow)
{
    for (const WindowCase& c : windowCases) {
        const LetterboxView letterbox(c.size);
        EXPECT_EQ(letterbox.pictureArea(), c.area) << c.size.x << " x " << c.size.y;
        EXPECT_EQ(letterbox.view().getSize(), sf::Vector2f(800.f, 600.f));
    }
}

TEST(LetterboxView, EveryWindowPixelMapsToThePicturePixelDrawnThereAndBarsMapOffThePicture)
{
    for (const WindowCase& c : windowCases) {
        const LetterboxView letterbox(c.size);
        const sf::Image shown = drawnWindow(letterbox);
        int wrong = 0;
        for (unsigned y = 0; y < c.size.y; ++y) {
            for (unsigned x = 0; x < c.size.x; ++x) {
                const sf::Vector2i windowPixel(static_cast<int>(x), static_cast<int>(y));
                const sf::Vector2i mapped = letterbox.toPicture(windowPixel);
                const std::optional<sf::Vector2i> drawn = read(shown.getPixel(x, y), pictureTag);
                const sf::IntRect area = letterbox.pictureArea();
                const bool agrees =
                    drawn ? agreeOnAxis(drawn->x, mapped.x, onEdge(windowPixel.x, area.left, area.width, pictureWidth))
                                && agreeOnAxis(drawn->y, mapped.y, onEdge(windowPixel.y, area.top, area.height, pictureHeight))
                          : !onPicture(mapped);
                // Counts all mismatches but prints only the first three, so a broken mapping does
                // not flood the log.
                if (!agrees && ++wrong <= 3)
                    ADD_FAILURE() << c.size.x << " x " << c.size.y << " at " << x << ", " << y << ": mapped to "
                                  << mapped.x << ", " << mapped.y << ", drawn "
                                  << (drawn ? std::to_string(drawn->x) + ", " + std::to_string(drawn->y) : "bar");
            }
        }
        EXPECT_EQ(wrong, 0) << c.size.x << " x " << c.size.y;
    }
}

TEST(LetterboxView, AtTheOpeningSizeEveryPointIsItself)
{
    // The default size is 800 x 600. Points outside the picture must pass through unclamped, or a
    // click beside it would land on its border.
    const LetterboxView letterbox;
    const sf::Vector2i points[] = {{0, 0}, {799, 599}, {269, 445}, {530, 496}, {-100, -100}, {900, 700}};
    for (const sf::Vector2i p : points)
        EXPECT_EQ(letterbox.toPicture(p), p);
}

TEST(LetterboxView, APointOnATiltedPlanetLandsOnThePlanetPixelDrawnUnderIt)
{
    // Planet points near the middle and near the corners of a turned planet.
    const PlanetWobble planet = [] {
        PlanetWobble w;
        w.x = 250.f;
        w.y = 40.f;
        w.angle = 8.5f;
        return w;
    }();
    const sf::Vector2i planetPoints[] = {{256, 256}, {180, 330}, {20, 20}, {490, 480}};
    for (const WindowCase& c : windowCases) {
        const LetterboxView letterbox(c.size);
        const sf::Image shown = drawnWindow(letterbox, &planet);
        const sf::Transform drawn = planetTransform(planet.x, planet.y, planet.angle);
        for (const sf::Vector2i local : planetPoints) {
            // The window pixel under that planet point, found through the view as SFML draws it.
            const sf::Vector2f atPicture = drawn.transformPoint(static_cast<float>(local.x), static_cast<float>(local.y));
            const sf::IntRect area = letterbox.pictureArea();
            // Scales the picture point to the fitted area and adds the bar: in a 1280 x 600
            // window, picture x 250 is window x 490.
            const sf::Vector2i windowPixel(
                area.left + static_cast<int>(atPicture.x * static_cast<float>(area.width) / pictureWidth),
                area.top + static_cast<int>(atPicture.y * static_cast<float>(area.height) / pictureHeight));
            const std::optional<sf::Vector2i> underPointer =
                read(shown.getPixel(static_cast<unsigned>(windowPixel.x), static_cast<unsigned>(windowPixel.y)), planetTag);
            // Stops here when the pixel shows no planet, since the value is read below.
            ASSERT_TRUE(underPointer) << c.size.x << " x " << c.size.y << ": no planet at " << windowPixel.x << ", "
                                      << windowPixel.y;
            const sf::Vector2i clicked = toPlanetPixel(planet, letterbox.toPicture(windowPixel));
            // A window pixel covers up to a few planet pixels when the window is smaller than the picture.
            const int slack = c.area.width < static_cast<int>(pictureWidth) ? 2 : 1;
            EXPECT_LE(std::abs(clicked.x - underPointer->x), slack) << c.size.x << " x " << c.size.y;
            EXPECT_LE(std::abs(clicked.y - underPointer->y), slack) << c.size.x << " x " << c.size.y;
        }
    }
}

// With a bar of 240 on the left, x 250 becomes 10 and x 100 becomes -140, while the button is
// kept. The key event must come back untouched: SFML keeps event data in a union, so writing mouse
// coordinates there would overwrite the key code.
TEST(LetterboxView, OnlyMousePositionsAreMapped)
{
    const LetterboxView letterbox({1280, 600});
    sf::Event move{};
    move.type = sf::Event::MouseMoved;
    move.mouseMove = {250, 10};
    EXPECT_EQ(letterbox.toPicture(move).mouseMove.x, 10);
    sf::Event press{};
    press.type = sf::Event::MouseButtonReleased;
    press.mouseButton = {sf::Mouse::Right, 100, 20};
    const sf::Event released = letterbox.toPicture(press);
    EXPECT_EQ(released.mouseButton.x, -140);
    EXPECT_EQ(released.mouseButton.button, sf::Mouse::Right);
    sf::Event key{};
    key.type = sf::Event::KeyPressed;
    key.key.code = sf::Keyboard::S;
    EXPECT_EQ(letterbox.toPicture(key).key.code, sf::Keyboard::S);
}
