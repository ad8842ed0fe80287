/*
 * Pins down the curved paths that the planet, the eye and the orbs move along, and their timing. A
 * path is a set of Catmull-Rom control points plus a parameter t: a setter fills the points, an
 * advance call adds to t and places the object, and an aim call, made before the advance, moves
 * the path's end. The curve runs from point 1 to point count - 2; the outermost points only shape
 * it. Random paths draw from std::rand, so seeding must come right before the draws to be
 * predicted.
 */
#include "game/motion.h"
#include "game_rig.h"
#include "levels/scene_helpers.h"
#include "support/sfml_printers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

// Uses up nine values of the std::rand sequence through randomiseWobble. The base has to be set
// first, because the loop is built round it.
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
    // Draws 0 to 2 go to x, 3 to 5 to y and 6 to 8 to the angle, while slot 1 keeps the base.
    // Positions are offsets from the base, such as 250.5 + 10r, but an angle is 2r by itself, not
    // added to 0.75.
    const float xs[] = {250.5f + r[0] * 10, 250.5f, 250.5f + r[1] * 10, 250.5f + r[2] * 10};
    const float ys[] = {47.25f + r[3] * 10, 47.25f, 47.25f + r[4] * 10, 47.25f + r[5] * 10};
    const float angles[] = {r[6] * 2, 0.75f, r[7] * 2, r[8] * 2};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(w.xs[i], xs[i]) << i;
        EXPECT_FLOAT_EQ(w.ys[i], ys[i]) << i;
        EXPECT_FLOAT_EQ(w.angles[i], angles[i]) << i;
    }
    // Points 4 to 6 repeat 0 to 2, so point 5, where the curve ends, is the base again. Its
    // neighbours match those of point 1, which keeps the direction of travel smooth across the
    // wrap.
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

TEST(PathTiming, ParametersPassOneOnTheExpectedFrameOfOneSixtiethSteps)
{
    const float frame = 1.f / 60.f;

    EyeFlight eye;
    eye.x = 94.f;
    eye.y = 300.f;
    setEyeHover(eye);
    // advanceEye takes seconds and scales them itself: the path lasts about two seconds, so a
    // frame adds about 1/120. Rounding leaves 120 steps just under 1, and the crossing comes one
    // frame later.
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
    // Past t = 1 the position holds at point 5, the path's end, instead of running on.
    EXPECT_EQ(sf::Vector2f(unwrapped.x, unwrapped.y), sf::Vector2f(eye.xs[5], eye.ys[5]));

    PlanetWobble w = wobbleAround(244.f, 44.f, 0.f);
    // Unlike advanceEye, advanceWobble is given the step of t itself: 1/600 here, a ten-second
    // loop.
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

    const sf::Vector2f socket(327.f, 251.f);
    setEyeSocketFlight(eye, socket);
    EXPECT_EQ(eye.count, 4);
    EXPECT_EQ(eye.t, 0.f);
    EXPECT_EQ(sf::Vector2f(catmullRom(4, eye.xs, 0.f), catmullRom(4, eye.ys, 0.f)), sf::Vector2f(90.f, 305.f));
    // The planet drifts under the gliding eye: the glide's end follows the socket wherever it is drawn.
    sf::Vector2f drawn = socket;
    // After 121 frames t is past 1 and the eye sits exactly on the end point. Aiming comes before
    // advancing, so the last frame uses the last target: (327, 251) plus 121 steps of (0.05,
    // 0.04), about (333.05, 255.84).
    for (int i = 0; i < 121; ++i) {
        drawn += sf::Vector2f(0.05f, 0.04f);
        aimEyeAt(eye, drawn);
        advanceEye(eye, 1.f / 60.f, false);
    }
    EXPECT_EQ(sf::Vector2f(eye.x, eye.y), drawn);
    EXPECT_NE(drawn, socket);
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
    // Eased timing is quick at both ends and slower between: the first quarter of the time covers
    // 0.3 of the path's parameter, the middle half only 0.4.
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
    // The delay is stored as a negative t, so waiting and flying share one clock: 0.3 at 1/600 per
    // frame is 180 frames.
    EXPECT_FLOAT_EQ(orb.t, -0.3f);
    EXPECT_EQ(orb.xs[1], 90.f);
    EXPECT_EQ(orb.ys[1], 310.f);
    for (int i = 0; i < 9; ++i) {
        EXPECT_FLOAT_EQ(orb.xs[2 + i], 34.f + r[i] * 200.f) << "x draws come first";
        EXPECT_FLOAT_EQ(orb.ys[2 + i], 44.f + r[9 + i] * 200.f) << "then the y draws";
    }
    // Point 12 of the 14 is where the curve ends. It lies 10 below the y passed in, so 250 becomes
    // 260.
    EXPECT_EQ(orb.xs[12], 330.f);
    EXPECT_EQ(orb.ys[12], 260.f);
    EXPECT_EQ(orb.sprite.getPosition(), sf::Vector2f(90.f, 310.f));

    orb.visible = false;
    // Differs from the orb's start at (90, 310), to prove that the waiting sprite follows the eye
    // passed in.
    const sf::Vector2f eye(97.f, 303.f);
    const float frame = 1.f / 60.f;
    int frames = 0;
    // Looks at the t the next call will give, so the loop stops short of the frame that crosses 0
    // and that frame can be checked alone. The loop up to 1 does the same for the landing.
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
    EXPECT_EQ(orbGlowStrength(orb), 0.f) << "no glow before it lands";
    EXPECT_TRUE(advanceOrb(orb, frame, eye)) << "the landing frame is reported";
    EXPECT_FALSE(orb.visible) << "gone once arrived";
    EXPECT_EQ(sf::Vector2f(orb.x, orb.y), sf::Vector2f(330.f, 260.f)) << "landed on the target";

    // It glows where it landed, swelling and fading, for a short while; the landing is reported once.
    float lastStrength = orbGlowStrength(orb);
    EXPECT_EQ(lastStrength, 1.f);
    int glowing = 0;
    // The strength must drop on each frame, which also makes the loop end: a stuck value fails the
    // assertion and leaves the test.
    while (orbGlowStrength(orb) > 0.f) {
        ASSERT_FALSE(advanceOrb(orb, frame, eye));
        ASSERT_LT(orbGlowStrength(orb), lastStrength);
        lastStrength = orbGlowStrength(orb);
        ++glowing;
    }
    EXPECT_NEAR(glowing, orbGlowSeconds * 60.f, 1.5f);
    EXPECT_FALSE(advanceOrb(orb, frame, eye));
    EXPECT_FALSE(orb.visible);
}

TEST(OrbPaths, AGatheringOrbFollowsTheSocketItIsAimedAt)
{
    std::srand(8);
    Orb orb;
    orb.x = 90.f;
    orb.y = 310.f;
    initOrbGather(orb, 330.f, 250.f, 0.1f);
    const sf::Vector2f eye(90.f, 310.f);
    sf::Vector2f socket(330.f, 250.f);
    bool landed = false;
    // The delay takes about 60 frames and the flight about 600, so 800 is a limit for an orb that
    // never lands. Stopping at the landing keeps the socket where the orb met it.
    for (int i = 0; i < 800 && !landed; ++i) {
        socket += sf::Vector2f(0.012f, -0.01f);
        aimOrbAt(orb, socket.x, socket.y);
        landed = advanceOrb(orb, 1.f / 60.f, eye);
    }
    ASSERT_TRUE(landed);
    EXPECT_EQ(sf::Vector2f(orb.x, orb.y), socket + sf::Vector2f(0.f, 10.f)) << "landed where the socket is now";
}

TEST(OrbPaths, GatheringPathsKeepTheLargestOrbInsideThePictureForAnySeed)
{
    // The largest orb of the pack; the eye hovers round its rest, the planet drifts by up to 10 px.
    const float orbSize = 80.f;
    float left = 800.f, top = 600.f, right = 0.f, bottom = 0.f;
    for (unsigned seed = 1; seed <= 300; ++seed) {
        std::srand(seed);
        Orb orb;
        // The remainders spread the starts over x 81 to 94 and y 300 to 310, and the drift over 0
        // to 10. Seed 13 gives (94, 302) with a drift of 2.
        orb.x = 81.f + static_cast<float>(seed % 14);
        orb.y = 300.f + static_cast<float>(seed % 11);
        const float drift = static_cast<float>(seed % 11);
        initOrbGather(orb, 244.f + 81.f + drift, 44.f + 204.f + drift, 0.f);
        for (int step = 0; step <= 1000; ++step) {
            const float t = static_cast<float>(step) / 1000.f;
            const float x = catmullRom(orb.count, orb.xs, t);
            const float y = catmullRom(orb.count, orb.ys, t);
            // The position is the orb's top left corner, so the right and bottom edges need its
            // size, which shrinks from 80 through 60 halfway to 40.
            const float size = orbSize * (1.f - 0.5f * t);
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x + size);
            bottom = std::max(bottom, y + size);
        }
    }
    EXPECT_GE(left, 0.f);
    EXPECT_GE(top, 0.f);
    EXPECT_LE(right, 800.f);
    EXPECT_LE(bottom, 600.f);
    EXPECT_LT(left, 40.f) << "the orbs still use the picture's left side";
}

TEST(GameMotion, TheGameRandomisesTheLeavingLoopBeforeTheNewOne)
{
    // The game must draw in the same order as this block: values 1 to 9 at construction, 10 to 18
    // for the leaving loop, 19 to 27 for the new one. The first call on expectedPlanet is
    // overwritten later but has to stay, because it uses up nine values.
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
