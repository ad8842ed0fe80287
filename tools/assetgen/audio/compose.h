#pragma once

#include "audio/instruments.h"
#include "audio/sequencer.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace assetgen::audio {

// A read-only view of a constexpr table.
template <class T>
struct View {
    const T* first;
    std::size_t count;
    template <std::size_t N>
    constexpr View(const T (&table)[N]) : first(table), count(N) {}
    [[nodiscard]] const T* begin() const { return first; }
    [[nodiscard]] const T* end() const { return first + count; }
};

// A chord as the band plays it: the bass root, the pad voicing and four tones to arpeggiate.
struct Chord {
    int root;
    std::array<int, 5> voicing; // 0 marks an unused slot
    std::array<int, 4> arp;
};

// A chord held from `bar` for `bars` bars.
struct ChordSpan {
    int bar;
    int bars;
    Chord chord;
};

// One melody note: starts at `step` of `bar`, lasts `steps` sixteenths.
struct Tone {
    int bar;
    int step;
    int steps;
    int note;
};

// One bass hit of a one-bar pattern, relative to the chord's root.
struct BassHit {
    int step;
    int steps;
    int interval;
    double velocity;
};

enum class Voice { Pluck, Bell, Keys, Lead };

// Soft pads holding every chord, voices alternately a little left and right.
void padChords(LoopMix& mix, const Tempo& tempo, View<ChordSpan> chords, const Send& send, double velocity,
               std::uint64_t seed);
// The one-bar bass pattern on every bar of every chord; `lastBar`, if given, replaces it in the final bar.
void bassLine(LoopMix& mix, const Tempo& tempo, View<ChordSpan> chords, View<BassHit> bar, const Send& send,
              std::optional<View<BassHit>> lastBar = std::nullopt);
// Arpeggio over every chord: in `patterns` (one per bar, used in turn) '0'..'3' pick a chord
// tone, '4' is the lowest tone an octave up; `octave` shifts everything.
void arpeggio(LoopMix& mix, const Tempo& tempo, View<ChordSpan> chords, View<std::string_view> patterns, Voice voice,
              int octave, const Send& send, double velocity, std::uint64_t seed);
// Strikes the whole voicing of the current chord on every mark of `pattern` (one bar, each bar).
void chordHits(LoopMix& mix, const Tempo& tempo, View<ChordSpan> chords, std::string_view pattern, Voice voice,
               const Send& send, double velocity, std::uint64_t seed);
void melody(LoopMix& mix, const Tempo& tempo, View<Tone> tones, Voice voice, int octave, const Send& send,
            double velocity);
// Plays `hit(velocity)` on every mark of a one-bar pattern in each of `bars` bars:
// 'X' loud, 'x' normal, 'o' soft; velocities wander a little so repeats are not mechanical.
template <class Hit>
void drumPattern(LoopMix& mix, const Tempo& tempo, int bars, std::string_view pattern, const Send& send, Rng& rng,
                 Hit hit)
{
    for (int bar = 0; bar < bars; ++bar)
        forEachHit(pattern, [&](int step, char mark) {
            const double base = mark == 'X' ? 1.0 : mark == 'x' ? 0.7 : 0.4;
            mix.add(hit(base * rng.uniform(0.88, 1.0)), tempo.at(bar, step), send);
        });
}

// Loudness of a loop after mixing: peak and RMS over both sides.
struct Level {
    float peak;
    double rms;
};
[[nodiscard]] Level levelOf(const Stereo& stereo);

} // namespace assetgen::audio
