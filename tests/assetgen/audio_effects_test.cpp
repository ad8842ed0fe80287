// Sound effects must be clean: right format and length, no clipping, no click at either end.
#include "audio_signal.h"
#include "generated_pack.h"

#include <gtest/gtest.h>

#include <cctype>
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

INSTANTIATE_TEST_SUITE_P(Pack, OneShot, testing::ValuesIn(oneShots()), nameOf);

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
