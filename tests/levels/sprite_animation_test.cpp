/*
 * Tests the frame timing of SpriteAnimation without an asset pack, using a strip of equal frames
 * on an empty texture. The frame corners lie 10 pixels apart, so the sprite's texture rectangle
 * reveals which frame is really shown, independently of the frame counter. One test runs an
 * animation at the game's step rate, another probes the exact moment of change, and a table covers
 * single updates from a chosen frame. The last one checks what a reset clears and what it keeps.
 */
#include "levels/sprite_animation.h"

#include "support/sfml_printers.h"

#include <SFML/Graphics/Texture.hpp>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

constexpr float frameStep = 1.f / 60.f;

// An animation of `count` frames laid out left to right, 10 x 8 pixels each.
SpriteAnimation stripAnimation(const sf::Texture& texture, int count, float frameTime, bool loop)
{
    SpriteAnimation animation;
    // Has to come first, because a reset sets the frame count to 1, the frame time to 1 and
    // looping to true, which would overwrite the values below. The sprite keeps a pointer to the
    // texture, so the texture must outlive the animation.
    animation.resetPicture({&texture, nullptr});
    animation.frameCount = count;
    animation.frameTime = frameTime;
    animation.loop = loop;
    animation.frameWidth = 10;
    animation.frameHeight = 8;
    // The row starts at y = 3 rather than 0, so a rectangle that ignores the frame's y is noticed.
    for (int i = 0; i < count; ++i)
        animation.frames[i] = {i * 10, 3};
    animation.restart();
    return animation;
}

class SpriteAnimationTest : public ::testing::Test {
protected:
    // 320 x 16 has room for 32 frames of 10 x 8 at y = 3. A failed assertion here keeps the test
    // body from running.
    void SetUp() override { ASSERT_TRUE(texture.create(320, 16)); }
    sf::Texture texture;
};

TEST_F(SpriteAnimationTest, TwoFrameOpeningAtTheGameStepShowsFrameOneThenFinishesAfterTwoFrameTimes)
{
    SpriteAnimation animation = stripAnimation(texture, 2, 0.3f, false);
    int step = 0;
    int firstFrameOneStep = -1;
    int finishedStep = -1;
    // The end is expected after about 36 to 38 steps; the limit of 200 stops the loop if the
    // animation never finishes.
    while (step < 200 && finishedStep < 0) {
        animation.update(frameStep);
        ++step;
        if (firstFrameOneStep < 0 && animation.currentFrame == 1)
            firstFrameOneStep = step;
        if (animation.finished)
            finishedStep = step;
    }
    // 0.3 s is 18 steps; float sums may land just below it, so the change comes at 18 or 19.
    ASSERT_GE(firstFrameOneStep, 18);
    ASSERT_LE(firstFrameOneStep, 19);
    // If the animation never finished, finishedStep is still -1 and the difference is negative,
    // which fails the next check.
    const int frameOneSteps = finishedStep - firstFrameOneStep;
    EXPECT_GE(frameOneSteps, 18);
    EXPECT_LE(frameOneSteps, 19);
    EXPECT_EQ(animation.currentFrame, 1);
    EXPECT_EQ(animation.sprite.getTextureRect(), sf::IntRect(10, 3, 10, 8));

    animation.update(5.f);
    EXPECT_EQ(animation.currentFrame, 1) << "a finished animation stays put";
}

TEST_F(SpriteAnimationTest, ElapsedExactlyOneFrameTimeDoesNotChangeTheFrame)
{
    // 0.25 has an exact binary form, so the comparison at the boundary is free of rounding. The
    // frame changes only once the elapsed time exceeds the frame time.
    SpriteAnimation animation = stripAnimation(texture, 2, 0.25f, false);
    animation.update(0.25f);
    EXPECT_EQ(animation.currentFrame, 0);
    animation.update(0.001f);
    EXPECT_EQ(animation.currentFrame, 1);
    // Drops the time left over from the change, so the next 0.25 s is again exactly one frame
    // time.
    animation.elapsed = 0.f;
    animation.update(0.25f);
    EXPECT_FALSE(animation.finished) << "last frame shown for exactly one frame time";
    animation.update(0.001f);
    EXPECT_TRUE(animation.finished);
}

struct StepCase {
    const char* name;
    int frameCount;
    float frameTime;
    bool loop;
    bool rewindOnEnd;
    int startFrame;
    float step;
    int expectedFrame;
    bool expectedFinished;
};

// One update moves at most one frame: 5 s at 0.1 s a frame goes from 0 to 1, not 50 frames on.
// With a frame time of 0, a step of 1/60 s already exceeds it.
const StepCase stepCases[] = {
    {"LongStepAdvancesOneFrameOnly", 6, 0.1f, false, false, 0, 5.f, 1, false},
    {"HugeStepAdvancesOneFrameOnly", 6, 0.1f, true, false, 2, 1e30f, 3, false},
    {"LoopingLastFrameWrapsToZero", 3, 0.1f, true, false, 2, 0.11f, 0, false},
    {"LoopingLastFrameWaitsForItsTime", 3, 0.1f, true, false, 2, 0.09f, 2, false},
    {"NonLoopingLastFrameFinishesInPlace", 3, 0.1f, false, false, 2, 0.11f, 2, true},
    {"RewindOnEndShowsFrameZero", 3, 0.1f, false, true, 2, 0.11f, 0, true},
    {"ZeroFrameTimeStillSteps", 4, 0.f, false, false, 0, frameStep, 1, false},
};

// What ctest and failure messages show of a case, instead of its raw bytes.
void PrintTo(const StepCase& c, std::ostream* os)
{
    *os << c.frameCount << " frames of " << c.frameTime << " s" << (c.loop ? ", looping" : "")
        << (c.rewindOnEnd ? ", rewinding" : "") << ", from frame " << c.startFrame << " by " << c.step << " s";
}

class SpriteAnimationStep : public SpriteAnimationTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(SpriteAnimationStep, OneUpdate)
{
    const StepCase& c = GetParam();
    SpriteAnimation animation = stripAnimation(texture, c.frameCount, c.frameTime, c.loop);
    animation.rewindOnEnd = c.rewindOnEnd;
    // Chosen after the strip is set up, since its restart would go back to the first frame.
    animation.showFrame(c.startFrame);

    animation.update(c.step);

    EXPECT_EQ(animation.currentFrame, c.expectedFrame);
    EXPECT_EQ(animation.finished, c.expectedFinished);
    EXPECT_EQ(animation.sprite.getTextureRect(), sf::IntRect(c.expectedFrame * 10, 3, 10, 8));
    // Equality is allowed because a frame is kept for exactly its time. For the case with frame
    // time 0 the two bounds force `elapsed` to be exactly 0, and a NaN from dividing by it would
    // fail both.
    if (!c.expectedFinished) {
        EXPECT_LE(animation.elapsed, c.frameTime) << "surplus time is dropped in whole frames";
        EXPECT_GE(animation.elapsed, 0.f);
    }
}

// The case name becomes part of the test's name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Cases, SpriteAnimationStep, ::testing::ValuesIn(stepCases),
                         [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

TEST_F(SpriteAnimationTest, ConstructionAndResetGiveASingleLoopingFrameButResetKeepsTheStrip)
{
    const SpriteAnimation blank;
    EXPECT_EQ(blank.sprite.getTexture(), nullptr);
    EXPECT_EQ(blank.frameCount, 0);
    EXPECT_EQ(blank.frameTime, 0.f);
    EXPECT_FALSE(blank.loop);

    // Gives the fields values that differ from those expected after the reset, so leftovers would
    // show. The 0.21 s update passes the 0.2 s frame time and leaves frame 1 current.
    SpriteAnimation animation = stripAnimation(texture, 4, 0.2f, false);
    animation.rewindOnEnd = true;
    animation.sprite.setPosition(40.f, 50.f);
    animation.sprite.setScale(2.f, 2.f);
    animation.update(0.21f);
    ASSERT_EQ(animation.currentFrame, 1);

    sf::Texture other;
    ASSERT_TRUE(other.create(64, 64));
    animation.resetPicture({&other, nullptr});
    EXPECT_EQ(animation.sprite.getTexture(), &other);
    EXPECT_EQ(animation.sprite.getPosition(), sf::Vector2f(0.f, 0.f));
    EXPECT_EQ(animation.sprite.getScale(), sf::Vector2f(1.f, 1.f));
    EXPECT_EQ(animation.currentFrame, 0);
    EXPECT_EQ(animation.frameCount, 1);
    EXPECT_EQ(animation.frameTime, 1.f);
    EXPECT_TRUE(animation.loop);
    EXPECT_FALSE(animation.rewindOnEnd);
    EXPECT_EQ(animation.sprite.getTextureRect(), sf::IntRect(0, 3, 10, 8)) << "frames and size survive";
}

} // namespace
