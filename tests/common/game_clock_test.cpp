#include "common/game_clock.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(GameClock, ManualTimeMovesOnlyWhenAdvancedAndRestartReturnsTheLap)
{
    ScopedManualTime time;
    GameClock clock;
    EXPECT_EQ(clock.getElapsedTime(), sf::Time::Zero);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(clock.getElapsedTime(), sf::Time::Zero);

    time.advanceSeconds(1.5f);
    EXPECT_EQ(clock.getElapsedTime(), sf::seconds(1.5f));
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
    EXPECT_GE(second - first, sf::milliseconds(20));
    EXPECT_LT(second, sf::seconds(10.f));
}

} // namespace
