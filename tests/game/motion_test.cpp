#include "game/motion.h"
#include "game_rig.h"
#include "levels/scene_helpers.h"
#include "support/sfml_printers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

PlanetWobble wobbleAround(float x, float y, float angle)
{
    PlanetWobble w;
    w.x = x;
    w.y = y;
    w.angle = angle;
    randomiseWobble(w, 10.f);
    return w;
}

} // namespace

TEST(PlanetLoop, DrawsItsNineRandomNumbersInOrderAndClosesAtItsBase)
{
    std::srand(11);
    float r[9];
    for (float& value : r)
        value = randomUnit();
    std::srand(11);
    const PlanetWobble w = wobbleAround(250.5f, 47.25f, 0.75f);

    EXPECT_EQ(w.count, 7);
    EXPECT_EQ(w.t, 0.f);
    const float xs[] = {250.5f + r[0] * 10, 250.5f, 250.5f + r[1] * 10, 250.5f + r[2] * 10};
    const float ys[] = {47.25f + r[3] * 10, 47.25f, 47.25f + r[4] * 10, 47.25f + r[5] * 10};
    const float angles[] = {r[6] * 2, 0.75f, r[7] * 2, r[8] * 2};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(w.xs[i], xs[i]) << i;
        EXPECT_FLOAT_EQ(w.ys[i], ys[i]) << i;
        EXPECT_FLOAT_EQ(w.angles[i], angles[i]) << i;
    }
    for (int i = 4; i < 7; ++i) {
        EXPECT_EQ(w.xs[i], w.xs[i - 4]) << i;
        EXPECT_EQ(w.ys[i], w.ys[i - 4]) << i;
        EXPECT_EQ(w.angles[i], w.angles[i - 4]) << i;
    }

    PlanetWobble moving = w;
    advanceWobble(moving, 0.f);
    EXPECT_EQ(sf::Vector2f(moving.x, moving.y), sf::Vector2f(250.5f, 47.25f));
    EXPECT_EQ(moving.angle, 0.75f);
    moving.t = 0.9f;
    advanceWobble(moving, 0.1f);
    EXPECT_EQ(sf::Vector2f(moving.x, moving.y), sf::Vector2f(250.5f, 47.25f)) << "t = 1 is the base again";
}

TEST(PlanetLoop, LoopTimeWrapsInWholeLoopsWithTenItselfTheLoopsEnd)
{
    const PlanetWobble w = wobbleAround(244.f, 44.f, 0.f);
    struct Case {
        float s;
        float u; // where on the loop it must land
    };
    const Case cases[] = {{0.f, 0.f}, {2.5f, 0.25f}, {10.f, 1.f}, {10.05f, 0.005f}, {20.f, 1.f}, {23.f, 0.3f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.s);
        const sf::Vector2f at = wobbleAt(w, c.s);
        EXPECT_NEAR(at.x, catmullRom(7, w.xs, c.u), 1e-4f);
        EXPECT_NEAR(at.y, catmullRom(7, w.ys, c.u), 1e-4f);
    }
    EXPECT_EQ(wobbleAt(w, 10.f), sf::Vector2f(244.f, 44.f));
    EXPECT_NE(wobbleAt(w, 10.05f), wobbleAt(w, 10.f)) << "10.05 is just past the start, not the end";
}

TEST(PathTiming, ParametersPassOneOnTheExpectedFrameOfOneSixtiethSteps)
{
    const float frame = 1.f / 60.f;

    EyeFlight eye;
    eye.x = 94.f;
    eye.y = 300.f;
    setEyeHover(eye);
    for (int i = 0; i < 120; ++i)
        advanceEye(eye, frame, true);
    EXPECT_LT(eye.t, 1.f);
    EXPECT_GT(eye.t, 0.99f);
    EyeFlight unwrapped = eye;
    advanceEye(eye, frame, true);
    EXPECT_EQ(eye.t, 0.f) << "the 121st frame wraps";
    EXPECT_EQ(sf::Vector2f(eye.x, eye.y), sf::Vector2f(94.f, 300.f)) << "back at the path's start";
    advanceEye(unwrapped, frame, false);
    EXPECT_GT(unwrapped.t, 1.f) << "without wrapping the parameter keeps growing";
    EXPECT_EQ(sf::Vector2f(unwrapped.x, unwrapped.y), sf::Vector2f(eye.xs[5], eye.ys[5]));

    PlanetWobble w = wobbleAround(244.f, 44.f, 0.f);
    for (int i = 0; i < 600; ++i)
        advanceWobble(w, frame / 10.f);
    EXPECT_LT(w.t, 1.f);
    EXPECT_GT(w.t, 0.99f);
    advanceWobble(w, frame / 10.f);
    EXPECT_EQ(w.t, 0.f) << "the 601st frame wraps the planet loop";
}

TEST(EyePaths, TransitionSwingsOutAndEndsAtTheRestAndTheSocketGlideEndsAtTheSocket)
{
    EyeFlight eye;
    eye.x = 90.f;
    eye.y = 305.f;
    eye.t = 0.6f;
    setEyeTransitionFlight(eye);
    EXPECT_EQ(eye.count, 8);
    EXPECT_EQ(eye.t, 0.f);
    EXPECT_EQ(sf::Vector2f(catmullRom(8, eye.xs, 0.f), catmullRom(8, eye.ys, 0.f)), sf::Vector2f(90.f, 305.f));
    EXPECT_EQ(sf::Vector2f(catmullRom(8, eye.xs, 1.f), catmullRom(8, eye.ys, 1.f)), eyeRestingPoint());
    EXPECT_EQ(eyeRestingPoint(), sf::Vector2f(94.f, 300.f));
    float furthest = 0.f;
    for (int i = 0; i <= 100; ++i)
        furthest = std::max(furthest, catmullRom(8, eye.xs, i / 100.f));
    EXPECT_GT(furthest, 500.f) << "the eye leaves the picture to the right";

    PlanetWobble planet = wobbleAround(246.f, 47.f, 0.f);
    planet.t = 0.37f;
    setEyeSocketFlight(eye, planet);
    EXPECT_EQ(eye.count, 4);
    EXPECT_EQ(eye.t, 0.f);
    const sf::Vector2f socket = wobbleAt(planet, planet.t + 1.f) + sf::Vector2f(81.f, 204.f);
    for (int i = 0; i < 120; ++i)
        advanceEye(eye, 1.f / 60.f, false);
    advanceEye(eye, 1.f / 60.f, false);
    EXPECT_EQ(sf::Vector2f(eye.x, eye.y), socket);
}

TEST(OrbPaths, TheFirstOrbFliesOnEasedTimingAndEveryFlightEndsAtTheEyesRest)
{
    Orb orb;
    setOrbFlight(orb, 400.f, 250.f);
    EXPECT_EQ(sf::Vector2f(orb.x, orb.y), sf::Vector2f(400.f, 250.f)) << "starts where the planet drew it";
    const auto along = [&orb](float t) {
        return sf::Vector2f(catmullRom(4, orb.xs, t), catmullRom(4, orb.ys, t));
    };
    struct Case {
        float u;
        float eased;
    };
    for (const Case c : {Case{0.f, 0.f}, Case{0.25f, 0.3f}, Case{0.5f, 0.5f}, Case{0.75f, 0.7f}, Case{1.f, 1.f}}) {
        SCOPED_TRACE(c.u);
        const sf::Vector2f eased = orbFlightAt(orb, c.u, true);
        EXPECT_NEAR(eased.x, along(c.eased).x, 1e-3f);
        EXPECT_NEAR(eased.y, along(c.eased).y, 1e-3f);
        EXPECT_EQ(orbFlightAt(orb, c.u, false), along(c.u));
    }
    EXPECT_EQ(orbFlightAt(orb, 1.02f, true), eyeRestingPoint());
    EXPECT_EQ(orbFlightAt(orb, 1.02f, false), eyeRestingPoint());
}

TEST(OrbPaths, AGatheringOrbWaitsAtTheEyeHiddenThenFliesShrinkingAndVanishesOnArrival)
{
    std::srand(5);
    float r[18];
    for (float& value : r)
        value = randomUnit();
    std::srand(5);
    Orb orb;
    orb.x = 90.f;
    orb.y = 310.f;
    orb.visible = true;
    initOrbGather(orb, 330.f, 250.f, 0.3f);
    EXPECT_EQ(orb.count, 14);
    EXPECT_FLOAT_EQ(orb.t, -0.3f);
    EXPECT_EQ(orb.xs[1], 90.f);
    EXPECT_EQ(orb.ys[1], 310.f);
    for (int i = 0; i < 9; ++i) {
        EXPECT_FLOAT_EQ(orb.xs[2 + i], -56.f + r[i] * 200.f) << "x draws come first";
        EXPECT_FLOAT_EQ(orb.ys[2 + i], 44.f + r[9 + i] * 200.f) << "then the y draws";
    }
    EXPECT_EQ(orb.xs[12], 330.f);
    EXPECT_EQ(orb.ys[12], 260.f);
    EXPECT_EQ(orb.sprite.getPosition(), sf::Vector2f(90.f, 310.f));

    orb.visible = false;
    const sf::Vector2f eye(97.f, 303.f);
    const float frame = 1.f / 60.f;
    int frames = 0;
    while (orb.t + frame / 10.f <= 0.f) {
        advanceOrb(orb, frame, eye);
        ++frames;
        ASSERT_FALSE(orb.visible) << "frame " << frames;
        ASSERT_EQ(orb.sprite.getPosition(), eye);
    }
    EXPECT_NEAR(frames, 180, 1) << "three seconds of waiting";
    advanceOrb(orb, frame, eye);
    EXPECT_TRUE(orb.visible);
    while (orb.t + frame / 10.f <= 1.f) {
        advanceOrb(orb, frame, eye);
        ASSERT_TRUE(orb.visible);
    }
    EXPECT_NEAR(orb.sprite.getScale().x, 0.5f, 0.01f) << "half size at the socket";
    EXPECT_NEAR(orb.x, 330.f, 4.f) << "within the last frame's move of the socket";
    EXPECT_NEAR(orb.y, 260.f, 0.05f);
    advanceOrb(orb, frame, eye);
    EXPECT_FALSE(orb.visible) << "gone once arrived";
}

TEST(GameMotion, TheGameRandomisesTheLeavingLoopBeforeTheNewOne)
{
    std::srand(17);
    PlanetWobble expectedPlanet;
    expectedPlanet.x = 244.f;
    expectedPlanet.y = 44.f;
    randomiseWobble(expectedPlanet, 10.f); // at construction
    PlanetWobble expectedPrevious;
    expectedPrevious.x = 244.f;
    expectedPrevious.y = 44.f;
    randomiseWobble(expectedPrevious, 10.f); // at the first load
    randomiseWobble(expectedPlanet, 10.f);

    std::srand(17);
    GameRig rig;
    rig.frame();
    rig.frame();
    ASSERT_EQ(rig.game().currentState(), StatePlay);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(rig.game().wobble().xs[i], expectedPlanet.xs[i]) << i;
        EXPECT_EQ(rig.game().wobble().angles[i], expectedPlanet.angles[i]) << i;
        EXPECT_EQ(rig.game().leavingWobble().ys[i], expectedPrevious.ys[i]) << i;
    }
}
