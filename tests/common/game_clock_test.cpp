/*
 * Checks how game clocks measure time against one shared current source, which is real time unless
 * a ScopedManualTime is alive. Manual time makes exact comparisons possible, while the real-time
 * tests sleep and compare against bounds. Manual sources nest, and leaving a scope hands control
 * back to the one outside it. Pausing acts on this shared state and not on a single clock, so a
 * test that pauses real time must also resume it.
 */
#include "common/game_clock.h"
#include "support/manual_time.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(GameClock, ManualTimeMovesOnlyWhenAdvancedAndRestartReturnsTheLap)
{
    ScopedManualTime time;
    GameClock clock;
    EXPECT_EQ(clock.getElapsedTime(), sf::Time::Zero);
    // A real sleep shows that the wall clock has no influence while manual time is installed.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(clock.getElapsedTime(), sf::Time::Zero);

    time.advanceSeconds(1.5f);
    EXPECT_EQ(clock.getElapsedTime(), sf::seconds(1.5f));
    // sf::Time counts whole microseconds, so even this smallest step must show up exactly.
    time.advance(sf::microseconds(1));
    EXPECT_EQ(clock.getElapsedTime(), sf::seconds(1.5f) + sf::microseconds(1));

    EXPECT_EQ(clock.restart(), sf::seconds(1.5f) + sf::microseconds(1));
    EXPECT_EQ(clock.getElapsedTime(), sf::Time::Zero);
    time.advanceSeconds(0.25f);
    EXPECT_EQ(clock.getElapsedTime(), sf::seconds(0.25f));
}

TEST(GameClock, ClocksStartedAtDifferentTimesShareOneSource)
{
    ScopedManualTime time;
    GameClock early;
    time.advanceSeconds(2.f);
    GameClock late;
    time.advanceSeconds(1.f);
    EXPECT_EQ(early.getElapsedTime(), sf::seconds(3.f));
    EXPECT_EQ(late.getElapsedTime(), sf::seconds(1.f));
    // The free function and the installed source must give the same instant, since clocks are
    // differences between such readings.
    EXPECT_EQ(time.source().now() - currentTime(), sf::Time::Zero);
}

TEST(GameClock, NestedManualTimeHandsBackToTheOuterOneNotToRealTime)
{
    ScopedManualTime outer;
    GameClock clock;
    {
        ScopedManualTime inner;
        inner.advanceSeconds(5.f);
    }
    outer.advanceSeconds(2.f);
    // The inner source's 5 seconds must not count: the clock began at the outer source's zero and
    // sees only its 2 seconds.
    EXPECT_EQ(clock.getElapsedTime(), sf::seconds(2.f));
}

TEST(GameClock, RealTimeRunsWhenNoManualTimeIsInstalled)
{
    {
        ScopedManualTime time;
        time.advanceSeconds(1000.f);
    }
    GameClock clock;
    const sf::Time first = clock.getElapsedTime();
    EXPECT_GE(first, sf::Time::Zero);
    EXPECT_LT(first, sf::seconds(1.f)) << "manual time leaked past its scope";
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const sf::Time second = clock.getElapsedTime();
    // sleep_for waits at least as long as asked, so the lower bound is firm; the upper bound below
    // is wide to allow for a slow machine.
    EXPECT_GE(second - first, sf::milliseconds(20));
    EXPECT_LT(second, sf::seconds(10.f));
}

} // namespace

TEST(GameClockPause, NoGameTimePassesWhilePausedAndClocksRunOnFromWhereTheyStood)
{
    ScopedManualTime time;
    GameClock clock;
    time.advanceSeconds(1.f);
    pauseGameTime();
    pauseGameTime(); // a second pause changes nothing
    EXPECT_TRUE(gameTimePaused());
    time.advanceSeconds(10.f);
    EXPECT_EQ(clock.getElapsedTime(), sf::seconds(1.f));
    // A clock restarted while paused starts from the frozen instant.
    GameClock startedWhilePaused;
    // The lap is still 1 second, because the 10 seconds advanced during the pause do not count.
    EXPECT_EQ(clock.restart(), sf::seconds(1.f));
    time.advanceSeconds(3.f);
    resumeGameTime();
    resumeGameTime();
    EXPECT_FALSE(gameTimePaused());
    EXPECT_EQ(clock.getElapsedTime(), sf::Time::Zero);
    EXPECT_EQ(startedWhilePaused.getElapsedTime(), sf::Time::Zero);
    time.advanceSeconds(0.5f);
    EXPECT_EQ(clock.getElapsedTime(), sf::seconds(0.5f));
    EXPECT_EQ(startedWhilePaused.getElapsedTime(), sf::seconds(0.5f));
    // Pauses add up.
    pauseGameTime();
    time.advanceSeconds(7.f);
    resumeGameTime();
    time.advanceSeconds(0.25f);
    // 0.5 s before the second pause plus 0.25 s after it; the 7 seconds between are left out, as
    // were the earlier 13.
    EXPECT_EQ(clock.getElapsedTime(), sf::seconds(0.75f));
}

TEST(GameClockPause, RealTimeStandsStillWhilePaused)
{
    GameClock clock;
    pauseGameTime();
    const sf::Time atPause = clock.getElapsedTime();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Exact equality works on real time only because the paused reading is frozen.
    EXPECT_EQ(clock.getElapsedTime(), atPause);
    resumeGameTime();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_GE(clock.getElapsedTime() - atPause, sf::milliseconds(5)) << "it runs again";
}

TEST(GameClockPause, ANewTimeSourceStartsUnpaused)
{
    ScopedManualTime outer;
    pauseGameTime();
    {
        ScopedManualTime inner;
        EXPECT_FALSE(gameTimePaused());
        GameClock clock;
        inner.advanceSeconds(2.f);
        EXPECT_EQ(clock.getElapsedTime(), sf::seconds(2.f));
    }
    // The pause made under outer does not return with it: handing back to the outer source also
    // leaves game time running.
    EXPECT_FALSE(gameTimePaused());
}
