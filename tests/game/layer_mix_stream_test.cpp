// The layer mixer pulled directly, with no audio device: what it hands the audio thread.
#include "game/layer_mix_stream.h"
#include "support/console_capture.h"
#include "support/sound_bytes.h"

#include <SFML/Audio/OutputSoundFile.hpp>
#include <SFML/System/Sleep.hpp>

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The format of each WAV that LayerFiles writes, and the one the mixer is expected to report. A
// frame is one sample per channel, so at two channels frame k starts at sample 2k of a chunk.
constexpr unsigned rate = 44100;
constexpr unsigned channels = 2;
constexpr int layers = LayerMixStream::layerCount;
// Not a whole number of chunks, so every wrap lands inside a chunk.
constexpr std::uint64_t loopFrames = 44100 + 7;

// A layer's sample at `frame`, channel `c`: noise, different per layer, loud enough that four
// add up to nearly full scale without clipping.
sf::Int16 layerSample(int layer, std::uint64_t frame, unsigned c)
{
    // The interleaved sample number, `frame * 2 + c + 1`, differs for each frame and channel, and
    // the layer goes in from bit 40 up, so a mix shifted by a frame or with swapped channels or
    // layers gives other values. The same arguments always give the same sample, which lets the
    // files and the expected sums come from this one function.
    std::uint64_t x = (frame * 2 + c + 1) * 0x9E3779B97F4A7C15ull ^ (static_cast<std::uint64_t>(layer + 1) << 40);
    x ^= x >> 29;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 32;
    // The remainder runs from 0 to 16000, so a sample lies in -8000..8000 and four of them reach
    // at most 32000, below the 16-bit limit of 32767. The inner cast to int comes before the
    // subtraction, which would otherwise wrap in unsigned arithmetic.
    return static_cast<sf::Int16>(static_cast<int>(x % 16001) - 8000);
}

// Owns a temporary directory of layer files for as long as it lives. Declare it before the mix
// that opens the files, so the mix is destroyed first. The directory is named after the process
// alone, so two of these alive at once in one process would overwrite each other's files, and the
// first to go would delete both sets.
class LayerFiles final {
public:
    // Writes one WAV per layer; `content(layer, frame, channel)` gives each sample.
    LayerFiles(const std::array<std::uint64_t, layers>& lengths,
               const std::function<sf::Int16(int, std::uint64_t, unsigned)>& content)
        : dir_(fs::temp_directory_path() / ("lumivor-layers-" + std::to_string(::getpid())))
    {
        fs::create_directories(dir_);
        for (int i = 0; i < layers; ++i) {
            paths_[static_cast<std::size_t>(i)] = (dir_ / ("layer" + std::to_string(i) + ".wav")).string();
            std::vector<sf::Int16> samples;
            samples.reserve(lengths[static_cast<std::size_t>(i)] * channels);
            for (std::uint64_t f = 0; f < lengths[static_cast<std::size_t>(i)]; ++f)
                for (unsigned c = 0; c < channels; ++c)
                    samples.push_back(content(i, f, c));
            // Scoped to the loop body, so the file is closed and its header complete before the
            // next layer is written and before a mix opens it. A file that can't be created is
            // passed over here and shows up in the tests as a layer that did not open.
            sf::OutputSoundFile file;
            if (file.openFromFile(paths_[static_cast<std::size_t>(i)], rate, channels))
                file.write(samples.data(), samples.size());
        }
    }
    ~LayerFiles() { fs::remove_all(dir_); }
    // A copy's destructor would delete the directory under the original.
    LayerFiles(const LayerFiles&) = delete;
    LayerFiles& operator=(const LayerFiles&) = delete;

    [[nodiscard]] const std::array<std::string, layers>& paths() const { return paths_; }

private:
    fs::path dir_;
    std::array<std::string, layers> paths_;
};

// Sets targets only; the next chunk pulled still glides up to them, which is why firstMismatch
// leaves its first chunk unchecked.
void allAtFullVolume(LayerMixStream& mix)
{
    for (int i = 0; i < layers; ++i)
        mix.setLayerVolume(i, 100.f);
}

// Pulls `frames` frames and checks each against the sum of the layers at the same loop position,
// a layer past its own end counting as silence. Returns the first mismatch's frame, or -1.
// The first chunk is let through: in it the volumes glide up from silence.
std::int64_t firstMismatch(LayerMixStream& mix, const std::array<std::uint64_t, layers>& lengths, std::uint64_t frames)
{
    // Needs a mix nothing has been pulled from yet, since `frame` counts from the start of the
    // loop.
    sf::SoundStream::Chunk chunk{};
    if (!mix.pullChunk(chunk))
        return 0;
    std::uint64_t frame = LayerMixStream::chunkFrames;
    while (frame < frames) {
        // A short chunk counts as a mismatch too: the mixer must fill each chunk across the wrap
        // rather than stop at the loop's end.
        if (!mix.pullChunk(chunk) || chunk.sampleCount != LayerMixStream::chunkFrames * channels)
            return static_cast<std::int64_t>(frame);
        for (std::size_t k = 0; k < LayerMixStream::chunkFrames; ++k, ++frame) {
            // Uses the test's own loop length, so the longest layer must have exactly that many:
            // frame 44107 is position 0 again, and frame 44110 is position 3.
            const std::uint64_t at = frame % loopFrames;
            for (unsigned c = 0; c < channels; ++c) {
                int expected = 0;
                for (int i = 0; i < layers; ++i)
                    if (at < lengths[static_cast<std::size_t>(i)])
                        expected += layerSample(i, at, c);
                if (chunk.samples[k * channels + c] != expected)
                    return static_cast<std::int64_t>(frame);
            }
        }
    }
    return -1;
}

} // namespace

TEST(LayerMixStream, TenMinutesOfMixHoldEveryLayerOnTheSameSampleThroughEveryWrap)
{
    const std::array<std::uint64_t, layers> lengths{loopFrames, loopFrames, loopFrames, loopFrames};
    const LayerFiles files(lengths, layerSample);
    LayerMixStream mix;
    const std::array<bool, layers> opened = mix.open(files.paths());
    for (int i = 0; i < layers; ++i)
        ASSERT_TRUE(opened[static_cast<std::size_t>(i)]) << i;
    ASSERT_EQ(mix.loopFrames(), loopFrames);
    EXPECT_EQ(mix.getChannelCount(), channels);
    EXPECT_EQ(mix.getSampleRate(), rate);
    // Ten minutes are 26,460,000 frames, about 600 passes over the loop, so a drift of one frame
    // per wrap would be far out by the end.
    allAtFullVolume(mix);
    // Full volume everywhere makes the mix the exact integer sum, so one frame off anywhere shows.
    EXPECT_EQ(firstMismatch(mix, lengths, std::uint64_t{rate} * 600), -1);
}

TEST(LayerMixStream, ShorterLayersArePaddedWithSilenceAndTheMixLoopsOnTheLongest)
{
    // A layer cut short, one much shorter, and the two whole ones in between.
    const std::array<std::uint64_t, layers> lengths{30011, loopFrames, 2500, loopFrames};
    const LayerFiles files(lengths, layerSample);
    LayerMixStream mix;
    mix.open(files.paths());
    // A layer reports its own length, not the padded one.
    for (int i = 0; i < layers; ++i)
        EXPECT_EQ(mix.layerFrames(i), lengths[static_cast<std::size_t>(i)]) << i;
    ASSERT_EQ(mix.loopFrames(), loopFrames);
    allAtFullVolume(mix);
    // From position 2500 layer 2 falls silent, and from 30011 layers 1 and 3 play alone until the
    // wrap brings all four back together.
    EXPECT_EQ(firstMismatch(mix, lengths, 20 * loopFrames), -1);
}

TEST(LayerMixStream, ALayerThatCannotBeOpenedIsSilentAndTheOthersStillPlayInStep)
{
    const std::array<std::uint64_t, layers> lengths{loopFrames, loopFrames, loopFrames, loopFrames};
    const LayerFiles files(lengths, layerSample);
    std::array<std::string, layers> paths = files.paths();
    paths[1] += ".missing";
    LayerMixStream mix;
    const std::array<bool, layers> opened = mix.open(paths);
    EXPECT_EQ(opened, (std::array<bool, layers>{true, false, true, true}));
    allAtFullVolume(mix);
    // A length of 0 makes firstMismatch expect silence from that layer at every position.
    const std::array<std::uint64_t, layers> heard{loopFrames, 0, loopFrames, loopFrames};
    EXPECT_EQ(firstMismatch(mix, heard, 3 * loopFrames), -1);

    LayerMixStream none;
    // The last path exists but is a directory, so it fails in another way than the missing files.
    const std::array<std::string, layers> nothing{"/nonexistent/a", "/nonexistent/b", "/nonexistent/c", "/"};
    EXPECT_EQ(none.open(nothing), (std::array<bool, layers>{}));
    EXPECT_EQ(none.loopFrames(), 0u);
    sf::SoundStream::Chunk chunk{};
    EXPECT_FALSE(none.pullChunk(chunk)) << "nothing to play";
}

// A layer that cannot join the others is refused by its own name; the others play on in step.
TEST(LayerMixStream, ALayerThatCannotJoinTheOthersIsRefusedByNameAndTheOthersPlay)
{
    const WavFields stereo = wavLayout(channels, rate);
    std::string overclaim = riffWave({fmtChunk(stereo), silentDataChunk(stereo, rate)});
    // Overwrites the data chunk's size field, which follows 12 bytes of RIFF header, 24 of fmt
    // chunk and the 4-byte `data` tag. The bytes really held are 44100 frames x 2 channels x 2
    // bytes = 176400, the figure in the expected message.
    overclaim.replace(40, 4, "\xff\xff\xff\xff", 4);
    // Each case spoils one layer and gives the whole error text expected. The overlong one has 2 x
    // 44107 + 1 = 88215 frames, one more than twice the others.
    const struct {
        const char* what;
        int layer;
        std::string bytes;
        std::string line;
    } cases[] = {
        {"a mono bass", 0, riffWave({fmtChunk(wavLayout(1, rate)), silentDataChunk(wavLayout(1, rate), rate)}),
         "Can't open music: layer0.wav (mono at 44100 Hz; the other layers are stereo at 44100 Hz)\n"},
        {"another rate", 2, riffWave({fmtChunk(wavLayout(2, 22050)), silentDataChunk(wavLayout(2, 22050), rate)}),
         "Can't open music: layer2.wav (stereo at 22050 Hz; the other layers are stereo at 44100 Hz)\n"},
        {"data before fmt", 1, riffWave({silentDataChunk(stereo, rate), fmtChunk(stereo)}),
         "Can't open music: layer1.wav (data chunk before the fmt chunk)\n"},
        {"far longer than the others", 1,
         riffWave({fmtChunk(stereo), silentDataChunk(stereo, static_cast<std::uint32_t>(2 * loopFrames + 1))}),
         "Can't open music: layer1.wav (declares 2 s; the other layers last at most 1 s)\n"},
        {"hours declared, a second held", 3, overclaim,
         "Can't open music: layer3.wav (data chunk declares 4294967295 bytes, 176400 follow)\n"},
    };
    const std::array<std::uint64_t, layers> lengths{loopFrames, loopFrames, loopFrames, loopFrames};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const LayerFiles files(lengths, layerSample);
        // Replaces the good file LayerFiles has just written. The stream is a temporary, so it is
        // flushed and closed by the end of this statement, before the mix opens the file.
        std::ofstream(files.paths()[static_cast<std::size_t>(c.layer)], std::ios::binary) << c.bytes;
        LayerMixStream mix;
        ConsoleCapture err(std::cerr);
        const std::array<bool, layers> opened = mix.open(files.paths());
        // Compares the complete output, so a message about one of the good layers would fail as
        // well.
        EXPECT_EQ(err.text(), c.line);
        std::array<bool, layers> expected{true, true, true, true};
        expected[static_cast<std::size_t>(c.layer)] = false;
        EXPECT_EQ(opened, expected);
        // With the mono file as layer 0, this shows the format comes from the layers that agree
        // and not simply from the first one.
        EXPECT_EQ(mix.getChannelCount(), channels);
        EXPECT_EQ(mix.getSampleRate(), rate);
        allAtFullVolume(mix);
        std::array<std::uint64_t, layers> heard = lengths;
        heard[static_cast<std::size_t>(c.layer)] = 0;
        EXPECT_EQ(firstMismatch(mix, heard, 2 * loopFrames), -1);
    }
}

TEST(LayerMixStream, AVolumeChangeGlidesInOverTheNextChunkThenHoldsExactly)
{
    // Steady levels per layer, so the mix's value reads back the gains straight away.
    const std::array<sf::Int16, layers> level{1000, 2000, 4000, 8000};
    const std::array<std::uint64_t, layers> lengths{loopFrames, loopFrames, loopFrames, loopFrames};
    // Constant samples also keep the loop's wrap from showing up as a change of level.
    const LayerFiles files(lengths, [&level](int layer, std::uint64_t, unsigned) { return level[static_cast<std::size_t>(layer)]; });
    LayerMixStream mix;
    mix.open(files.paths());

    struct Step {
        const char* what;
        std::array<float, layers> volumes;
    };
    // The game's own steps: the bass alone, then one layer more per planet, then every one up.
    const Step steps[] = {
        {"silent until told", {0, 0, 0, 0}},
        {"bass alone", {30, 0, 0, 0}},
        {"clicks join", {30, 30, 0, 0}},
        {"lead and hats join", {30, 30, 30, 0}},
        {"kick and snare join", {30, 30, 30, 30}},
        {"down again", {0, 30, 0, 30}},
        {"full", {100, 100, 100, 100}},
    };
    // The level the previous step settled at; a new mix starts from silence.
    float before = 0.f;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        float after = 0.f;
        for (int i = 0; i < layers; ++i) {
            mix.setLayerVolume(i, step.volumes[static_cast<std::size_t>(i)]);
            EXPECT_FLOAT_EQ(mix.layerVolume(i), step.volumes[static_cast<std::size_t>(i)]);
            // The expected sum of the scaled layers: with all four at 30 it is 300 + 600 + 1200 +
            // 2400 = 4500.
            after += step.volumes[static_cast<std::size_t>(i)] / 100.f * level[static_cast<std::size_t>(i)];
        }
        sf::SoundStream::Chunk chunk{};
        ASSERT_TRUE(mix.pullChunk(chunk));
        // One unit of slack on each side for rounding to whole samples.
        const float low = std::min(before, after) - 1.f;
        const float high = std::max(before, after) + 1.f;
        for (std::size_t k = 0; k < LayerMixStream::rampFrames; ++k)
            ASSERT_TRUE(chunk.samples[k * channels] >= low && chunk.samples[k * channels] <= high)
                << "frame " << k << " leaves the glide from " << before << " to " << after;
        // A jump straight to the new level would stay within the bounds above but make the first
        // and last ramp samples equal. Steps that change nothing, like the first, have no glide to
        // look for.
        if (before != after) {
            EXPECT_NE(chunk.samples[0], chunk.samples[(LayerMixStream::rampFrames - 1) * channels]) << "no glide";
        }
        for (std::size_t k = LayerMixStream::rampFrames; k < LayerMixStream::chunkFrames; ++k)
            for (unsigned c = 0; c < channels; ++c)
                ASSERT_NEAR(chunk.samples[k * channels + c], after, 1.0) << "frame " << k;
        // A second chunk without a volume change catches a glide that starts over or falls back.
        ASSERT_TRUE(mix.pullChunk(chunk));
        EXPECT_NEAR(chunk.samples[0], after, 1.0) << "the next chunk starts at the new level";
        before = after;
    }
    // Volumes are clamped to what sf::Sound accepts.
    mix.setLayerVolume(0, 250.f);
    mix.setLayerVolume(1, -5.f);
    EXPECT_FLOAT_EQ(mix.layerVolume(0), 100.f);
    EXPECT_FLOAT_EQ(mix.layerVolume(1), 0.f);
}

TEST(LayerMixStream, VolumesChangeWhileTheAudioThreadMixes)
{
    const std::array<std::uint64_t, layers> lengths{loopFrames, loopFrames, loopFrames, loopFrames};
    const LayerFiles files(lengths, layerSample);
    LayerMixStream mix;
    mix.open(files.paths());
    mix.play();
    // Under the thread sanitizer this is the race check between the game and the audio thread.
    for (int step = 0; step < 40; ++step) {
        // Cycles through the layers with values that stay within 0..100: 0, 37, 74, 10 for the
        // first four steps.
        mix.setLayerVolume(step % layers, static_cast<float>((step * 37) % 101));
        sf::sleep(sf::milliseconds(5));
        if (step == 20) {
            mix.pause();
            mix.play();
        }
    }
    // Still playing after the pause and some 200 ms of changes: the stream has not ended by
    // itself.
    EXPECT_EQ(mix.getStatus(), sf::SoundSource::Playing);
    mix.stop();
    EXPECT_EQ(mix.getStatus(), sf::SoundSource::Stopped);
}
