// The generator's PNG writer: what the game decodes must be the colour and alpha painted.
#include "kit/png_file.h"

#include <SFML/Graphics/Image.hpp>

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>

namespace {

struct Swatch {
    double r, g, b, a;
};

TEST(PngFile, DecodesToThePaintedStraightColourAndAlpha)
{
    // Opaque, half, faint and clear swatches of distinct channels: a swapped channel or a colour
    // left premultiplied shows up as a wrong value.
    const Swatch swatches[] = {
        {1.0, 0.5, 0.0, 1.0}, {0.2, 0.4, 0.8, 0.5}, {0.9, 0.1, 0.3, 0.1}, {0.6, 0.7, 0.2, 0.0},
    };
    const int count = static_cast<int>(std::size(swatches));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4 * count, 3);
    cairo_t* cr = cairo_create(surface);
    for (int i = 0; i < count; ++i) {
        cairo_set_source_rgba(cr, swatches[i].r, swatches[i].g, swatches[i].b, swatches[i].a);
        cairo_rectangle(cr, 4 * i, 0, 4, 3);
        cairo_fill(cr);
    }
    cairo_destroy(cr);

    const auto path = std::filesystem::temp_directory_path() / ("png_file_test_" + std::to_string(getpid()) + ".png");
    assetgen::writeFastPng(surface, path);
    cairo_surface_destroy(surface);
    sf::Image image;
    ASSERT_TRUE(image.loadFromFile(path.string()));
    std::filesystem::remove(path);
    ASSERT_EQ(image.getSize().x, 4u * count);
    ASSERT_EQ(image.getSize().y, 3u);

    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        const sf::Color pixel = image.getPixel(4u * i + 1, 1);
        const Swatch& s = swatches[i];
        EXPECT_NEAR(pixel.a, s.a * 255, 1);
        if (s.a == 0) {
            EXPECT_EQ(pixel, sf::Color::Transparent);
            continue;
        }
        // Premultiplied storage loses precision at low alpha; straight values stay within it.
        const double tolerance = 1 + 255.0 / (s.a * 255);
        EXPECT_NEAR(pixel.r, s.r * 255, tolerance);
        EXPECT_NEAR(pixel.g, s.g * 255, tolerance);
        EXPECT_NEAR(pixel.b, s.b * 255, tolerance);
    }
}

TEST(PngFile, AFolderThatCannotBeWrittenIsAnError)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 2, 2);
    EXPECT_THROW(assetgen::writeFastPng(surface, "/nonexistent-folder/picture.png"), std::runtime_error);
    cairo_surface_destroy(surface);
}

} // namespace
