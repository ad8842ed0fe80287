/*
 * Tests free helper functions: curve and easing maths, a rectangle hit test, a random number
 * source and the sound pool. The maths tests compare results with values worked out by hand,
 * including inputs at and beyond the ends of the range. The pool tests work on one ring of voices
 * that is not rebuilt for them, so they read the next slot first and count from there instead of
 * assuming slot 0.
 */
#include "levels/scene_helpers.h"

#include "resources/assets.h"
#include "support/console_capture.h"
#include "support/real_asset_pack.h"

#include <SFML/Audio/SoundBuffer.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct SplineCase {
    float t;
    float expectedShare; // of the way from a to b
};

TEST(CatmullRom, FourPointsWithRepeatedEndsEaseFromFirstToLast)
{
    const float a = 2.f;
    const float b = 10.f;
    // Doubling both ends leaves one segment from a to b, whose share is (t + 3t^2 - 2t^3) / 2. At
    // t = 0.25 that is 0.40625 / 2 = 0.203125, which puts the value at 2 + 0.203125 * 8 = 3.625.
    // Times outside 0..1 clamp to the nearer end, and NaN counts as 0.
    const float points[] = {a, a, b, b};
    const float inf = std::numeric_limits<float>::infinity();
    const SplineCase cases[] = {
        {0.f, 0.f},      {0.25f, 0.203125f}, {0.5f, 0.5f}, {0.75f, 0.796875f}, {1.f, 1.f},
        {-0.5f, 0.f},    {7.f, 1.f},         {-inf, 0.f},  {inf, 1.f},
        {std::numeric_limits<float>::quiet_NaN(), 0.f},
    };
    for (const SplineCase& c : cases)
        EXPECT_NEAR(catmullRom(4, points, c.t), a + c.expectedShare * (b - a), 1e-5f) << "t = " << c.t;
}

TEST(CatmullRom, EndsExactlyOnTheLastInnerPointAndPassesThroughTheOthers)
{
    // The outermost points only steer the curve, so seven points give four segments running from
    // points[1] to points[5].
    const float points[] = {0.3f, 1.7f, -2.9f, 4.1f, 0.123457f, 9.87654f, -5.5f};
    EXPECT_EQ(catmullRom(7, points, 1.f), points[5]);
    EXPECT_EQ(catmullRom(7, points, 0.f), points[1]);
    // Segment starts fall at t = k / 4 for seven points.
    for (int k = 1; k < 4; ++k)
        EXPECT_NEAR(catmullRom(7, points, static_cast<float>(k) / 4.f), points[k + 1], 1e-5f) << "k = " << k;
    // The largest float below 1 must land beside the end point, so the exact result at t = 1 does
    // not hide a jump just before it.
    EXPECT_NEAR(catmullRom(7, points, std::nextafter(1.f, 0.f)), points[5], 1e-4f);
}

TEST(CatmullRom, ClosedLoopReturnsToItsStartWithoutAJump)
{
    const float x0 = 0.f; // near zero so float differences stay precise
    // The cycle is x0, +1, +4.5, +3. The point before the start and the one after the end repeat
    // its neighbours, so both ends get the same tangent: (1 - 3) / 2 = -1 per segment, or about -4
    // per unit of t over four segments.
    const float loop[] = {x0 + 3.f, x0, x0 + 1.f, x0 + 4.5f, x0 + 3.f, x0, x0 + 1.f};
    EXPECT_EQ(catmullRom(7, loop, 0.f), x0);
    EXPECT_EQ(catmullRom(7, loop, 1.f), x0);
    // Slope at both ends matches: the loop closes without a kink.
    const float h = 1e-4f;
    const float startSlope = (catmullRom(7, loop, h) - catmullRom(7, loop, 0.f)) / h;
    const float endSlope = (catmullRom(7, loop, 1.f) - catmullRom(7, loop, 1.f - h)) / h;
    EXPECT_NEAR(startSlope, endSlope, 0.05f);
    // The points span 0 to 4.5, but a Catmull-Rom curve may swing past its points, hence the
    // margin on both sides.
    for (float t = 0.f; t <= 1.f; t += 0.01f) {
        const float v = catmullRom(7, loop, t);
        EXPECT_GT(v, x0 - 2.f);
        EXPECT_LT(v, x0 + 7.f);
    }
}

TEST(SmootherStep, EdgesClampAndMidpoint)
{
    // With edges 0 and 2, x = 0.5 is a quarter of the way: 6t^5 - 15t^4 + 10t^3 at t = 0.25 gives
    // 0.103515625. The value for 1.5 is its mirror, 1 minus that.
    const struct {
        float x;
        float expected;
    } cases[] = {{1.f, 0.5f}, {3.f, 1.f}, {-1.f, 0.f}, {0.f, 0.f}, {2.f, 1.f}, {0.5f, 0.103515625f}, {1.5f, 0.896484375f}};
    for (const auto& c : cases)
        EXPECT_NEAR(smootherStep(0.f, 2.f, c.x), c.expected, 1e-6f) << "x = " << c.x;
    EXPECT_EQ(smootherStep(1.f, 1.f, 1.f), 0.f) << "equal edges give no NaN";
}

// Half-open on both axes, and exact where left + width or top + height leaves the int range
// (a frame read from a damaged sheet can hold any 32-bit numbers).
TEST(RectContains, HalfOpenAndExactForAnyRectangle)
{
    // With left = 100 and width = most the right edge is 2147483747, beyond int, so a plain int
    // sum would overflow. With left = least and width = most it is -1, so -2 is still inside and 0
    // is not. Zero or negative sizes contain nothing.
    constexpr int most = std::numeric_limits<int>::max();
    constexpr int least = std::numeric_limits<int>::min();
    const struct {
        sf::IntRect rect;
        int x;
        int y;
        bool inside;
    } cases[] = {
        {{10, 20, 5, 6}, 10, 20, true},
        {{10, 20, 5, 6}, 14, 25, true},
        {{10, 20, 5, 6}, 15, 20, false},
        {{10, 20, 5, 6}, 10, 26, false},
        {{10, 20, 5, 6}, 9, 20, false},
        {{10, 20, 0, 6}, 10, 20, false},
        {{10, 20, -5, 6}, 8, 20, false},
        {{0, 0, most, most}, 300, 400, true},
        {{100, 100, most, most}, 300, 400, true},
        {{100, 100, most, most}, most, most, true},
        {{most, most, most, most}, most, most, true},
        {{most, 0, 1, 1}, most, 0, true},
        {{least, least, most, most}, -2, -2, true},
        {{least, least, most, most}, 0, 0, false},
        {{least, 0, -1, 1}, least, 0, false},
        {{5, 5, least, least}, 0, 0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rectContains(c.rect, c.x, c.y), c.inside)
            << c.rect.left << "," << c.rect.top << "," << c.rect.width << "," << c.rect.height << " at " << c.x
            << "," << c.y;
}

TEST(RandomUnit, StaysWithinZeroAndOne)
{
    // Both start at the opposite end of the range so that the first draw replaces them. The spread
    // checks after the loop catch a source that is stuck or covers only part of the range.
    float lowest = 1.f;
    float highest = 0.f;
    for (int i = 0; i < 2000; ++i) {
        const float r = randomUnit();
        ASSERT_GE(r, 0.f);
        ASSERT_LE(r, 1.f);
        lowest = std::min(lowest, r);
        highest = std::max(highest, r);
    }
    EXPECT_LT(lowest, 0.1f);
    EXPECT_GT(highest, 0.9f);
}

class SoundPool : public ::testing::Test {
protected:
    void SetUp() override { useRealAssetPack(); }
};

TEST_F(SoundPool, EleventhSoundInOneFrameReusesTheFirstSlot)
{
    const char* names[] = {"01-mushroom.wav", "03-orbabsorb.wav", "05-gargoyle-turn.wav", "07-machine-button.wav",
                           "10-bunny-disappear.wav", "11-powerup.wav", "12-powerdown.wav", "08-machine-hatch.wav",
                           "06-gargoyle-lava.wav", "02-planetorb-soulretract.wav", "04-eyeball-flying.wav"};
    // Eleven calls leave the cursor one past this slot because the pool holds ten voices: from
    // slot 3 they fill 3 to 9, then 0 to 2, then 3 again, and the cursor stops at 4.
    const int first = soundPoolNextSlot();
    for (int i = 0; i < 11; ++i)
        playSound(names[i], 5 + i);

    EXPECT_EQ(soundPoolNextSlot(), (first + 1) % soundPoolSize);
    // Starts at 1 because call 0 lost its slot to call 10. The distinct volumes 5 + i tie each
    // voice to its call.
    for (int i = 1; i < soundPoolSize; ++i) {
        const sf::Sound* voice = soundPoolVoice((first + i) % soundPoolSize);
        ASSERT_NE(voice, nullptr);
        EXPECT_EQ(voice->getBuffer(), getSoundBuffer(names[i])) << "slot of call " << i;
        EXPECT_NEAR(voice->getVolume(), static_cast<float>(5 + i), 0.01f);
    }
    const sf::Sound* reused = soundPoolVoice(first);
    ASSERT_NE(reused, nullptr);
    EXPECT_EQ(reused->getBuffer(), getSoundBuffer(names[10])) << "the first sound was cut off";
    EXPECT_NEAR(reused->getVolume(), 15.f, 0.01f);
    EXPECT_EQ(reused->getStatus(), sf::Sound::Playing);
    EXPECT_EQ(soundPoolVoice(soundPoolSize), nullptr);
    EXPECT_EQ(soundPoolVoice(-1), nullptr);
}

TEST_F(SoundPool, UnknownSoundReportsSilencesItsSlotAndStillAdvances)
{
    const int slot = soundPoolNextSlot();
    // One full round brings the cursor back to `slot` and leaves a playing voice there, so the
    // failed call below has something to silence.
    for (int i = 0; i < soundPoolSize; ++i)
        playSound("01-mushroom.wav", 40);
    ASSERT_EQ(soundPoolVoice(slot)->getStatus(), sf::Sound::Playing);

    ConsoleCapture err(std::cerr);
    playSound("no-such-sound.wav", 70);
    EXPECT_EQ(err.text(), "Soundbuffer no-such-sound.wav has not been pre-loaded!\n");
    EXPECT_EQ(soundPoolNextSlot(), (slot + 1) % soundPoolSize);
    EXPECT_EQ(soundPoolVoice(slot)->getBuffer(), nullptr);
    EXPECT_EQ(soundPoolVoice(slot)->getStatus(), sf::Sound::Stopped);
}

} // namespace
