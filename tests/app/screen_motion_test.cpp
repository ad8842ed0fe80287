// What moves on the shell's own screens: the splash coming up with its glint and star, the
// start button's pulse and hover, and the title fading out over the first planet.
#include "shell_rig.h"

#include "app/screens/playing_screen.h"
#include "app/screens/splash_screen.h"
#include "app/screens/title_screen.h"
#include "support/sfml_printers.h"

#include <algorithm>
#include <cmath>

namespace {

using ShellSplashMotion = ShellTest;
using ShellButtonPulse = ShellTest;
using ShellTitleFade = ShellTest;

int brightness(sf::Color c)
{
    return c.r + c.g + c.b;
}

sf::Vector2i pixelOf(sf::Vector2f point)
{
    return {static_cast<int>(std::lround(point.x)), static_cast<int>(std::lround(point.y))};
}

TEST_F(ShellSplashMotion, ThePictureComesUpOutOfBlackAndThenStaysAsItIs)
{
    reachSplash();
    // The eye's white, far from the ring's glint and the star.
    const sf::Color picture = texturePixel("team-splash.png", 400, 250);
    ASSERT_GT(brightness(picture), 300);
    float since = 0.f;
    const struct {
        float at;
        int lowest, highest; // shown brightness, in thousandths of the picture's
    } frames[] = {
        {0.f, 0, 20}, {0.25f, 50, 500}, {0.4f, 350, 650}, {0.6f, 800, 995}, {SplashScreen::fadeInSeconds, 1000, 1000},
        {3.f, 1000, 1000},
    };
    for (const auto& f : frames) {
        frameAfter(f.at - since);
        since = f.at;
        const int share = 1000 * brightness(shownPixel(400, 250)) / brightness(picture);
        EXPECT_GE(share, f.lowest) << "at " << f.at << " s";
        EXPECT_LE(share, f.highest) << "at " << f.at << " s";
    }
    EXPECT_EQ(shownPixel(400, 250), picture);
}

TEST_F(ShellSplashMotion, AGlintRunsRoundTheRingLightingOnlyWhereItIs)
{
    reachSplash();
    float since = 0.f;
    // A quarter lap apart, well after the fade: each spot is lit while the glint is on it.
    const float times[] = {1.f, 1.65f, 2.3f, 2.95f};
    for (const float at : times) {
        frameAfter(at - since);
        since = at;
        const sf::Vector2i here = pixelOf(SplashScreen::glintAt(at));
        const sf::Vector2i away = pixelOf(SplashScreen::glintAt(at + 1.3f)); // half a lap on
        const sf::Color pictureHere = texturePixel("team-splash.png", here.x, here.y);
        EXPECT_GT(brightness(shownPixel(here.x, here.y)), brightness(pictureHere) + 60) << "glint at " << at << " s";
        EXPECT_EQ(shownPixel(away.x, away.y), texturePixel("team-splash.png", away.x, away.y)) << "at " << at << " s";
    }
    // It travels: a different spot a quarter lap later.
    const sf::Vector2f a = SplashScreen::glintAt(1.f);
    const sf::Vector2f b = SplashScreen::glintAt(1.65f);
    EXPECT_GT(std::hypot(a.x - b.x, a.y - b.y), 100.f);
}

TEST_F(ShellSplashMotion, TheStarFlaresAndGoesOut)
{
    reachSplash();
    // Beside the painted star's core, along its upper arm.
    const sf::Vector2i arm(static_cast<int>(SplashScreen::starX), static_cast<int>(SplashScreen::starY) - 8);
    const sf::Color picture = texturePixel("team-splash.png", arm.x, arm.y);
    float since = 0.f;
    // Flare at the middle of each 1.7 s, out at its ends.
    const struct {
        float at;
        bool flaring;
    } frames[] = {{1.7f, false}, {2.55f, true}, {3.35f, false}, {3.4f, false}, {4.25f, true}};
    for (const auto& f : frames) {
        frameAfter(f.at - since);
        since = f.at;
        EXPECT_EQ(SplashScreen::twinkleAt(f.at) > 0.f, f.flaring) << "at " << f.at << " s";
        if (f.flaring)
            EXPECT_GT(brightness(shownPixel(arm.x, arm.y)), brightness(picture) + 60) << "at " << f.at << " s";
        else
            EXPECT_EQ(shownPixel(arm.x, arm.y), picture) << "at " << f.at << " s";
    }
}

TEST_F(ShellButtonPulse, ThePulseSwellsAndEbbsWithoutJumpsOnTheOldRhythm)
{
    reachTitle();
    float sinceStart = 1.01f + 5.01f + 1.f / 60.f;
    frameAfter(1.f / 60.f);
    float lowest = 1.f, highest = 0.f, last = shell->titleScreen().buttonGlow();
    for (int frame = 0; frame < 80; ++frame) {
        frameAfter(1.f / 60.f);
        sinceStart += 1.f / 60.f;
        const float glow = shell->titleScreen().buttonGlow();
        // A hard blink would jump the whole depth in one frame.
        EXPECT_LE(std::abs(glow - last), 0.04f) << "frame " << frame;
        EXPECT_NEAR(glow, TitleScreen::pulseAt(sinceStart), 1e-3f);
        lowest = std::min(lowest, glow);
        highest = std::max(highest, glow);
        last = glow;
    }
    EXPECT_LT(lowest, 0.02f);
    EXPECT_GT(highest, TitleScreen::pulseDepth - 0.02f);
    EXPECT_LE(highest, TitleScreen::pulseDepth);
    // Fullest in the middle of an even third of a second, emptiest in the middle of an odd one.
    EXPECT_FLOAT_EQ(TitleScreen::pulseAt(20.5f / 3.f), TitleScreen::pulseDepth);
    EXPECT_NEAR(TitleScreen::pulseAt(21.5f / 3.f), 0.f, 1e-5f);
}

TEST_F(ShellButtonPulse, UnderThePointerTheButtonLooksLikeNoMomentOfThePulse)
{
    reachTitle();
    // Inside the button, and just outside its top edge where the hover ring runs.
    const sf::Vector2i inside(300, 470);
    const sf::Vector2i rim(400, 442);
    // The pulse's two extremes, the pointer away.
    send(mouseMove(10, 10));
    const float sinceStart = 1.01f + 5.01f;
    const float fullest = 20.5f / 3.f, emptiest = 21.5f / 3.f;
    frameAfter(fullest - sinceStart);
    ASSERT_FLOAT_EQ(shell->titleScreen().buttonGlow(), TitleScreen::pulseDepth);
    const sf::Color fullInside = shownPixel(inside.x, inside.y), fullRim = shownPixel(rim.x, rim.y);
    frameAfter(emptiest - fullest);
    ASSERT_NEAR(shell->titleScreen().buttonGlow(), 0.f, 1e-4f);
    const sf::Color emptyInside = shownPixel(inside.x, inside.y), emptyRim = shownPixel(rim.x, rim.y);
    EXPECT_EQ(fullRim, emptyRim) << "the pulse stays inside the button";

    // The pointer on the button, at both extremes of the pulse.
    send(mouseMove(400, 470));
    for (const float step : {0.f, fullest - emptiest}) {
        frameAfter(step);
        EXPECT_TRUE(shell->titleScreen().buttonWasHovered());
        EXPECT_TRUE(shell->titleScreen().buttonWasLit());
        EXPECT_FLOAT_EQ(shell->titleScreen().buttonGlow(), 1.f);
        const sf::Color hoverInside = shownPixel(inside.x, inside.y);
        const sf::Color hoverRim = shownPixel(rim.x, rim.y);
        EXPECT_PRED2(nearColour, hoverInside, startButtonPixel(1.f, 31, 25));
        EXPECT_GT(colourGap(hoverInside, fullInside), 40);
        EXPECT_GT(colourGap(hoverInside, emptyInside), 40);
        EXPECT_GT(brightness(hoverRim), brightness(emptyRim) + 200) << "a bright ring round the button";
    }
    // Off the button again: the ring goes.
    send(mouseMove(400, 520));
    frameAfter(1.f / 60.f);
    EXPECT_FALSE(shell->titleScreen().buttonWasHovered());
    EXPECT_EQ(shownPixel(rim.x, rim.y), emptyRim);
}

TEST_F(ShellTitleFade, TheTitleFadesOutOverTheFirstPlanet)
{
    reachTitle();
    // In the title's first letter, over empty space in the game.
    const sf::Vector2i corner(125, 120);
    const sf::Color title = texturePixel("lumivor-bg.png", corner.x, corner.y);
    const sf::Color space = texturePixel("space-background.png", corner.x, corner.y);
    ASSERT_GT(std::abs(brightness(title) - brightness(space)), 30) << "pick a point where the two pictures differ";

    send(mousePress(400, 470));
    ASSERT_EQ(shell->state(), Playing);
    float since = 0.f;
    const struct {
        float at;
        int lowest, highest; // how far from the title towards the game, in hundredths
    } frames[] = {
        {0.f, 0, 5}, {0.1f, 5, 40}, {0.2f, 35, 65}, {0.3f, 60, 98}, {PlayingScreen::titleFadeSeconds, 100, 100},
        {1.f, 100, 100},
    };
    for (const auto& f : frames) {
        frameAfter(f.at - since);
        since = f.at;
        const sf::Color shown = shownPixel(corner.x, corner.y);
        // The way from the title's brightness to the game's.
        const int towardsGame = 100 * std::abs(brightness(shown) - brightness(title))
                                / std::max(1, std::abs(brightness(space) - brightness(title)));
        EXPECT_GE(towardsGame, f.lowest) << "at " << f.at << " s";
        EXPECT_LE(towardsGame, f.highest) << "at " << f.at << " s";
    }
    EXPECT_EQ(shownPixel(corner.x, corner.y), space);
}

} // namespace
