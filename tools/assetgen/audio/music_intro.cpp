// The title tune: slow bells over pads, no drums; it loops under the title and the credits.
#include "audio/job_timer.h"
#include "audio/music_tracks.h"
#include "audio/sound_file.h"
#include "registry.h"

#include "common/pack_names.h"


namespace assetgen::audio {

namespace {
// A sixteenth lasts 0.2 s here, so the eight bars run for 25.6 s.
constexpr Tempo kTempo{75};
static_assert(sixteenthIsWholeSamples(kTempo.bpm), "steps must fall on whole samples");
constexpr int kBars = 8;

constexpr ChordSpan kChords[] = {{0, 2, kDm9}, {2, 2, kBbMaj7}, {4, 2, kGm9}, {6, 1, kAsus4}, {7, 1, kA7}};

// One note held for 15 of the 16 steps, so the bass lets go just before the next bar's note.
constexpr BassHit kBassBar[] = {{0, 15, 0, 0.7}};

// Ends on MIDI note 73, a semitone below the D of the opening Dm9, so the tune leans back into its
// start when it loops.
constexpr Tone kTheme[] = {
    {0, 0, 4, 69}, {0, 4, 4, 74}, {0, 8, 4, 76}, {0, 12, 4, 77},   // Dm9
    {1, 0, 8, 76}, {1, 8, 4, 74}, {1, 12, 4, 72},
    {2, 0, 4, 74}, {2, 4, 4, 77}, {2, 8, 4, 81}, {2, 12, 4, 79},   // Bbmaj7
    {3, 0, 8, 77}, {3, 8, 4, 76}, {3, 12, 4, 74},
    {4, 0, 4, 70}, {4, 4, 4, 74}, {4, 8, 4, 77}, {4, 12, 4, 76},   // Gm9
    {5, 0, 8, 74}, {5, 8, 4, 72}, {5, 12, 4, 70},
    {6, 0, 8, 69}, {6, 8, 4, 74}, {6, 12, 4, 76},                  // Asus4
    {7, 0, 6, 76}, {7, 6, 2, 74}, {7, 8, 8, 73},                   // A7
};

// Sixteen characters make one bar, one for each sixteenth, and a dot leaves the step silent. The
// two bars hold three notes each, which leaves space for the echo.
constexpr std::string_view kSparkle[] = {
    "0.....2.....1...",
    "....3.....2...4.",
};

// Three steps of echo are 0.6 s at this tempo.
const SpaceSettings kSpace{ReverbSettings{0.9, 0.45, 1.0, 0.03},
                           EchoSettings{3 * kTempo.stepSamples(), 0.42, 2800.0, true}, 1.0f, 0.8f, 0.5f};

Stereo introTune()
{
    LoopMix mix(kTempo.at(kBars));
    padChords(mix, kTempo, kChords, Send{0.16f, 0.0f, 0.8f, 0.0f}, 0.9, 0x1a7);
    bassLine(mix, kTempo, kChords, kBassBar, Send{0.4f, 0.0f, 0.1f, 0.0f});
    melody(mix, kTempo, kTheme, Voice::Bell, 0, Send{0.32f, 0.05f, 0.5f, 0.35f}, 0.9);
    arpeggio(mix, kTempo, kChords, kSparkle, Voice::Pluck, 1, Send{0.12f, 0.0f, 0.6f, 0.6f}, 0.5, 0x5a2c);
    return mix.render(kSpace);
}
} // namespace

} // namespace assetgen::audio

ASSETGEN_JOB_ONCE(music_intro)
{
    using namespace assetgen::audio;
    const JobTimer timer("music_intro");
    Stereo tune = introTune();
    // Takes the same kTempo and kBars that sized the mix; they must stay in agreement.
    writeLoopTrack(out.assets / pack::introTune, tune, kTempo, kBars, 0.89f, 1.1f, timer);
}
