// The orb flying home trails a short bright streak and wears a dark and a bright ring, over the
// planet it leaves; none of it shows once the orb is home or before it sets off.
#include "game_rig.h"

#include "game/orbs_home.h"
#include "resources/assets.h"

#include <gtest/gtest.h>

namespace {

const sf::Image& sky()
{
    static const sf::Image image = getTexture("space-background.png")->copyToImage();
    return image;
}

bool whitish(sf::Color c)
{
    return c.r > 200 && c.g > 200 && c.b > 190;
}

// Near-white pixels that the sky does not have there: the trail and the bright ring (the row's
// glow, which has its own tests, is left out).
int trailPixels(const sf::Image& shown)
{
    const sf::FloatRect row = orbsHomeArea();
    int found = 0;
    for (unsigned y = 0; y < 600; ++y)
        for (unsigned x = 0; x < 800; ++x) {
            if (row.contains(static_cast<float>(x), static_cast<float>(y)))
                continue;
            const sf::Color c = shown.getPixel(x, y);
            found += whitish(c) && !whitish(sky().getPixel(x, y));
        }
    return found;
}

} // namespace

TEST(OrbTrail, AStreakAndRingsShowOnlyWhileAnOrbFliesAndLieOverThePlanet)
{
    GameRig rig;
    for (int level = 0; level <= 5; ++level) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(rig.reach(level, StatePlay));
        rig.planet(level).complete = false;
        rig.frame();
        EXPECT_EQ(trailPixels(rig.screen()), 0) << "nothing flies during play";
        rig.planet(level).complete = true;
        ASSERT_TRUE(rig.runUntil(StateOrb));
        // The first frames: the orb is still over its planet, and so are its rings, on top.
        rig.frame();
        const sf::Image setOff = rig.screen();
        EXPECT_GT(trailPixels(setOff), 60) << "rings round the orb as it sets off";
        int frames = 1;
        int fewest = trailPixels(setOff);
        while (rig.game().currentState() == StateOrb) {
            rig.frame();
            ++frames;
            // Over the first half of the flight, before it nears the eye and fades for the flash.
            if (rig.game().currentState() == StateOrb && frames % 6 == 0 && frames <= 30)
                fewest = std::min(fewest, trailPixels(rig.screen()));
        }
        EXPECT_GT(fewest, 60) << "a streak and rings all the way from the planet";
        // Home: the flight is over and so is its trail (the first orb is the eye, and the white
        // speech bubbles follow it).
        rig.frame();
        if (level > 0)
            EXPECT_EQ(trailPixels(rig.screen()), 0);
        else
            EXPECT_EQ(rig.game().currentState(), StateCutscene);
    }
}
