/*
 * Checks what the game paints by comparing pixels of the shared test window with the state the
 * game reports. Each test uses a GameRig to bring the game to a chosen moment, copies the window
 * with screen(), and looks for the flat colours of the fakes at places worked out from the wobble
 * or flight data. A copy shows the last drawn frame, so the positions that go with it are read
 * before another step moves them.
 */
#include "game/planet_transform.h"
#include "game/socket_lights.h"
#include "game_rig.h"
#include "resources/assets.h"

#include <SFML/Graphics/RenderTexture.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The window as it looks with nothing but the background drawn.
sf::Image backgroundAlone()
{
    // This paints over the shared window, so a caller has to copy the game's own picture first, or
    // both pictures would show the bare background.
    sf::RenderWindow& window = testWindow();
    window.clear(sf::Color::Black);
    sf::Sprite background;
    if (const sf::Texture* texture = getTexture("space-background.png"))
        background.setTexture(*texture, true);
    window.draw(background);
    sf::Texture copy;
    copy.create(800, 600);
    copy.update(window);
    return copy.copyToImage();
}

// The point is truncated to a pixel, so (300.7, 255.9) reads pixel (300, 255). Places off the
// window answer false before getPixel is reached, since that call does no bounds check of its own.
bool colourAt(const sf::Image& image, sf::Vector2f point, sf::Color colour)
{
    const int x = static_cast<int>(point.x);
    const int y = static_cast<int>(point.y);
    if (x < 0 || y < 0 || x >= 800 || y >= 600)
        return false;
    return image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)) == colour;
}

sf::Vector2f planetCentre(const PlanetWobble& w)
{
    return planetTransform(w.x, w.y, w.angle).transformPoint(256.f, 256.f);
}

} // namespace

TEST(GameComposition, TheFirstFrameAfterTheStartClickShowsOnlyTheBackground)
{
    GameRig rig;
    rig.frame();
    ASSERT_EQ(rig.game().currentState(), StateLoad);
    const sf::Image first = rig.screen();
    const sf::Image expected = backgroundAlone();
    EXPECT_EQ(countPixels(first, planetColours[0]), 0);
    ASSERT_EQ(first.getSize(), expected.getSize());
    int differing = 0;
    for (unsigned y = 0; y < 600; ++y)
        for (unsigned x = 0; x < 800; ++x)
            differing += first.getPixel(x, y) != expected.getPixel(x, y);
    EXPECT_EQ(differing, 0);

    rig.frame();
    ASSERT_EQ(rig.game().currentState(), StatePlay);
    EXPECT_TRUE(colourAt(rig.screen(), planetCentre(rig.game().wobble()), planetColours[0]))
        << "the planet shows from the first frame of play";
}

TEST(GameComposition, ATransitionStartsWithTheOldPlanetInPlaceAndEndsWithTheNewOne)
{
    GameRig rig;
    ASSERT_TRUE(rig.reach(1, StateOrb));
    ASSERT_TRUE(rig.runUntil(StateLoad));
    // Between the orb's arrival and the next load the finished planet stays on screen.
    EXPECT_TRUE(colourAt(rig.screen(), planetCentre(rig.game().wobble()), planetColours[1]));

    rig.frame();
    ASSERT_EQ(rig.game().currentState(), StateTransition);
    const sf::Image first = rig.screen();
    EXPECT_EQ(countPixels(first, planetColours[2]), 0) << "the new planet starts off the window";
    EXPECT_TRUE(colourAt(first, planetCentre(rig.game().leavingWobble()), planetColours[1]))
        << "the old planet starts in its place";

    rig.step(sf::seconds(0.4f));
    const sf::Image sliding = rig.screen();
    EXPECT_GT(countPixels(sliding, planetColours[1]), 0);
    const PlanetWobble& leaving = rig.game().leavingWobble();
    // The point lies 7 px inside the right edge of the 512 px picture, so a shift left of little
    // more than that uncovers it. The centre would stay covered until the shift passed 256 px.
    EXPECT_FALSE(colourAt(sliding, planetTransform(leaving.x, leaving.y, leaving.angle).transformPoint(505.f, 256.f),
                          planetColours[1]))
        << "it has moved left";

    // Together with the 0.4 s above this makes 2 s on the virtual clock, the last moment that
    // still belongs to the transition.
    rig.step(sf::seconds(1.6f));
    ASSERT_EQ(rig.game().currentState(), StateTransition) << "exactly 2 s is the transition's last frame";
    const sf::Image last = rig.screen();
    EXPECT_EQ(countPixels(last, planetColours[1]), 0) << "the old planet has left the window";
    EXPECT_TRUE(colourAt(last, planetCentre(rig.game().wobble()), planetColours[2]))
        << "the new planet is in its place";
}

TEST(GameComposition, GatheringOrbsShowOnlyBetweenTheirDelayAndTheirArrival)
{
    GameRig rig;
    ASSERT_TRUE(rig.reach(6, StateEnd));
    struct Moment {
        float at; // seconds into the end state
        bool orbsShow;
    };
    const Moment moments[] = {{0.5f, false}, {0.95f, false}, {1.2f, true},  {5.f, true},
                              {12.9f, true}, {13.2f, false}, {14.9f, false}};
    float now = 0.f;
    for (const Moment& moment : moments) {
        SCOPED_TRACE(moment.at);
        // The loop stops early enough to leave room for the one drawn frame below. For 0.5 s it
        // runs undrawn frames up to about 29/60 s, and the drawn frame then ends at about 30/60 s,
        // so the picture is never more than about a frame before the moment asked for.
        while (now + 2.f / 60.f <= moment.at) {
            rig.updateOnly();
            now += 1.f / 60.f;
        }
        rig.frame();
        now += 1.f / 60.f;
        ASSERT_EQ(rig.game().currentState(), StateEnd);
        bool anyVisible = false;
        // Entry 0 is left out because the first orb became the eye and does not gather with the
        // others.
        for (std::size_t i = 1; i < rig.game().collectedOrbs().size(); ++i)
            anyVisible = anyVisible || rig.game().collectedOrbs()[i].visible;
        EXPECT_EQ(anyVisible, moment.orbsShow);
        // Landed orbs stay on in the settings round the socket; anywhere else an orb is one on its way.
        const sf::Image shown = rig.screen();
        const sf::Vector2f socket = rig.game().socketMiddleOnScreen();
        int flying = 0;
        for (unsigned y = 0; y < 600; ++y)
            for (unsigned x = 0; x < 800; ++x) {
                const float d = std::hypot(static_cast<float>(x) - socket.x, static_cast<float>(y) - socket.y);
                // Skips a band of settingSize to either side of the ring, where landed orbs sit.
                // An orb-coloured pixel nearer the socket or farther out than that band counts as
                // flying.
                if (std::abs(d - settingRingRadius) > settingSize && shown.getPixel(x, y) == orbColour)
                    ++flying;
            }
        EXPECT_EQ(flying > 0, moment.orbsShow);
    }
}

TEST(GameComposition, TheEyeIsDrawnOverTheArrivingOrb)
{
    GameRig rig;
    ASSERT_TRUE(rig.reach(1, StateOrb));
    int overlapping = 0;
    while (rig.game().currentState() == StateOrb) {
        const EyeFlight& eye = rig.game().eyeFlight();
        const Orb& orb = rig.game().collectedOrbs().back();
        sf::FloatRect overlap;
        // The overlap must exceed 4 px both ways, so its middle, tested below, is more than 2 px
        // from the edges of both squares and clear of blended edge pixels.
        if (sf::FloatRect(eye.x, eye.y, 48.f, 48.f).intersects(sf::FloatRect(orb.x, orb.y, 80.f, 80.f), overlap) &&
            overlap.width > 4.f && overlap.height > 4.f) {
            const sf::Image image = rig.screen();
            EXPECT_TRUE(colourAt(image, {overlap.left + overlap.width / 2, overlap.top + overlap.height / 2}, eyeColour));
            EXPECT_GT(countPixels(image, orbColour), 0) << "the orb shows round the eye";
            ++overlapping;
        }
        rig.frame();
    }
    // Without this the test would pass even if the two squares never met and the checks in the
    // loop never ran.
    EXPECT_GT(overlapping, 0) << "the orb never reached the eye";
}

TEST(GameComposition, PixelsDrawnAsPlanetTakeClicksAndPixelsOutsideItDoNot)
{
    std::srand(3); // a loop that tilts the picture well away from upright
    GameRig rig;
    rig.frame();
    rig.frame();
    // A zero step holds the virtual clock still while update still receives 1/60 s, and the tilt
    // grows from those updates alone. The limit of 1200 frames gives the wobble 20 s to pass 0.8
    // degrees either way.
    for (int i = 0; i < 1200 && std::abs(rig.game().wobble().angle) < 0.8f; ++i)
        rig.step(sf::Time::Zero);
    ASSERT_GT(std::abs(rig.game().wobble().angle), 0.8f);
    rig.step(sf::Time::Zero);
    const sf::Image image = rig.screen();
    const PlanetWobble& w = rig.game().wobble();
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < 600; y += 3) {
        for (int x = 0; x < 800; ++x) {
            // Where the pixel's centre lies on the planet, and how far inside (+) or outside (-) its rim.
            const sf::Vector2<double> local = localFromWindow(w, x + 0.5, y + 0.5);
            // The smallest distance to the four sides, negative once the point is past one of
            // them. Local (5, 300) gives min(5, 300, 507, 212) = 5, and (-4, 300) gives -4. Only
            // points up to 12 px from the rim are tested, where a small error in tilt or position
            // would show.
            const double rim = std::min(std::min(local.x, local.y), std::min(512.0 - local.x, 512.0 - local.y));
            // Within a pixel and a half of the rim the picture's edge and the truncated click may differ.
            if (std::abs(rim) < 1.5 || std::abs(rim) > 12.0)
                continue;
            const bool onPlanet = rim > 0.0;
            const bool red = image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)) == planetColours[0];
            ASSERT_EQ(red, onPlanet) << "drawn at window pixel " << x << ", " << y;
            // Cleared for each pixel so the count below belongs to this one release.
            rig.planet(0).clicks.clear();
            rig.game().handleEvent(mouseRelease(x, y));
            ASSERT_EQ(rig.planet(0).clicks.size(), onPlanet ? 1u : 0u) << "clicked at window pixel " << x << ", " << y;
            ++(onPlanet ? inside : outside);
        }
    }
    // Both counts must be large, or a planet mostly off the window could pass with hardly a pixel
    // compared.
    EXPECT_GT(inside, 500);
    EXPECT_GT(outside, 500);
}
