// The front-end screens are drawn at fixed places in an 800 x 600 window.
#include "generated_pack.h"

#include "game/motion.h"
#include "levels/layout/gaia.h"
#include "screens/credits_layout.h"
#include "support/sfml_printers.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace packtest;

TEST(Screens, FullWindowPicturesAreWindowSizedAndOpaque)
{
    for (const char* name : {"team-splash.png", "lumivor-bg.png", "space-background.png"}) {
        const sf::Image image = readImage(packDir() / name);
        ASSERT_EQ(image.getSize(), sf::Vector2u(800, 600)) << name;
        EXPECT_EQ(opaquePixels(image, sf::IntRect(0, 0, 800, 600), 254), 800 * 600) << name << " has see-through pixels";
    }
}

TEST(Screens, StartButtonsFillTheClickAreaAndTheLitOneIsBrighter)
{
    const sf::Image plain = readImage(packDir() / "start.png");
    const sf::Image lit = readImage(packDir() / "start-over.png");
    ASSERT_EQ(plain.getSize(), sf::Vector2u(262, 52));
    ASSERT_EQ(lit.getSize(), sf::Vector2u(262, 52));
    const sf::IntRect all(0, 0, 262, 52);
    EXPECT_GT(opaquePixels(plain, all), 262 * 52 * 8 / 10);
    EXPECT_GT(opaquePixels(lit, all), 262 * 52 * 8 / 10);
    EXPECT_GT(meanLuma(lit, all), meanLuma(plain, all) + 60.0);
}

TEST(Screens, CreditsStayWhollyInViewWhereTheyStop)
{
    // They stop with the top-left corner at (260, 55).
    const sf::Image credits = readImage(packDir() / "credits.png");
    ASSERT_GT(credits.getSize().y, 0u);
    EXPECT_LE(260 + credits.getSize().x, 800u);
    EXPECT_LE(55 + credits.getSize().y, 600u);
    EXPECT_GE(credits.getSize().y, 300u) << "too little room for the roles and thanks";
}

namespace {

// Where the credits picture rests: its top-left corner in the window.
constexpr int creditsLeft = 260;
constexpr int creditsTop = 55;

// Lettering: bright and nearly opaque, unlike the dark veil behind it.
bool isLettering(sf::Color c)
{
    return c.a > 200 && 0.299 * c.r + 0.587 * c.g + 0.114 * c.b > 150.0;
}

// Gaia's face in the window: its three eyes on the end planet, with room for the planet's drift.
sf::IntRect gaiaFace()
{
    int left = 10000, top = 10000, right = -10000, bottom = -10000;
    for (const auto& eye : layout::gaia::eyes) {
        left = std::min(left, eye.at.x);
        top = std::min(top, eye.at.y);
        right = std::max(right, eye.at.x + 60);
        bottom = std::max(bottom, eye.at.y + 60);
    }
    const int drift = 20;
    return {planetHomeX + left - drift, planetHomeY + top - drift, right - left + 2 * drift,
            bottom - top + 2 * drift};
}

} // namespace

TEST(Screens, CreditsLetteringKeepsOffGaiasFaceAndFortyPixelsInsideTheWindowAtRest)
{
    const sf::Image credits = readImage(packDir() / "credits.png");
    ASSERT_GT(credits.getSize().x, 0u);
    const sf::IntRect face = gaiaFace();
    const sf::IntRect margins(40, 40, 800 - 80, 600 - 80);
    int lettering = 0;
    for (unsigned y = 0; y < credits.getSize().y; ++y)
        for (unsigned x = 0; x < credits.getSize().x; ++x) {
            if (!isLettering(credits.getPixel(x, y)))
                continue;
            ++lettering;
            const int wx = creditsLeft + static_cast<int>(x);
            const int wy = creditsTop + static_cast<int>(y);
            ASSERT_TRUE(margins.contains(wx, wy)) << "lettering at window (" << wx << ", " << wy << ")";
            ASSERT_FALSE(face.contains(wx, wy)) << "lettering over the face at (" << wx << ", " << wy << ")";
        }
    EXPECT_GT(lettering, 3000) << "the roles and names are there to read";
}

TEST(Screens, CreditsEndOnAFramedCardWithTwoLinesOfWords)
{
    const sf::Image credits = readImage(packDir() / "credits.png");
    ASSERT_GT(credits.getSize().x, 0u);
    const auto& card = assetgen::credits::card;
    // Lines of lettering inside the card's frame, counted as runs of rows that hold some.
    int lines = 0;
    bool inLine = false;
    for (int y = static_cast<int>(card.y) + 8; y < static_cast<int>(card.y + card.h) - 8; ++y) {
        int lit = 0;
        for (int x = static_cast<int>(card.x) + 30; x < static_cast<int>(card.x + card.w) - 30; ++x)
            lit += isLettering(credits.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y))) ? 1 : 0;
        if (lit > 2 && !inLine)
            ++lines;
        inLine = lit > 2;
    }
    EXPECT_EQ(lines, 2) << "thanks, then how to leave";
    // The card stands out from the veil: its frame is drawn in the accent colour.
    const sf::Color frame = credits.getPixel(static_cast<unsigned>(card.x + card.w / 2), static_cast<unsigned>(card.y + 1));
    EXPECT_GT(frame.a, 150);
    EXPECT_GT(frame.r, frame.b + 40) << "a warm frame round the card";
    // Nothing is written below the card: it is the last thing the rise shows.
    for (unsigned y = static_cast<unsigned>(card.y + card.h); y < credits.getSize().y; ++y)
        for (unsigned x = 0; x < credits.getSize().x; ++x)
            ASSERT_FALSE(isLettering(credits.getPixel(x, y))) << x << ", " << y;
}

TEST(Screens, CreditsVeilFadesInFromItsLeftSideAndBacksTheWordsFully)
{
    const sf::Image credits = readImage(packDir() / "credits.png");
    ASSERT_GT(credits.getSize().x, 0u);
    const auto& column = assetgen::credits::column;
    // Rows down the veil beside the words, clear of its rounded corners; left of the column
    // nothing is written, so the alpha there is the veil's own.
    for (int y = static_cast<int>(column.y); y < static_cast<int>(column.y + column.h); y += 10) {
        int steepest = 0, at = 0;
        for (int x = 1; x <= static_cast<int>(column.x); ++x) {
            const int rise = credits.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)).a -
                             credits.getPixel(static_cast<unsigned>(x - 1), static_cast<unsigned>(y)).a;
            if (rise > steepest)
                steepest = rise, at = x;
        }
        EXPECT_LE(steepest, 8) << "a hard edge at (" << at << ", " << y << ")";
        EXPECT_GE(credits.getPixel(static_cast<unsigned>(column.x), static_cast<unsigned>(y)).a, 128)
            << "the words start on a thin veil in row " << y;
    }
}
