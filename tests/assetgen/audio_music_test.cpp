// Music streams: stereo 44.1 kHz Ogg, loops that join seamlessly, layers that stay in step.
#include "audio_signal.h"
#include "generated_pack.h"

#include <SFML/Audio/Music.hpp>

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

using namespace audiotest;

namespace {

const std::vector<std::string> kLayers = {"bass.ogg", "clicks.ogg", "lead-hats.ogg", "kick-snare.ogg"};
const std::vector<std::string> kTracks = {"intro.ogg", "bass.ogg", "clicks.ogg", "lead-hats.ogg", "kick-snare.ogg",
                                          "level5.ogg"};
constexpr int kClipLevel = 32440; // 99 % of full scale

class Track : public testing::TestWithParam<std::string> {};

std::string nameOf(const testing::TestParamInfo<std::string>& info)
{
    std::string name;
    for (char c : info.param)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

} // namespace

TEST_P(Track, StreamsAsStereoAt44100HzForAFewBars)
{
    sf::Music music;
    ASSERT_TRUE(music.openFromFile((packtest::packDir() / GetParam()).string()));
    EXPECT_EQ(music.getChannelCount(), 2u);
    EXPECT_EQ(music.getSampleRate(), 44100u);
    // Long enough not to nag when looped, short enough to keep the pack small.
    EXPECT_GE(music.getDuration().asSeconds(), 15.0f);
    EXPECT_LE(music.getDuration().asSeconds(), 45.0f);
}

TEST_P(Track, StaysBelowFullScale)
{
    const Decoded track = decode(packtest::packDir() / GetParam());
    ASSERT_TRUE(track.opened);
    for (unsigned c = 0; c < track.channels; ++c)
        EXPECT_LT(peakOf(track.channel(c)), kClipLevel) << "channel " << c;
}

TEST_P(Track, LoopsWithoutASeamOrAFade)
{
    const Decoded track = decode(packtest::packDir() / GetParam());
    ASSERT_TRUE(track.opened);
    ASSERT_GT(track.frames(), 44100u);
    const std::size_t edge = 2205; // 50 ms
    for (unsigned c = 0; c < track.channels; ++c) {
        const std::vector<int> x = track.channel(c);
        // Only the step: the lossy codec roughens the finest curvature near a file's ends.
        EXPECT_LE(seamOf(x).stepRatio, 1.0) << "jump at the loop point, channel " << c;
        // Music that fades out and in at the loop point would dip on every repeat.
        const double whole = rmsOf(x, 0, x.size());
        EXPECT_GT(rmsOf(x, 0, edge), 0.05 * whole) << "first 50 ms, channel " << c;
        EXPECT_GT(rmsOf(x, x.size() - edge, edge), 0.05 * whole) << "last 50 ms, channel " << c;
    }
}

INSTANTIATE_TEST_SUITE_P(Pack, Track, testing::ValuesIn(kTracks), nameOf);

TEST(MusicLayers, ShareOneLengthAndFormatSoTheyLoopInStep)
{
    const Decoded first = decode(packtest::packDir() / kLayers.front());
    ASSERT_TRUE(first.opened);
    for (const std::string& name : kLayers) {
        const Decoded layer = decode(packtest::packDir() / name);
        ASSERT_TRUE(layer.opened) << name;
        EXPECT_EQ(layer.sampleRate, first.sampleRate) << name;
        EXPECT_EQ(layer.channels, first.channels) << name;
        EXPECT_EQ(layer.frames(), first.frames()) << name << " drifts against " << kLayers.front();
    }
}
