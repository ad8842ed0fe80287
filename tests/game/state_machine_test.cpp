/*
 * Drives the game by frames or by exact time steps and checks which state it is in, what it asked
 * of its planets, and where the eye and the orbs stand. The rig's planets report themselves solved
 * through their complete flag and record loads, draws, clicks, pointer positions and orbs taken,
 * which shows which planet a call reached. Most tests let the rig reach a level and state first
 * and then step on by hand; clearing complete keeps a planet in play meanwhile.
 */
#include "game_rig.h"

#include "levels/end_sequence.h"
#include "support/full_game_script.h"
#include "support/sfml_printers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

TEST(GameStates, AFullGameWalksEveryStateInOrderAndLogsEachChange)
{
    GameRig rig;
    std::vector<GameState> states = {rig.game().currentState()};
    std::vector<int> drawsAtTransitionStart;
    for (int frame = 0; frame < 20000 && rig.game().currentState() != StateFinished; ++frame) {
        for (int i = 0; i < 6; ++i)
            rig.planet(i).complete = true;
        // The state is compared across a single frame, so each change is recorded once; of two
        // changes within one frame only the second would show up in the list.
        const GameState before = rig.game().currentState();
        // The cut scene moves on only with mouse releases, so it gets one per frame; without them
        // the loop would run to its 20000-frame limit.
        if (before == StateCutscene)
            rig.frame({mouseRelease(400, 300)});
        else if (before == StateEnd)
            rig.updateOnly();
        else
            rig.frame();
        const GameState after = rig.game().currentState();
        if (after != before)
            states.push_back(after);
        // The counts are taken after the frame that enters the transition, so a draw made in that
        // frame is not held against it. The comparison below needs the transition both before and
        // after a frame, which leaves out the frame that ends it as well.
        if (after == StateTransition && before != StateTransition) {
            drawsAtTransitionStart.clear();
            for (int i = 0; i < 6; ++i)
                drawsAtTransitionStart.push_back(rig.planet(i).draws);
        }
        if (after == StateTransition && before == StateTransition) {
            for (int i = 0; i < 6; ++i)
                EXPECT_EQ(rig.planet(i).draws, drawsAtTransitionStart[static_cast<std::size_t>(i)])
                    << "planet " << i << " was asked to draw during a transition";
        }
    }
    EXPECT_THAT(states, ElementsAreArray(fullGameStates()));
    EXPECT_THAT(rig.logTexts(), ElementsAreArray(fullGameLog()));
    EXPECT_EQ(rig.game().levelCount(), 7);
    EXPECT_EQ(rig.game().currentLevel(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(rig.planet(i).loads, 1) << "planet " << i;
        EXPECT_EQ(rig.planet(i).orbsTaken, 1) << "planet " << i;
    }
    // Seven levels but six orbs: the last level is the end scene, which gives none.
    EXPECT_EQ(rig.game().collectedOrbs().size(), 6u);
}

TEST(GameStates, LogLinesCarryTheLevelNameInFiveColumnsAndTheSourceFile)
{
    GameRig rig;
    rig.frame();
    const std::string console = rig.console();
    // The loader's own lines may come first; the game's first line must still start a line.
    const std::size_t head = console.find("INFO  - game.cpp(");
    ASSERT_NE(head, std::string::npos) << console;
    // Testing for zero first keeps the index head - 1 from wrapping round when the line opens the
    // console text.
    EXPECT_TRUE(head == 0 || console[head - 1] == '\n') << console;
    EXPECT_NE(console.find("): Started Logger\nINFO  - game_states.cpp("), std::string::npos) << console;
    EXPECT_NE(console.find("): entering load state\n"), std::string::npos) << console;
}

TEST(GameStates, TheFirstPlanetIsAcceptedOnlyAfterTwoFullSecondsOfPlay)
{
    GameRig rig;
    rig.planet(0).complete = true;
    rig.frame();
    rig.frame();
    ASSERT_EQ(rig.game().currentState(), StatePlay);
    // Two steps of one second bring the play time to exactly 2 s, and the limit itself still
    // belongs to the grace. The single microsecond that follows is the smallest step sf::Time can
    // hold, so the test pins the comparison as "more than", not "at least".
    rig.step(sf::seconds(1.f));
    rig.step(sf::seconds(1.f));
    EXPECT_EQ(rig.game().currentState(), StatePlay) << "exactly 2 s is still the grace";
    EXPECT_EQ(rig.planet(0).completionQueries, 0) << "the planet is not asked during the grace";
    rig.step(sf::microseconds(1));
    EXPECT_EQ(rig.game().currentState(), StateOrb);
    EXPECT_EQ(rig.planet(0).completionQueries, 1);
}

TEST(GameStates, ALaterPlanetAlreadySolvedIsTakenOnTheFirstFrameOfPlay)
{
    GameRig rig;
    ASSERT_TRUE(rig.reach(2, StatePlay));
    // The two seconds of grace belong to the first planet alone; here one ordinary frame is
    // enough.
    rig.frame();
    EXPECT_EQ(rig.game().currentState(), StateOrb);
}

TEST(GameStates, SkipDuringTheGraceCompletesAtTheGracesEndWithoutAskingThePlanet)
{
    GameRig rig;
    rig.frame();
    rig.frame();
    ASSERT_EQ(rig.game().currentState(), StatePlay);
    rig.step(sf::seconds(0.5f), {skip()});
    EXPECT_TRUE(rig.game().skipPending());
    // 0.5 s and 1.5 s again make exactly 2 s, so the skip is still waiting. It takes effect a
    // microsecond later in place of the planet's own answer, which is why the planet is never
    // queried and yet gives up its orb.
    rig.step(sf::seconds(1.5f));
    EXPECT_EQ(rig.game().currentState(), StatePlay);
    rig.step(sf::microseconds(1));
    EXPECT_EQ(rig.game().currentState(), StateOrb);
    EXPECT_FALSE(rig.game().skipPending());
    EXPECT_EQ(rig.planet(0).completionQueries, 0);
    EXPECT_EQ(rig.planet(0).orbsTaken, 1);
}

TEST(GameStates, SkipAndOtherKeysOutsidePlayAreIgnored)
{
    GameRig rig;
    rig.planet(0).complete = true;
    rig.frame({skip()}); // still StateInit
    EXPECT_FALSE(rig.game().skipPending());
    ASSERT_TRUE(rig.reach(1, StateTransition));
    rig.frame({skip()});
    EXPECT_FALSE(rig.game().skipPending());
    ASSERT_TRUE(rig.runUntil(StatePlay));
    // With the planet unsolved, only a key wrongly taken for a skip could end its play in the next
    // frame.
    rig.planet(1).complete = false;
    rig.frame({keyPress(sf::Keyboard::A), keyPress(sf::Keyboard::Escape)});
    EXPECT_FALSE(rig.game().skipPending());
    EXPECT_EQ(rig.game().currentState(), StatePlay);
}

TEST(GameStates, ClicksReachThePlanetOnlyWhilePlayingAndOnlyOnRelease)
{
    struct Case {
        const char* name;
        int level;
        GameState state;
        bool reaches;
    };
    const Case cases[] = {
        {"first planet in play", 0, StatePlay, true},
        {"first orb in flight", 0, StateOrb, false},
        {"cut scene", 0, StateCutscene, false},
        {"transition", 2, StateTransition, false},
        {"later planet in play", 2, StatePlay, true},
        {"later orb in flight", 2, StateOrb, false},
        {"end", 6, StateEnd, false},
        {"finished", 6, StateFinished, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh rig for each case starts the click records empty and allows a case to go back to
        // an earlier level.
        GameRig rig;
        ASSERT_TRUE(rig.reach(c.level, c.state));
        for (int i = 0; i < 6; ++i)
            rig.planet(i).complete = false;
        // Aims at the middle of the 512-pixel square. The tilt is left out, because a point so far
        // from the edges stays inside the planet when it turns by a few degrees.
        const sf::Vector2f at(rig.game().wobble().x + 256.f, rig.game().wobble().y + 256.f);
        const int x = static_cast<int>(at.x);
        const int y = static_cast<int>(at.y);
        // The press and the release go in as a pair, so one recorded click means the press was
        // ignored, and that a right button counts as well.
        rig.game().handleEvent(mousePress(x, y));
        rig.game().handleEvent(mouseRelease(x, y, sf::Mouse::Right));
        std::size_t clicks = 0;
        for (int i = 0; i < 6; ++i)
            clicks += rig.planet(i).clicks.size();
        EXPECT_EQ(clicks, c.reaches ? 1u : 0u);
        if (c.reaches && c.level < 6) {
            EXPECT_EQ(rig.planet(c.level).clicks.size(), 1u) << "the click went to another planet";
        }
    }
}

TEST(GameInput, AClickOnATiltedPlanetLandsOnThePixelDrawnUnderThePointer)
{
    std::srand(3); // a loop that tilts the picture well away from upright
    GameRig rig;
    rig.frame();
    rig.frame();
    ASSERT_EQ(rig.game().currentState(), StatePlay);
    // Let the loop turn the picture well away from upright.
    for (int i = 0; i < 1200 && std::abs(rig.game().wobble().angle) < 0.8f; ++i)
        rig.step(sf::Time::Zero);
    // The steps above had no length, so the picture turned without using up any of the grace. This
    // copy stays true for every probe, as no step follows it.
    const PlanetWobble planet = rig.game().wobble();
    ASSERT_GT(std::abs(planet.angle), 0.8f);

    struct Probe {
        const char* name;
        double x, y; // planet-local point aimed at
    };
    // Each point lies more than 3 pixels from an edge, so an error of up to one pixel cannot carry
    // it across. It also keeps the outside points clear of the cast to int, which would turn -0.5
    // into 0 and so count it as inside; -6.5 ends at -5 or lower.
    const Probe probes[] = {
        {"near the top-left corner", 3.4, 3.4},   {"centre", 256.0, 256.0},
        {"far right, middle", 508.6, 256.0},      {"bottom edge, middle", 256.0, 508.6},
        {"far corner", 508.6, 508.6},             {"just past the right edge", 514.4, 256.0},
        {"just past the bottom edge", 256.0, 514.4}, {"left of the square", -6.5, 256.0},
        {"above the square", 256.0, -6.5},
    };
    for (const Probe& probe : probes) {
        SCOPED_TRACE(probe.name);
        rig.planet(0).clicks.clear();
        const sf::Vector2<double> aim = windowFromLocal(planet, probe.x, probe.y);
        // Rounding to whole pixels moves the aim by at most half a pixel on each axis, about 0.71
        // in all. Turning it back keeps that length, so the limit of 1.0 below holds at any tilt.
        const sf::Vector2i window(static_cast<int>(std::lround(aim.x)), static_cast<int>(std::lround(aim.y)));
        const sf::Vector2<double> local = localFromWindow(planet, window.x, window.y);
        const sf::Vector2i expected(static_cast<int>(local.x), static_cast<int>(local.y));
        // The pixel reached is the one drawn at the click, within the rounding of the click itself.
        ASSERT_LE(std::abs(local.x - probe.x), 1.0);
        ASSERT_LE(std::abs(local.y - probe.y), 1.0);
        rig.game().handleEvent(mouseRelease(window.x, window.y));
        const bool inside = expected.x >= 0 && expected.x < 512 && expected.y >= 0 && expected.y < 512;
        if (inside) {
            ASSERT_EQ(rig.planet(0).clicks.size(), 1u);
            EXPECT_EQ(rig.planet(0).clicks[0], expected);
        } else {
            EXPECT_THAT(rig.planet(0).clicks, IsEmpty());
        }
    }
}

TEST(GameInput, TheCutSceneAdvancesOnReleasesAnywhereAndEndsOnTheFifthInTheSameFrame)
{
    GameRig rig;
    ASSERT_TRUE(rig.reach(0, StateCutscene));
    const CutScene& scene = rig.game().cutscene();
    ASSERT_EQ(scene.getCurrentBubble(), 0);
    rig.frame({mousePress(400, 300), skip()});
    EXPECT_EQ(scene.getCurrentBubble(), 0) << "only releases advance the bubbles";
    // Four releases take the scene from bubble 0 to 4, with different buttons and with one point
    // outside the 800 by 600 window.
    rig.frame({mouseRelease(0, 0)});
    rig.frame({mouseRelease(799, 599, sf::Mouse::Right)});
    rig.frame({mouseRelease(-40, 700)});
    rig.frame({mouseRelease(780, 20, sf::Mouse::Middle)});
    EXPECT_EQ(scene.getCurrentBubble(), 4);
    EXPECT_EQ(rig.game().currentState(), StateCutscene);
    EXPECT_THAT(rig.planet(0).clicks, IsEmpty());
    // The first of these is the fifth release and ends the scene; the second must neither push the
    // count past 5 nor hold up the change of state.
    rig.frame({mouseRelease(10, 10), mouseRelease(10, 10)});
    EXPECT_EQ(scene.getCurrentBubble(), 5);
    EXPECT_EQ(rig.game().currentState(), StateLoad);
    EXPECT_EQ(rig.game().currentLevel(), 1);
}

TEST(GameInput, TheCatPlanetIsFedTheLastKnownPointerEveryFrameOfPlayEvenOutsideThePicture)
{
    GameRig rig;
    // Moved long before the cat planet plays: remembered, not fed.
    rig.frame({mouseMove(-60, 900)});
    ASSERT_TRUE(rig.reach(3, StateTransition));
    rig.planet(3).complete = false;
    EXPECT_THAT(rig.planet(3).pointer, IsEmpty()) << "not fed before its play";
    ASSERT_TRUE(rig.runUntil(StatePlay));
    // A frame with no move keeps feeding where the pointer was last seen.
    const struct {
        bool moves;
        sf::Vector2i point;
    } frames[] = {{false, {-60, 900}}, {false, {-60, 900}}, {true, {5000, -3000}}, {true, {400, 300}}, {false, {400, 300}}};
    std::size_t fed = 0;
    for (const auto& f : frames) {
        // Worked out before the frame runs, because the game maps the pointer with the planet's
        // pose as it stood then; a pose read afterwards may already have moved on.
        const sf::Vector2<double> local = localFromWindow(rig.game().wobble(), f.point.x, f.point.y);
        if (f.moves)
            rig.frame({mouseMove(f.point.x, f.point.y)});
        else
            rig.frame();
        ++fed;
        // Exactly one more entry per frame: a move event must not feed the planet a second time.
        ASSERT_EQ(rig.planet(3).pointer.size(), fed);
        EXPECT_EQ(rig.planet(3).pointer.back(), sf::Vector2i(static_cast<int>(local.x), static_cast<int>(local.y)));
    }
    for (int i : {0, 1, 2, 4, 5})
        EXPECT_THAT(rig.planet(i).pointer, IsEmpty()) << "planet " << i;
    rig.planet(3).complete = true;
    ASSERT_TRUE(rig.runUntil(StateOrb));
    const std::size_t atCompletion = rig.planet(3).pointer.size();
    rig.frame();
    EXPECT_EQ(rig.planet(3).pointer.size(), atCompletion) << "not fed once its orb flies";
}

TEST(GameMotion, TheEyeIsHiddenUntilTheFirstOrbArrivesAndThenHoversAtItsRestingPoint)
{
    GameRig rig;
    ASSERT_TRUE(rig.reach(0, StateOrb));
    EXPECT_FALSE(rig.game().eyeFlight().visible);
    ASSERT_TRUE(rig.runUntil(StateCutscene));
    const EyeFlight& eye = rig.game().eyeFlight();
    EXPECT_TRUE(eye.visible);
    EXPECT_EQ(sf::Vector2f(eye.xs[1], eye.ys[1]), sf::Vector2f(94.f, 300.f)) << "hover loop passes the rest";
    // Compares texture addresses, so it relies on solidTexture giving the same object for the same
    // colour and size.
    EXPECT_EQ(eye.sprite.getTexture(), &solidTexture(eyeColour, 48)) << "the first orb became the eye";
}

TEST(GameMotion, EveryTransitionHandsTheEyeBackAtItsRestingPointEvenAtAHalvedFrameRate)
{
    for (const sf::Time frameTime : {sf::seconds(1.f / 60.f), sf::seconds(1.f / 30.f)}) {
        GameRig rig;
        for (int level = 1; level <= 5; ++level) {
            ASSERT_TRUE(rig.reach(level, StateTransition));
            while (rig.game().currentState() == StateTransition)
                rig.step(frameTime);
            const EyeFlight& eye = rig.game().eyeFlight();
            // Compared exactly, without a tolerance: longer frames overshoot the end of the slide
            // by more, and none of that may carry over into the hover.
            EXPECT_EQ(sf::Vector2f(eye.xs[1], eye.ys[1]), sf::Vector2f(94.f, 300.f))
                << "hover after the slide into planet " << level << " at " << frameTime.asSeconds() << " s a frame";
        }
    }
}

TEST(GameMotion, AnOrbStartsWhereThePlanetDrewIt)
{
    GameRig rig;
    ASSERT_TRUE(rig.reach(1, StatePlay));
    rig.frame();
    ASSERT_EQ(rig.game().currentState(), StateOrb);
    // Held by reference so that the last check reads where the orb came to rest. It stays valid
    // only while no further orb joins the collection.
    const Orb& orb = rig.game().collectedOrbs().back();
    // The orb's middle, turned with the planet; the flying orb is drawn upright around it.
    const double half = 40.0;
    // The middle is turned and the half size taken off afterwards, because the flying sprite is
    // upright. Turning the corner itself would miss by about 1.4 pixels on each axis at a tilt of
    // two degrees, far beyond the tolerance of 1e-3.
    const sf::Vector2<double> middle =
        windowFromLocal(rig.game().wobble(), fakeOrbPosition.x + half, fakeOrbPosition.y + half);
    EXPECT_NEAR(orb.x, middle.x - half, 1e-3);
    EXPECT_NEAR(orb.y, middle.y - half, 1e-3);
    ASSERT_TRUE(rig.runUntil(StateLoad));
    EXPECT_EQ(sf::Vector2f(orb.x, orb.y), sf::Vector2f(94.f, 300.f)) << "arrived at the eye's rest";
}

TEST(GameMotion, AfterTheGameIsOverTheEyeGlidesIntoItsSocketAndStaysThere)
{
    GameRig rig;
    ASSERT_TRUE(rig.reach(6, StateFinished));
    // The cast to a reference throws if level 6 is anything but the end scene, so the test cannot
    // go on with a wrong one.
    const auto& end = dynamic_cast<const EndSequence&>(rig.game().level(6));
    EXPECT_FALSE(end.isEyeReturned());
    EXPECT_TRUE(rig.game().eyeFlight().visible);
    // 119 frames of a sixtieth of a second make about 1.98 s, one frame short of the glide's end;
    // the single frame after the loop completes it.
    for (int i = 0; i < 119; ++i)
        rig.frame();
    EXPECT_FALSE(end.isEyeReturned()) << "the glide takes two seconds";
    EXPECT_TRUE(rig.game().eyeFlight().visible);
    rig.frame();
    EXPECT_TRUE(end.isEyeReturned());
    EXPECT_FALSE(rig.game().eyeFlight().visible);
    EXPECT_EQ(end.getReturnedEye().getPosition(), sf::Vector2f(81.f, 204.f));
    for (int i = 0; i < 200; ++i)
        rig.frame();
    // The path's time goes on growing after the eye is home, and that must neither bring the eye
    // back out nor change the state.
    EXPECT_GT(rig.game().eyeFlight().t, 2.f) << "the eye's path no longer wraps";
    EXPECT_TRUE(end.isEyeReturned());
    EXPECT_EQ(rig.game().currentState(), StateFinished);
}
