// The front-end screens are drawn at fixed places in an 800 x 600 window.
#include "generated_pack.h"

#include "support/sfml_printers.h"

#include <gtest/gtest.h>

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
