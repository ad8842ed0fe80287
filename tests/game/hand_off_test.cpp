// The moments where one motion hands over to the next, read off the drawn frames: nothing may
// jump further than a frame's normal motion, show twice or leave the picture.

#include "game_rig.h"

#include "game/socket_lights.h"
#include "levels/end_sequence.h"
#include "levels/layout/gaia.h"
#include "resources/assets.h"
#include "support/sfml_printers.h"

#include <SFML/Graphics/RenderTexture.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

constexpr float frameStep = 1.f / 60.f;
// The fake eye is a 48 px square drawn from its top-left corner.
constexpr float eyeSize = 48.f;
const sf::Vector2f socketCorner(81.f, 204.f);

struct Found {
    bool any = false;
    sf::Vector2f middle;
};

// The middle of the pixels of exactly this colour.
Found middleOf(const sf::Image& image, sf::Color colour)
{
    double sx = 0.0, sy = 0.0;
    long count = 0;
    for (unsigned y = 0; y < image.getSize().y; ++y)
        for (unsigned x = 0; x < image.getSize().x; ++x)
            if (image.getPixel(x, y) == colour) {
                sx += x + 0.5;
                sy += y + 0.5;
                ++count;
            }
    if (count == 0)
        return {};
    return {true, sf::Vector2f(static_cast<float>(sx / count), static_cast<float>(sy / count))};
}

// For failure messages.
std::string text(sf::Vector2f v)
{
    return ::testing::PrintToString(v);
}

std::string text(const sf::FloatRect& r)
{
    return ::testing::PrintToString(r);
}

float distance(sf::Vector2f a, sf::Vector2f b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// What the window shows with only the background and the current planet, drawn at `angle`.
sf::Image planetAlone(GameRig& rig, float angle)
{
    static sf::RenderTexture planet;
    if (planet.getSize().x == 0) {
        (void)planet.create(512, 512);
        planet.setSmooth(true);
    }
    planet.clear(sf::Color::Transparent);
    rig.game().level(rig.game().currentLevel()).draw(planet);
    planet.display();

    sf::RenderWindow& window = testWindow();
    window.clear(sf::Color::Black);
    sf::Sprite background;
    if (const sf::Texture* texture = getTexture("space-background.png"))
        background.setTexture(*texture, true);
    window.draw(background);
    sf::Sprite placed(planet.getTexture());
    placed.setPosition(rig.game().wobble().x, rig.game().wobble().y);
    placed.setRotation(angle);
    window.draw(placed);
    return rig.screen();
}

// Pixels that differ between two pictures, outside the flying eye's square and the settings
// round the end planet's socket, drawn over the planet from the gathering's start on; with
// `andGlow`, outside the glow round the globe's rim too, which shines once every orb is home.
int differingOutsideEyeAndSettings(const sf::Image& a, const sf::Image& b, const Game& game, bool andGlow)
{
    const EyeFlight& eye = game.eyeFlight();
    const sf::FloatRect skip(eye.x - 1.f, eye.y - 1.f, eyeSize + 2.f, eyeSize + 2.f);
    const sf::Vector2f socket = game.socketMiddleOnScreen();
    const sf::Vector2f globe = sf::Vector2f(game.wobble().x, game.wobble().y) +
                               sf::Vector2f(static_cast<float>(layout::gaia::globeCentre.x),
                                            static_cast<float>(layout::gaia::globeCentre.y));
    const float rim = static_cast<float>(layout::gaia::globeRadius);
    int differing = 0;
    for (unsigned y = 0; y < 600; ++y)
        for (unsigned x = 0; x < 800; ++x) {
            const sf::Vector2f p(x + 0.5f, y + 0.5f);
            if (eye.visible && skip.contains(p))
                continue;
            if (std::abs(distance(p, socket) - settingRingRadius) <= settingSize)
                continue;
            const float fromGlobe = distance(p, globe);
            if (andGlow && fromGlobe > rim - 12.f && fromGlobe < rim + homeHaloReach + 2.f)
                continue;
            differing += a.getPixel(x, y) != b.getPixel(x, y) ? 1 : 0;
        }
    return differing;
}

// The absorb sound is short: let the last one end (real time) so the next play is seen as its own.
void waitUntilSilent(const sf::Sound& sound)
{
    for (int i = 0; i < 300 && sound.getStatus() == sf::Sound::Playing; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_NE(sound.getStatus(), sf::Sound::Playing) << "the absorb sound never ended";
}

int brightness(sf::Color c)
{
    return c.r + c.g + c.b;
}

} // namespace

TEST(GameHandOff, OrbsOneToFivePlayTheAbsorbSoundAtTheEyeButTheFirstOrbBecomesTheEyeSilently)
{
    GameRig rig;
    for (int level = 0; level <= 5; ++level) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(rig.reach(level, StateOrb));
        waitUntilSilent(rig.game().absorb());
        ASSERT_TRUE(rig.runUntil(level == 0 ? StateCutscene : StateLoad));
        EXPECT_EQ(rig.game().absorb().getStatus() == sf::Sound::Playing, level != 0);
    }
    EXPECT_EQ(rig.game().absorb().getBuffer(), getSoundBuffer("03-orbabsorb.wav"));
}

TEST(GameHandOff, AnOrbStartsItsFlightWhereTheTiltedPlanetDrewIt)
{
    std::srand(3);
    GameRig rig;
    rig.planet(1).drawsOrb = true;
    ASSERT_TRUE(rig.reach(1, StatePlay));
    rig.planet(1).complete = false;
    // Wait for the loop to turn the picture well away from upright, where the fault shows most.
    for (int i = 0; i < 600 && rig.game().wobble().angle < 1.2f; ++i)
        rig.updateOnly();
    ASSERT_GT(rig.game().wobble().angle, 1.2f);

    rig.step(sf::Time::Zero);
    const Found onPlanet = middleOf(rig.screen(), orbColour);
    ASSERT_TRUE(onPlanet.any) << "the planet shows its orb";

    rig.planet(1).complete = true;
    rig.step(sf::Time::Zero); // the orb's flight begins, still at its first point
    ASSERT_EQ(rig.game().currentState(), StateOrb);
    const Found flying = middleOf(rig.screen(), orbColour);
    ASSERT_TRUE(flying.any);
    EXPECT_LT(distance(flying.middle, onPlanet.middle), 1.5f)
        << "drawn on the planet at " << text(onPlanet.middle) << ", first drawn flying at " << text(flying.middle);
}

TEST(GameHandOff, TheEndPlanetStraightensUpOverHalfASecondAndThenStaysUpright)
{
    std::srand(4);
    GameRig rig;
    ASSERT_TRUE(rig.reach(6, StateTransition));
    float lastTilt = rig.game().planetTilt();
    while (rig.game().currentState() == StateTransition) {
        lastTilt = rig.game().planetTilt();
        rig.frame();
    }
    ASSERT_EQ(rig.game().currentState(), StateEnd);
    ASSERT_GT(lastTilt, 1.f) << "a loop tilted well away from upright as the transition ends";

    // Half a second of straightening, never faster than the eased turn allows in one frame.
    for (int frame = 0; frame <= 40; ++frame) {
        SCOPED_TRACE(frame);
        const float tilt = rig.game().planetTilt();
        ASSERT_LT(std::abs(tilt - lastTilt), 0.15f) << "from " << lastTilt << " to " << tilt << " degrees";
        if (frame % 10 == 0) {
            const sf::Image shown = rig.screen();
            EXPECT_EQ(differingOutsideEyeAndSettings(shown, planetAlone(rig, tilt), rig.game(), false), 0)
                << "the planet is drawn at " << tilt << " degrees";
        }
        if (frame >= 31) {
            EXPECT_EQ(tilt, 0.f) << "upright after half a second";
        }
        lastTilt = tilt;
        rig.frame();
    }
    const sf::Image shown = rig.screen();
    EXPECT_EQ(differingOutsideEyeAndSettings(shown, planetAlone(rig, 0.f), rig.game(), false), 0);
    EXPECT_GT(differingOutsideEyeAndSettings(shown, planetAlone(rig, 0.5f), rig.game(), false), 1000)
        << "a half-degree turn shows in the picture";
}

TEST(GameHandOff, GatheringOrbsStayInThePictureAndEachLandsInTheSocketWithAGlowAndTheSound)
{
    std::srand(6);
    GameRig rig;
    ASSERT_TRUE(rig.reach(6, StateEnd));
    const sf::FloatRect picture(0.f, 0.f, 800.f, 600.f);
    int landings = 0;
    while (rig.game().currentState() == StateEnd) {
        const std::vector<Orb>& orbs = rig.game().collectedOrbs();
        // An orb about to land: let the last absorb sound end so this landing's own can be seen.
        bool landingNext = false;
        for (std::size_t i = 1; i < orbs.size(); ++i)
            landingNext = landingNext || (orbs[i].t <= 1.f && orbs[i].t + frameStep / 10.f > 1.f);
        if (landingNext)
            waitUntilSilent(rig.game().absorb());
        rig.frame();

        for (std::size_t i = 1; i < orbs.size(); ++i) {
            const Orb& orb = orbs[i];
            if (orb.visible) {
                const sf::FloatRect box = orb.sprite.getGlobalBounds();
                sf::FloatRect inside;
                ASSERT_TRUE(picture.intersects(box, inside) && inside == box)
                    << "orb " << i << " at " << text(box) << ", t = " << orb.t;
            }
            if (orb.glowAge != 0.f)
                continue;
            // This frame it landed: in the drawn socket, with a glow and the sound.
            ++landings;
            SCOPED_TRACE(i);
            const PlanetWobble& planet = rig.game().wobble();
            EXPECT_NEAR(orb.x, planet.x + 81.f, 1e-3f);
            EXPECT_NEAR(orb.y, planet.y + 214.f, 1e-3f);
            EXPECT_EQ(rig.game().absorb().getStatus(), sf::Sound::Playing);
            const sf::FloatRect landed = orb.sprite.getGlobalBounds();
            const unsigned gx = static_cast<unsigned>(landed.left + landed.width / 2.f);
            const unsigned gy = static_cast<unsigned>(landed.top + landed.height / 2.f);
            const sf::Color shown = rig.screen().getPixel(gx, gy);
            const sf::Color plain = planetAlone(rig, 0.f).getPixel(gx, gy);
            EXPECT_GT(brightness(shown), brightness(plain) + 60) << "the socket lights up";
        }
    }
    EXPECT_EQ(landings, 5);
    // Long after the last landing nothing is left of the flights: the planet shows as it is, but
    // for the orbs kept round its socket and its glow.
    ASSERT_EQ(rig.game().currentState(), StateFinished);
    const sf::Image shown = rig.screen();
    EXPECT_EQ(differingOutsideEyeAndSettings(shown, planetAlone(rig, 0.f), rig.game(), true), 0);
}

TEST(GameHandOff, TheEyeGlidesIntoTheSocketOfTheDrawnPlanetAndIsSeatedWithoutAJump)
{
    std::srand(11);
    GameRig rig;
    ASSERT_TRUE(rig.reach(6, StateFinished));
    const auto& end = dynamic_cast<const EndSequence&>(rig.game().level(6));
    const sf::Vector2f start(rig.game().wobble().x, rig.game().wobble().y);
    Found last = middleOf(rig.screen(), eyeColour);
    ASSERT_TRUE(last.any);
    float lastStep = 0.f;
    for (int frame = 0; frame < 130 && !end.isEyeReturned(); ++frame) {
        rig.frame();
        const Found now = middleOf(rig.screen(), eyeColour);
        ASSERT_TRUE(now.any) << "frame " << frame;
        const float step = distance(now.middle, last.middle);
        // The glide's fastest frame moves the eye about 3 px.
        ASSERT_LT(step, 3.5f) << "frame " << frame << ": " << text(last.middle) << " to " << text(now.middle);
        if (end.isEyeReturned()) {
            // Seated where it flew to: no further than the glide's own last step, give or take a pixel.
            EXPECT_LT(step, lastStep + 1.f) << text(last.middle) << " to " << text(now.middle);
        }
        lastStep = step;
        last = now;
    }
    ASSERT_TRUE(end.isEyeReturned());
    const sf::Vector2f planet(rig.game().wobble().x, rig.game().wobble().y);
    ASSERT_GT(distance(planet, start), 1.f) << "a planet that drifted under the gliding eye";

    // Seated, it is part of the upright planet's picture and moves with it.
    for (int frame = 0; frame < 60; ++frame) {
        const sf::Vector2f socketMiddle =
            sf::Vector2f(rig.game().wobble().x, rig.game().wobble().y) + socketCorner
            + sf::Vector2f(eyeSize / 2.f, eyeSize / 2.f);
        const sf::Image shown = rig.screen();
        const Found seated = middleOf(shown, eyeColour);
        ASSERT_TRUE(seated.any);
        ASSERT_LT(distance(seated.middle, socketMiddle), 1.f) << "frame " << frame;
        if (frame % 20 == 0) {
            EXPECT_EQ(differingOutsideEyeAndSettings(shown, planetAlone(rig, 0.f), rig.game(), true), 0);
        }
        rig.frame();
    }
}
