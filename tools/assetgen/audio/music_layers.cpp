// The four play layers: one tempo, one length, started together and faded in one by one.
#include "audio/job_timer.h"
#include "audio/music_tracks.h"
#include "audio/sound_file.h"
#include "parallel.h"
#include "registry.h"

#include "common/pack_names.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>

namespace assetgen::audio {

namespace {
// Twelve bars at 90 bpm last 32 s. All four layers build their mix from this pair of constants,
// which is what keeps them in step when they play together.
constexpr Tempo kTempo{90};
static_assert(sixteenthIsWholeSamples(kTempo.bpm), "steps must fall on whole samples");
constexpr int kBars = 12;
// The peak given to the loudest layer alone; the other three land below it in proportion.
constexpr float kLoudestPeak = 0.75f;

// Two bars a chord, turning round on A so the loop pulls back to D.
constexpr ChordSpan kChords[] = {
    {0, 2, kDm9}, {2, 2, kBbMaj7}, {4, 2, kFMaj9}, {6, 2, kCAdd9}, {8, 2, kGm9}, {10, 1, kAsus4}, {11, 1, kA7},
};

constexpr BassHit kBassBar[] = {{0, 6, 0, 1.0}, {6, 2, 0, 0.6}, {8, 5, 7, 0.85}, {14, 2, 12, 0.55}};
// Walks up through the leading tone into the D at the top of the loop.
constexpr BassHit kBassTurn[] = {{0, 6, 0, 1.0}, {6, 2, 0, 0.6}, {8, 4, 7, 0.85}, {12, 4, 4, 0.8}};

constexpr std::string_view kArps[] = {
    "0..2..1.3..2..4.",
    "3..1..2.0..2..1.",
};

// Bar 3 rests on steps 8 to 11: its first note ends after eight steps and the next begins on step
// 12.
constexpr Tone kLead[] = {
    {0, 0, 6, 69}, {0, 6, 2, 72}, {0, 8, 8, 74},                   // Dm9
    {1, 0, 4, 76}, {1, 4, 4, 74}, {1, 8, 8, 69},
    {2, 0, 6, 74}, {2, 6, 2, 77}, {2, 8, 4, 76}, {2, 12, 4, 74},   // Bbmaj7
    {3, 0, 8, 72}, {3, 12, 4, 69},
    {4, 0, 6, 69}, {4, 6, 2, 72}, {4, 8, 8, 76},                   // Fmaj9
    {5, 0, 4, 74}, {5, 4, 4, 72}, {5, 8, 6, 69}, {5, 14, 2, 67},
    {6, 0, 6, 67}, {6, 6, 2, 69}, {6, 8, 8, 74},                   // Cadd9
    {7, 0, 6, 76}, {7, 6, 2, 74}, {7, 8, 8, 72},
    {8, 0, 6, 70}, {8, 6, 2, 69}, {8, 8, 6, 74}, {8, 14, 2, 77},   // Gm9
    {9, 0, 8, 74}, {9, 8, 4, 70}, {9, 12, 4, 69},
    {10, 0, 8, 69}, {10, 8, 8, 74},                                // Asus4
    {11, 0, 6, 76}, {11, 6, 2, 74}, {11, 8, 8, 73},                // A7
};

// Shared by all the layers, so they sound as if in one space. The echo's three steps are 0.5 s.
const SpaceSettings kSpace{ReverbSettings{0.82, 0.5, 1.0, 0.025},
                           EchoSettings{3 * kTempo.stepSamples(), 0.38, 3000.0, true}, 0.9f, 0.8f, 0.35f};

Stereo bassLayer()
{
    LoopMix mix(kTempo.at(kBars));
    bassLine(mix, kTempo, kChords, kBassBar, Send{0.55f, 0.0f, 0.05f, 0.0f}, View<BassHit>(kBassTurn));
    padChords(mix, kTempo, kChords, Send{0.1f, 0.0f, 0.6f, 0.0f}, 0.8, 0x9ad);
    return mix.render(kSpace);
}

Stereo clicksLayer()
{
    LoopMix mix(kTempo.at(kBars));
    arpeggio(mix, kTempo, kChords, kArps, Voice::Pluck, 0, Send{0.3f, 0.1f, 0.35f, 0.45f}, 0.9, 0xc11c);
    // Both tick patterns draw from this one generator, so the second depends on how much the first
    // has used.
    Rng rng(0x71c);
    drumPattern(mix, kTempo, kBars, "....o.......x.o.", Send{0.25f, -0.3f, 0.3f, 0.0f}, rng,
                [](double v) { return tick(v, 1750.0); });
    drumPattern(mix, kTempo, kBars, "..o.......o.....", Send{0.18f, 0.35f, 0.3f, 0.2f}, rng,
                [](double v) { return tick(v, 2350.0); });
    return mix.render(kSpace);
}

Stereo leadHatsLayer()
{
    LoopMix mix(kTempo.at(kBars));
    melody(mix, kTempo, kLead, Voice::Lead, 0, Send{0.28f, 0.0f, 0.45f, 0.35f}, 0.85);
    Rng rng(0x4a7);
    std::uint64_t seed = 0x4a70;
    // Holds seed by reference, so every hit raises it and gets fresh noise; a copy would repeat
    // the same seeds. The shaker and the open hats go on counting from where it stops.
    auto closed = [&seed](double v) { return hat(v, false, ++seed); };
    drumPattern(mix, kTempo, kBars, "o.x.o.x.o.x.o.x.", Send{0.22f, 0.25f, 0.15f, 0.0f}, rng, closed);
    drumPattern(mix, kTempo, kBars, ".o.o.o.o.o.o.o.o", Send{0.1f, -0.3f, 0.1f, 0.0f}, rng,
                [&seed](double v) { return shaker(v, ++seed); });
    // An open hat every second bar lifts the phrase ends.
    for (int bar = 1; bar < kBars; bar += 2)
        mix.add(hat(0.45, true, ++seed), kTempo.at(bar, 14), Send{0.22f, 0.25f, 0.25f, 0.0f});
    return mix.render(kSpace);
}

Stereo kickSnareLayer()
{
    LoopMix mix(kTempo.at(kBars));
    Rng rng(0x5a4e);
    std::uint64_t seed = 0x5a4e0;
    const Send kickSend{0.7f, 0.0f, 0.05f, 0.0f};
    const Send snareSend{0.32f, 0.05f, 0.5f, 0.0f};
    // Written out bar by bar, because the extra hits depend on the position of the bar, which one
    // repeated pattern can't express.
    for (int bar = 0; bar < kBars; ++bar) {
        // True for bars 3, 7 and 11, the last of each group of four.
        const bool phraseEnd = bar % 4 == 3;
        // The draws from rng come in a fixed order, with one more in odd bars for the kick on step
        // 7, so an added draw changes the velocities of everything after it.
        mix.add(kick(rng.uniform(0.9, 1.0)), kTempo.at(bar, 0), kickSend);
        mix.add(kick(rng.uniform(0.55, 0.65)), kTempo.at(bar, 10), kickSend);
        if (bar % 2 == 1)
            mix.add(kick(rng.uniform(0.4, 0.5)), kTempo.at(bar, 7), kickSend);
        mix.add(snare(rng.uniform(0.85, 1.0), ++seed), kTempo.at(bar, 8), snareSend);
        if (phraseEnd) {
            // Phrase ends get two rising snare hits, 0.25 and 0.35, to lead into the next four
            // bars; other bars have one faint hit on the last step.
            mix.add(snare(0.25, ++seed), kTempo.at(bar, 14), snareSend);
            mix.add(snare(0.35, ++seed), kTempo.at(bar, 15), snareSend);
        } else {
            mix.add(snare(0.18, ++seed), kTempo.at(bar, 15), snareSend);
        }
    }
    return mix.render(kSpace);
}
} // namespace

} // namespace assetgen::audio

ASSETGEN_JOB_ONCE(music_layers)
{
    using namespace assetgen::audio;
    const JobTimer timer("music_layers");
    // Pairs an output file with its renderer and holds the result, so that the two parallel passes
    // can share the work by index alone.
    struct Layer {
        const char* file;
        Stereo (*render)();
        Stereo sound;
    };
    // The order must match pack::musicLayers; the assertion below checks only the count, so two
    // swapped renderers would still compile.
    Layer layers[] = {{pack::musicLayers[0], bassLayer, {}},
                      {pack::musicLayers[1], clicksLayer, {}},
                      {pack::musicLayers[2], leadHatsLayer, {}},
                      {pack::musicLayers[3], kickSnareLayer, {}}};
    static_assert(std::size(pack::musicLayers) == 4, "a renderer for each of the game's layers");
    // Each layer is rendered from its own seeds and state, so they can be made side by side.
    assetgen::parallelFor(std::size(layers), [&layers](std::size_t i) { layers[i].sound = layers[i].render(); });
    // One gain for all four keeps the balance they were mixed at; together they come out about
    // as loud as the final track that replaces them.
    float loudest = 0.0f;
    // Has to stand between the two parallel passes: the gain can't be known until all four layers
    // are rendered. With a highest peak of 1.2 the gain is 0.75 / 1.2 = 0.625, which takes a layer
    // peaking at 0.5 to about 0.31.
    for (const Layer& layer : layers)
        loudest = std::max(loudest, peakOf(layer.sound));
    assetgen::parallelFor(std::size(layers), [&layers, &out, loudest](std::size_t i) {
        // Each task changes only its own layer, and loudest is captured by value, so the tasks
        // don't get in each other's way.
        scale(layers[i].sound, kLoudestPeak / loudest);
        writeOgg(out.assets / layers[i].file, layers[i].sound);
    });
    std::string rms;
    // Runs after scaling, so the log shows the levels as written to the files, and runs in a plain
    // loop to keep the layers in order.
    for (const Layer& layer : layers) {
        char level[32];
        // snprintf cuts the text at the buffer's size, so a long file name would shorten the log
        // entry rather than overrun it.
        std::snprintf(level, sizeof level, " %s %.3f", layer.file, levelOf(layer.sound).rms);
        rms += level;
    }
    char what[64];
    // kTempo.at(kBars) is the loop's length in samples, so dividing by the sample rate gives the
    // 32 seconds.
    std::snprintf(what, sizeof what, "4 layers of %.2f s at %d bpm, rms", double(kTempo.at(kBars)) / kSampleRate,
                  kTempo.bpm);
    timer.report(what + rms);
}
