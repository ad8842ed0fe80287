// Sound effects must be clean: right format and length, no clipping, no click at either end.
#include "audio_signal.h"
#include "generated_pack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

using namespace audiotest;

namespace {

const std::string kHum = "09-machine-ambient-LOOP.wav";
constexpr int kFullScale = 32767;
// Below this the file has clipped or sits right at the edge of it.
constexpr int kClipLevel = 32440; // 99 % of full scale
// A file whose edge sample is this far from zero pops when it starts or stops.
constexpr int kClickLevel = 328; // 1 % of full scale

class Effect : public testing::TestWithParam<std::string> {};

std::string nameOf(const testing::TestParamInfo<std::string>& info)
{
    std::string name;
    for (char c : info.param)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

std::vector<std::string> oneShots()
{
    std::vector<std::string> names;
    for (const std::string& name : packtest::kSounds)
        if (name != kHum)
            names.push_back(name);
    return names;
}

} // namespace

TEST_P(Effect, Is44100HzAndLastsBetweenAFiftiethAndOneAndAHalfSeconds)
{
    const Decoded sound = decode(packtest::packDir() / GetParam());
    ASSERT_TRUE(sound.opened);
    EXPECT_EQ(sound.sampleRate, 44100u);
    EXPECT_GE(sound.channels, 1u);
    EXPECT_LE(sound.channels, 2u);
    EXPECT_GE(sound.seconds(), 0.05);
    EXPECT_LE(sound.seconds(), 1.5);
}

TEST_P(Effect, IsClearlyAudibleWithoutClipping)
{
    const Decoded sound = decode(packtest::packDir() / GetParam());
    ASSERT_TRUE(sound.opened);
    for (unsigned c = 0; c < sound.channels; ++c) {
        const int peak = peakOf(sound.channel(c));
        EXPECT_LT(peak, kClipLevel) << "channel " << c;
        // Quieter than -20 dB at its loudest, an effect is lost under the music.
        EXPECT_GT(peak, kFullScale / 10) << "channel " << c;
    }
}

INSTANTIATE_TEST_SUITE_P(Pack, Effect, testing::ValuesIn(packtest::kSounds), nameOf);

class OneShot : public testing::TestWithParam<std::string> {};

TEST_P(OneShot, StartsAndEndsAtSilenceSoItDoesNotClick)
{
    const Decoded sound = decode(packtest::packDir() / GetParam());
    ASSERT_TRUE(sound.opened);
    ASSERT_GT(sound.frames(), 1u);
    for (unsigned c = 0; c < sound.channels; ++c) {
        const std::vector<int> x = sound.channel(c);
        EXPECT_LE(std::abs(x.front()), kClickLevel) << "first sample, channel " << c;
        EXPECT_LE(std::abs(x.back()), kClickLevel) << "last sample, channel " << c;
    }
}

TEST_P(OneShot, FadesOutOverItsLastThirtyMillisecondsToTrueSilence)
{
    const Decoded sound = decode(packtest::packDir() / GetParam());
    ASSERT_TRUE(sound.opened);
    const std::size_t block = sound.sampleRate / 100; // 10 ms
    ASSERT_GT(sound.frames(), 3 * block);
    for (unsigned c = 0; c < sound.channels; ++c) {
        const std::vector<int> x = sound.channel(c);
        EXPECT_EQ(x.back(), 0) << "last sample, channel " << c;
        // The 10 ms blocks ending 20, 10 and 0 ms before the end each fall at least 3 dB below
        // the one before (an effect cut short holds its level until the last few ms), unless
        // already down at the bottom bits.
        constexpr double quietest = 2.0;
        double previous = rmsOf(x, x.size() - 3 * block, block);
        for (std::size_t k = 2; k > 0; --k) {
            const double level = rmsOf(x, x.size() - k * block, block);
            EXPECT_TRUE(level <= previous / std::sqrt(2.0) || level <= quietest)
                << "block ending " << (k - 1) * 10 << " ms before the end holds " << level << " after " << previous
                << ", channel " << c;
            previous = level;
        }
        const std::vector<int> lastMillisecond(x.end() - static_cast<std::ptrdiff_t>(block / 10), x.end());
        EXPECT_LE(peakOf(lastMillisecond), peakOf(x) / 1000) << "the last 1 ms is not 60 dB down, channel " << c;
    }
}

INSTANTIATE_TEST_SUITE_P(Pack, OneShot, testing::ValuesIn(oneShots()), nameOf);

namespace {

// RMS over both channels of the loudest 400 ms window, stepped by 100 ms.
double loudestMoment(const Decoded& sound)
{
    const std::size_t window = sound.sampleRate * 2 / 5;
    double loudest = 0.0;
    for (std::size_t start = 0; start + window <= sound.frames(); start += window / 4) {
        double power = 0.0;
        for (unsigned c = 0; c < sound.channels; ++c) {
            const double level = rmsOf(sound.channel(c), start, window);
            power += level * level;
        }
        loudest = std::max(loudest, std::sqrt(power / sound.channels));
    }
    return loudest;
}

double decibels(double ratio)
{
    return 20.0 * std::log10(ratio);
}

} // namespace

TEST(SplashSting, SitsLevelWithTheTitleTuneAtTheGainsOpenALReallyApplies)
{
    const Decoded sting = decode(packtest::packDir() / "tamsiel.wav");
    const Decoded tune = decode(packtest::packDir() / "intro.ogg");
    ASSERT_TRUE(sting.opened);
    ASSERT_TRUE(tune.opened);
    // A mono sound is panned, and so quieter than its samples; a stereo one plays as written.
    EXPECT_EQ(sting.channels, 2u);
    // The splash asks for volume 200, which OpenAL caps at a gain of 1; the tune plays at 50.
    const double stingGain = std::min(200.0 / 100.0, 1.0);
    const double tuneGain = 50.0 / 100.0;
    const double loudness = decibels(stingGain * loudestMoment(sting)) - decibels(tuneGain * loudestMoment(tune));
    EXPECT_NEAR(loudness, 0.0, 1.0) << "sting against tune, loudest 400 ms, dB";

    int stingPeak = 0;
    int tunePeak = 0;
    for (unsigned c = 0; c < sting.channels; ++c)
        stingPeak = std::max(stingPeak, peakOf(sting.channel(c)));
    for (unsigned c = 0; c < tune.channels; ++c)
        tunePeak = std::max(tunePeak, peakOf(tune.channel(c)));
    EXPECT_NEAR(decibels(stingGain * stingPeak) - decibels(tuneGain * tunePeak), 0.0, 1.0) << "peaks, dB";
}

TEST(MachineHum, RunsFromItsEndIntoItsStartWithoutASeam)
{
    const Decoded hum = decode(packtest::packDir() / kHum);
    ASSERT_TRUE(hum.opened);
    for (unsigned c = 0; c < hum.channels; ++c) {
        const std::vector<int> x = hum.channel(c);
        const Seam seam = seamOf(x);
        EXPECT_LE(seam.stepRatio, 1.0) << "jump at the loop point, channel " << c;
        EXPECT_LE(seam.bendRatio, 1.0) << "kink at the loop point, channel " << c;
        // A loop faded at its ends would dip on every repeat.
        const double whole = rmsOf(x, 0, x.size());
        EXPECT_GT(rmsOf(x, 0, 441), 0.3 * whole) << "first 10 ms, channel " << c;
        EXPECT_GT(rmsOf(x, x.size() - 441, 441), 0.3 * whole) << "last 10 ms, channel " << c;
    }
}
