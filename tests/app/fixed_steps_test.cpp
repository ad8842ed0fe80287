/*
 * Feeds runs of frame lengths to FixedSteps and counts the steps it owes for them, first at steady
 * and jittering frame rates, then after a stall. stepsFor carries time that did not fill a step
 * over to later calls, so the calls on one object depend on each other and their order matters.
 */
#include "app/fixed_steps.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

struct FrameRateCase {
    const char* name;
    std::vector<sf::Time> frames; // repeated in turn
    int framesRun;
    int totalSteps;
    std::set<int> stepsSeen;
};

sf::Time fps(float rate) { return sf::seconds(1.f / rate); }

} // namespace

TEST(FixedSteps, TwentySecondsOfFramesAtAnyRateOweTwentySecondsOfSteps)
{
    // Twenty seconds at 60 steps a second are 1200 steps. At 45 fps these fall on 900 frames, so
    // some frames owe one step and others two.
    const FrameRateCase cases[] = {
        {"60 fps", {fps(60.f)}, 1200, 1200, {1}},
        // The frame limiter sleeps whole milliseconds: 16 and 17 ms frames, still one step each.
        {"60 fps, limiter jitter", {sf::milliseconds(16), sf::milliseconds(17), sf::milliseconds(17)}, 1200, 1200, {1}},
        {"60 fps, 1.9 ms either way", {sf::microseconds(14767), sf::microseconds(18567)}, 1200, 1200, {1}},
        {"45 fps", {fps(45.f)}, 900, 1200, {1, 2}},
        {"30 fps", {fps(30.f)}, 600, 1200, {2}},
        {"24 fps", {fps(24.f)}, 480, 1200, {2, 3}},
        {"120 fps", {fps(120.f)}, 2400, 1200, {0, 1}},
        {"paused: no game time", {sf::Time::Zero}, 600, 0, {0}},
    };
    for (const FrameRateCase& c : cases) {
        // A new object for each case, so no leftover time from the last one shifts the count.
        FixedSteps steps;
        int total = 0;
        std::set<int> seen;
        for (int frame = 0; frame < c.framesRun; ++frame) {
            const int owed = steps.stepsFor(c.frames[static_cast<std::size_t>(frame) % c.frames.size()]);
            total += owed;
            seen.insert(owed);
        }
        EXPECT_EQ(total, c.totalSteps) << c.name;
        EXPECT_EQ(seen, c.stepsSeen) << c.name;
    }
}

TEST(FixedSteps, AStallOwesOnlyAHandfulAndForgetsTheRest)
{
    FixedSteps steps;
    EXPECT_EQ(steps.stepsFor(fps(60.f)), 1);
    // Two seconds would be 120 steps. The surplus is dropped, not saved up.
    EXPECT_EQ(steps.stepsFor(sf::seconds(2.f)), FixedSteps::maxStepsPerFrame);
    // The game has slowed down: the next ordinary frame is one step, not a backlog.
    EXPECT_EQ(steps.stepsFor(fps(60.f)), 1);
    EXPECT_EQ(steps.stepsFor(sf::seconds(5.f / 60.f)), 5) << "exactly the cap is still real time";
    EXPECT_EQ(steps.stepsFor(sf::seconds(6.f / 60.f)), FixedSteps::maxStepsPerFrame);
    EXPECT_EQ(steps.stepsFor(sf::microseconds(-5000)), 0) << "time never runs backwards";
}
