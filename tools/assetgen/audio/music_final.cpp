// The finale: every part of the band together, over a brighter turn of the same key.
#include "audio/job_timer.h"
#include "audio/music_tracks.h"
#include "audio/sound_file.h"
#include "registry.h"

#include "common/pack_names.h"


namespace assetgen::audio {

namespace {
// A sixteenth lasts 60 / 90 / 4 = 1/6 s, so eight bars of sixteen steps run for 21.3 s.
constexpr Tempo kTempo{90};
static_assert(sixteenthIsWholeSamples(kTempo.bpm), "steps must fall on whole samples");
constexpr int kBars = 8;

// The spans must cover every bar in order without a gap: here 1 + 1 + 2 + 1 + 1 + 1 + 1 = 8, the
// same as kBars.
constexpr ChordSpan kChords[] = {{0, 1, kBbMaj7}, {1, 1, kCAdd9}, {2, 2, kDm9},  {4, 1, kBbMaj7},
                                 {5, 1, kCAdd9},  {6, 1, kAsus4}, {7, 1, kA7}};

constexpr BassHit kBassBar[] = {{0, 3, 0, 1.0}, {3, 3, 0, 0.7}, {6, 2, 7, 0.6}, {8, 6, 0, 0.9}, {14, 2, 12, 0.6}};
constexpr BassHit kBassTurn[] = {{0, 3, 0, 1.0}, {3, 3, 0, 0.7}, {6, 2, 7, 0.6}, {8, 4, 7, 0.85}, {12, 4, 4, 0.8}};

// Each entry is bar, step, length in steps and MIDI note: {0, 6, 2, 77} starts on step 6 of the
// first bar and lasts two steps. The lengths in each bar add up to 16, so the theme has no rests.
constexpr Tone kTheme[] = {
    {0, 0, 6, 74}, {0, 6, 2, 77}, {0, 8, 4, 81}, {0, 12, 4, 79},   // Bbmaj7
    {1, 0, 6, 76}, {1, 6, 2, 79}, {1, 8, 4, 79}, {1, 12, 4, 74},   // Cadd9
    {2, 0, 8, 77}, {2, 8, 4, 76}, {2, 12, 4, 74},                  // Dm9
    {3, 0, 12, 69}, {3, 12, 4, 72},
    {4, 0, 6, 74}, {4, 6, 2, 77}, {4, 8, 6, 81}, {4, 14, 2, 82},   // Bbmaj7
    {5, 0, 6, 79}, {5, 6, 2, 76}, {5, 8, 8, 72},                   // Cadd9
    {6, 0, 8, 74}, {6, 8, 8, 76},                                  // Asus4
    {7, 0, 8, 73}, {7, 8, 8, 69},                                  // A7
};

constexpr std::string_view kArps[] = {"0.1.2.3.4.3.2.1.", "0.2.1.3.2.4.3.2."};

// The echo time is given in steps, so it follows the tempo: three sixteenths are 0.5 s at 90 bpm.
const SpaceSettings kSpace{ReverbSettings{0.8, 0.5, 1.0, 0.025},
                           EchoSettings{3 * kTempo.stepSamples(), 0.33, 3000.0, true}, 0.85f, 0.7f, 0.35f};

Stereo finalTune()
{
    LoopMix mix(kTempo.at(kBars));
    padChords(mix, kTempo, kChords, Send{0.08f, 0.0f, 0.6f, 0.0f}, 0.8, 0xf1a);
    chordHits(mix, kTempo, kChords, "X.....x...x.....", Voice::Keys, Send{0.1f, 0.0f, 0.3f, 0.1f}, 0.7, 0xf1b);
    bassLine(mix, kTempo, kChords, kBassBar, Send{0.5f, 0.0f, 0.05f, 0.0f}, View<BassHit>(kBassTurn));
    arpeggio(mix, kTempo, kChords, kArps, Voice::Pluck, 0, Send{0.18f, 0.15f, 0.3f, 0.35f}, 0.8, 0xf1c);
    melody(mix, kTempo, kTheme, Voice::Lead, 0, Send{0.24f, -0.05f, 0.4f, 0.3f}, 0.85);
    // The bell doubles the lead's theme from the same table, so a change to kTheme moves both.
    melody(mix, kTempo, kTheme, Voice::Bell, 1, Send{0.07f, 0.2f, 0.5f, 0.3f}, 0.7);

    Rng rng(0xf1d);
    // Shared by reference and raised before every snare, hat and shaker hit, so no two hits get
    // the same noise. Both this and rng run on from pattern to pattern: reordering the calls
    // changes the hits that follow. The closing fill takes four more seeds, with velocities 0.2,
    // 0.28, 0.36 and 0.44.
    std::uint64_t seed = 0xf1d0;
    const Send kickSend{0.65f, 0.0f, 0.05f, 0.0f};
    const Send snareSend{0.3f, 0.05f, 0.45f, 0.0f};
    drumPattern(mix, kTempo, kBars, "X.........x.....", kickSend, rng, kick);
    drumPattern(mix, kTempo, kBars, "........X......o", snareSend, rng, [&seed](double v) { return snare(v, ++seed); });
    drumPattern(mix, kTempo, kBars, "x.o.x.o.x.o.x.o.", Send{0.2f, 0.25f, 0.15f, 0.0f}, rng,
                [&seed](double v) { return hat(v, false, ++seed); });
    drumPattern(mix, kTempo, kBars, ".o.o.o.o.o.o.o.o", Send{0.09f, -0.3f, 0.1f, 0.0f}, rng,
                [&seed](double v) { return shaker(v, ++seed); });
    // Rising fill into the top of the loop.
    for (int step = 12; step < 16; ++step)
        mix.add(snare(0.2 + 0.08 * (step - 12), ++seed), kTempo.at(kBars - 1, step), snareSend);
    return mix.render(kSpace);
}
} // namespace

} // namespace assetgen::audio

ASSETGEN_JOB_ONCE(music_final)
{
    using namespace assetgen::audio;
    // Starts counting when constructed, so it must come before the rendering it is meant to time.
    const JobTimer timer("music_final");
    Stereo tune = finalTune();
    // It follows the full four-layer mix, so it is pushed to sit about as loud.
    writeLoopTrack(out.assets / pack::finalTune, tune, kTempo, kBars, 0.89f, 1.4f, timer);
}
