/*
 * Turns tables of chords, notes and patterns into sound in a LoopMix. Each part walks its table,
 * renders one voice at a time from pitch, gate and velocity, and adds it at the position Tempo
 * gives for its bar and step, with a Send that may be panned per note. Random variation comes from
 * the caller's seed, so the order of draws is part of the result. levelOf measures the stereo
 * result afterwards.
 */
#include "audio/compose.h"

#include "audio/sound_file.h"

namespace assetgen::audio {

namespace {
Samples play(Voice voice, const Note& note)
{
    switch (voice) {
    case Voice::Pluck:
        return pluck(note);
    case Voice::Bell:
        return bell(note, 0.6);
    case Voice::Keys:
        return keys(note);
    case Voice::Lead:
        return lead(note);
    }
    // Reached only by a value outside the enumerators; the result is an empty voice.
    return {};
}
} // namespace

void padChords(LoopMix& mix, const Tempo& tempo, View<ChordSpan> chords, const Send& send, double velocity,
               std::uint64_t seed)
{
    for (const ChordSpan& span : chords) {
        // The gate closes a quarter second before the span ends, leaving the release room before
        // the next chord: an 8 second span is held for 7.75.
        const double gate = double(span.bars * tempo.barSamples()) / kSampleRate - 0.25;
        // Alternate notes of the voicing go a little left and a little right.
        std::vector<double> sides[2];
        // Counts used slots only, so zeros don't upset the alternation: 50, 57, 62, 0, 0 puts 50
        // and 62 left and 57 right.
        int k = 0;
        for (int n : span.chord.voicing)
            if (n != 0)
                sides[k++ % 2].push_back(midiToHz(n));
        for (int side = 0; side < 2; ++side) {
            Send s = send;
            s.pan = send.pan + (side == 0 ? -0.35f : 0.35f);
            // Each bar and side gets its own seed, so the two sides differ: bar 3 uses seed + 6
            // and seed + 7.
            const std::uint64_t voiceSeed = seed + std::uint64_t(span.bar * 2 + side);
            mix.add(pad(sides[side], gate, velocity, voiceSeed), tempo.at(span.bar), s);
        }
    }
}

void bassLine(LoopMix& mix, const Tempo& tempo, View<ChordSpan> chords, View<BassHit> bar, const Send& send,
              std::optional<View<BassHit>> lastBar)
{
    // Found by a full pass first, so the spans need not be in order. A span at bar 4 lasting 4
    // bars ends in bar 7.
    int finalBar = 0;
    for (const ChordSpan& span : chords)
        finalBar = std::max(finalBar, span.bar + span.bars - 1);
    for (const ChordSpan& span : chords)
        for (int b = span.bar; b < span.bar + span.bars; ++b) {
            const View<BassHit> hits = b == finalBar && lastBar ? *lastBar : bar;
            for (const BassHit& hit : hits) {
                // Holding nine tenths of the written length keeps repeated notes apart.
                const double gate = hit.steps * tempo.stepSeconds() * 0.9;
                mix.add(bass(Note{midiToHz(span.chord.root + hit.interval), gate, hit.velocity}), tempo.at(b, hit.step), send);
            }
        }
}

void arpeggio(LoopMix& mix, const Tempo& tempo, View<ChordSpan> chords, View<std::string_view> patterns, Voice voice,
              int octave, const Send& send, double velocity, std::uint64_t seed)
{
    Rng rng(seed);
    int patternIndex = 0;
    for (const ChordSpan& span : chords)
        for (int b = span.bar; b < span.bar + span.bars; ++b) {
            // The index counts bars across chord changes, so a new chord does not restart the
            // cycle of patterns.
            const std::string_view pattern = patterns.first[std::size_t(patternIndex++) % patterns.count];
            forEachHit(pattern, [&](int step, char mark) {
                const int index = mark - '0';
                // With arp[0] at 50, '4' plays 62. Digits above 4 wrap around, so '5' picks
                // arp[1].
                const int n = index == 4 ? span.chord.arp[0] + 12 : span.chord.arp[std::size_t(index) % 4];
                const double accent = step % 4 == 0 ? 1.0 : 0.8;
                Send s = send;
                // Pan is drawn before velocity from the same generator; swapping or adding a draw
                // would change every later note.
                s.pan = send.pan + float(rng.uniform(-0.25, 0.25));
                const Note note{midiToHz(n + 12 * octave), 2.0 * tempo.stepSeconds(), velocity * accent * rng.uniform(0.85, 1.0)};
                mix.add(play(voice, note), tempo.at(b, step), s);
            });
        }
}

void chordHits(LoopMix& mix, const Tempo& tempo, View<ChordSpan> chords, std::string_view pattern, Voice voice,
               const Send& send, double velocity, std::uint64_t seed)
{
    Rng rng(seed);
    for (const ChordSpan& span : chords)
        for (int b = span.bar; b < span.bar + span.bars; ++b)
            forEachHit(pattern, [&](int step, char mark) {
                const double accent = mark == 'X' ? 1.0 : mark == 'x' ? 0.75 : 0.5;
                const double gate = 1.5 * tempo.stepSeconds();
                int k = 0;
                for (int n : span.chord.voicing) {
                    if (n == 0)
                        continue;
                    Send s = send;
                    // k advances here, before the strum uses it, so even the first sounding note
                    // is 6 ms late: 265 samples, then 530, and so on.
                    s.pan = send.pan + (k++ % 2 == 0 ? -0.25f : 0.25f);
                    // A hand never lands all fingers at once: spread the notes by a few milliseconds.
                    const long strum = long(k) * toSamples(0.006);
                    const Note note{midiToHz(n), gate, velocity * accent * rng.uniform(0.85, 1.0)};
                    mix.add(play(voice, note), tempo.at(b, step) + strum, s);
                }
            });
}

void melody(LoopMix& mix, const Tempo& tempo, View<Tone> tones, Voice voice, int octave, const Send& send,
            double velocity)
{
    const Tone* previous = nullptr;
    for (const Tone& tone : tones) {
        const double gate = tone.steps * tempo.stepSeconds() * 0.92;
        const Note note{midiToHz(tone.note + 12 * octave), gate, velocity};
        // Lead notes that follow straight on slide in from the previous one, like a singer would.
        const bool legato = previous && previous->bar * kStepsPerBar + previous->step + previous->steps ==
                                            tone.bar * kStepsPerBar + tone.step;
        // Legato needs the last note to end on the very step this one starts: step 4 plus 4 steps
        // meets step 8. The slide's start takes the same octave shift as the note.
        Samples voiceSamples = voice == Voice::Lead && legato ? lead(note, midiToHz(previous->note + 12 * octave))
                                                               : play(voice, note);
        mix.add(voiceSamples, tempo.at(tone.bar, tone.step), send);
        previous = &tone;
    }
}

Level levelOf(const Stereo& stereo)
{
    // The sides are averaged as power, not amplitude: 0.3 and 0.4 give the root of 0.125, about
    // 0.354.
    const double l = rmsOf(stereo.left);
    const double r = rmsOf(stereo.right);
    return Level{peakOf(stereo), std::sqrt(0.5 * (l * l + r * r))};
}

} // namespace assetgen::audio
