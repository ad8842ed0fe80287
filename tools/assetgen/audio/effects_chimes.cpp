// Musical effects: the splash chime, the growth fanfare, orb sounds and the power changes.
#include "audio/effects.h"
#include "audio/instruments.h"
#include "audio/space.h"

#include <array>

namespace assetgen::audio {

namespace {
double t(std::size_t i) { return double(i) / kSampleRate; }

// Cuts a one-shot to `seconds` (zero-padding if it is shorter).
Samples fit(Samples s, double seconds)
{
    // The cut is abrupt: whatever still rings at that point, such as a reverb tail, is dropped
    // without a fade.
    s.resize(std::size_t(toSamples(seconds)), 0.0f);
    return s;
}

// Shared by every effect here so they seem to sound in one space; they differ only in the amounts
// passed with it.
const ReverbSettings kAiry{0.75, 0.45, 1.0, 0.015};
} // namespace

Samples splashChime()
{
    Samples dry;
    // Open fifths with a ninth on top: warm rather than bright.
    constexpr std::array<double, 4> notes{62.0, 69.0, 74.0, 76.0};
    constexpr std::array<double, 4> onsets{0.0, 0.07, 0.14, 0.24};
    constexpr std::array<double, 4> levels{0.8, 0.6, 0.55, 0.4};
    // The buffer starts empty and mixInto extends it for each bell, so later onsets need no space
    // reserved.
    for (std::size_t k = 0; k < notes.size(); ++k)
        mixInto(dry, bell(Note{midiToHz(notes[k]), 0.0, levels[k]}, 0.55), std::size_t(toSamples(onsets[k])));
    // Soft sine bed underneath so the sting has body.
    Samples bed(std::size_t(toSamples(1.5)), 0.0f);
    Oscillator low(Wave::Sine);
    Oscillator fifth(Wave::Sine);
    for (std::size_t i = 0; i < bed.size(); ++i) {
        // A half sine times a decay starts and ends at zero, so the bed enters and leaves without
        // a click. It peaks near 0.52 s, after the last bell has been struck.
        const double env = std::sin(kPi * std::min(1.0, t(i) / 1.5)) * std::exp(-t(i) / 0.9);
        bed[i] = float(0.22 * env * (low.next(midiToHz(50)) + 0.5 * fifth.next(midiToHz(57))));
    }
    mixInto(dry, bed, 0);
    return fit(withReverb(dry, kAiry, 0.9f, 1.0), 1.45);
}

Samples growthFanfare()
{
    Samples dry;
    // Rising arpeggio that opens into a held chord, like something unfolding.
    constexpr std::array<double, 5> climb{62.0, 65.0, 69.0, 72.0, 74.0};
    // Notes start 75 ms apart but are held for 120 ms, so they overlap. Velocity climbs from 0.6
    // to 0.92, and the last starts at 0.30 s, just ahead of the chord at 0.38 s.
    for (std::size_t k = 0; k < climb.size(); ++k)
        mixInto(dry, keys(Note{midiToHz(climb[k]), 0.12, 0.6 + 0.08 * double(k)}), std::size_t(toSamples(0.075 * double(k))));
    const std::size_t chordAt = std::size_t(toSamples(0.38));
    constexpr std::array<double, 4> chord{62.0, 69.0, 74.0, 77.0};
    for (double n : chord) {
        mixInto(dry, lead(Note{midiToHz(n), 0.55, 0.45}), chordAt);
        mixInto(dry, keys(Note{midiToHz(n), 0.5, 0.5}), chordAt);
    }
    constexpr std::array<double, 3> sparkle{86.0, 88.0, 93.0};
    // Counting from k + 1 keeps the sparkle off the chord's own attack: it falls 60, 120 and 180
    // ms later.
    for (std::size_t k = 0; k < sparkle.size(); ++k)
        mixInto(dry, bell(Note{midiToHz(sparkle[k]), 0.0, 0.25}, 0.3), chordAt + std::size_t(toSamples(0.06 * double(k + 1))));
    return fit(withReverb(dry, kAiry, 0.7f, 0.8), 1.45);
}

Samples orbRelease()
{
    const double length = 1.35;
    Samples dry(std::size_t(toSamples(length)), 0.0f);
    // A chord of sines sliding up an octave, with a rising band of air behind it.
    constexpr std::array<double, 3> voices{62.0, 69.0, 76.0};
    std::array<Oscillator, 3> osc{Oscillator(Wave::Sine), Oscillator(Wave::Sine), Oscillator(Wave::Sine)};
    Noise air(0x0eb0001);
    Biquad band(Biquad::Type::Bandpass, 800.0, 4.0);
    for (std::size_t i = 0; i < dry.size(); ++i) {
        const double u = t(i) / length;
        // The slide is fast at first and eases out: halfway through, rise is 0.75, so the voices
        // have already climbed 9 of their 12 semitones.
        const double rise = 1.0 - std::pow(1.0 - u, 2.0);
        // The 0.6 power moves the peak forward to about a third of the length, and the sine brings
        // both ends to zero.
        const double env = std::sin(kPi * std::pow(u, 0.6)) * (1.0 - 0.3 * u);
        double v = 0.0;
        for (std::size_t k = 0; k < voices.size(); ++k) {
            // Each voice has its own vibrato rate, 6, 7 and 8 Hz, so the three drift against each
            // other instead of wavering as one.
            const double hz = midiToHz(voices[k] + 12.0 * rise) * (1.0 + 0.003 * std::sin(kTwoPi * (6.0 + double(k)) * t(i)));
            v += osc[k].next(hz) / double(k + 1);
        }
        // Retuning costs a sine and a cosine, so it is done once per 16 samples. Sample 0 is
        // included, which replaces the constructor's 800 Hz with 600 Hz before any air passes
        // through.
        if (i % 16 == 0)
            band.set(glide(600.0, 5000.0, rise), 4.0);
        const double whoosh = band.process(air.white()) * 1.5;
        dry[i] = float(env * (0.35 * v + 0.5 * whoosh));
    }
    // Twinkles climbing the pentatonic scale.
    constexpr std::array<double, 9> twinkles{74, 76, 79, 81, 84, 86, 88, 91, 93};
    // Onsets run from 0.05 s to 0.77 s while the level falls from 0.3 to 0.18, so the climb thins
    // out and leaves time to ring before the cut.
    for (std::size_t k = 0; k < twinkles.size(); ++k)
        mixInto(dry, bell(Note{midiToHz(twinkles[k]), 0.0, 0.3 - 0.015 * double(k)}, 0.25),
                std::size_t(toSamples(0.05 + 0.09 * double(k))));
    return fit(withReverb(dry, kAiry, 0.8f, 0.6), length);
}

Samples absorbBlip()
{
    Samples dry(std::size_t(toSamples(0.22)), 0.0f);
    Oscillator body(Wave::Sine);
    Oscillator octave(Wave::Sine);
    for (std::size_t i = 0; i < dry.size(); ++i) {
        // Pitch reaches 880 Hz after 70 ms and stays there; without the min it would go on rising.
        // Halfway, at 35 ms, it is about 608 Hz.
        const double hz = glide(420.0, 880.0, std::min(1.0, t(i) / 0.07));
        const double env = strike(t(i), 0.006, 0.06);
        dry[i] = float(env * (0.8 * body.next(hz) + 0.2 * octave.next(hz * 2.0)));
    }
    mixInto(dry, bell(Note{midiToHz(93), 0.0, 0.15}, 0.12), std::size_t(toSamples(0.05)));
    return fit(withReverb(dry, kAiry, 0.5f, 0.3), 0.4);
}

Samples orbHome()
{
    const double length = 0.75;
    Samples dry(std::size_t(toSamples(length)), 0.0f);
    // A warm major third swelling in and dying away, like a breath taken in.
    std::array<Oscillator, 3> osc{Oscillator(Wave::Sine), Oscillator(Wave::Sine), Oscillator(Wave::Sine)};
    constexpr std::array<double, 3> voices{69.0, 73.0, 81.0};
    constexpr std::array<double, 3> levels{0.6, 0.4, 0.12};
    for (std::size_t i = 0; i < dry.size(); ++i) {
        // The swell takes about 30 ms and the fall about 220 ms as time constants; their product
        // starts at zero and peaks near 64 ms.
        const double env = (1.0 - std::exp(-t(i) / 0.03)) * std::exp(-t(i) / 0.22);
        // The voices share one 5 Hz vibrato as a ratio, so the intervals of the chord stay exact
        // while it wavers.
        double v = 0.0;
        for (std::size_t k = 0; k < voices.size(); ++k)
            v += levels[k] * osc[k].next(midiToHz(voices[k]) * (1.0 + 0.002 * std::sin(kTwoPi * 5.0 * t(i))));
        dry[i] = float(env * v);
    }
    mixInto(dry, bell(Note{midiToHz(88), 0.0, 0.12}, 0.2), std::size_t(toSamples(0.04)));
    return fit(withReverb(dry, kAiry, 0.6f, 0.5), length);
}

Samples powerUp()
{
    Samples dry;
    constexpr std::array<double, 5> steps{62.0, 65.0, 69.0, 74.0, 77.0};
    for (std::size_t k = 0; k < steps.size(); ++k) {
        // Each step slides up from the one before it; the first has no predecessor and passes 0.
        Samples note = lead(Note{midiToHz(steps[k]), 0.07, 0.55}, k ? midiToHz(steps[k - 1]) : 0.0);
        // Steps are 65 ms apart and held for 70 ms, so they join without a gap. The pluck lands on
        // the same sample an octave higher.
        mixInto(dry, note, std::size_t(toSamples(0.065 * double(k))));
        mixInto(dry, pluck(Note{midiToHz(steps[k] + 12.0), 0.05, 0.35}), std::size_t(toSamples(0.065 * double(k))));
    }
    mixInto(dry, bell(Note{midiToHz(86), 0.0, 0.2}, 0.3), std::size_t(toSamples(0.33)));
    EchoSettings echo{toSamples(0.11), 0.3, 3000.0, false};
    // The echo comes first, so its repeats pass through the reverb too.
    return fit(withReverb(withEcho(dry, echo, 0.35f, 0.3), kAiry, 0.35f, 0.3), 0.85);
}

Samples powerDown()
{
    const double length = 0.8;
    Samples dry(std::size_t(toSamples(length)), 0.0f);
    Oscillator square(Wave::Square);
    Oscillator round(Wave::Triangle);
    Biquad tone(Biquad::Type::Lowpass, 3000.0, 2.0);
    for (std::size_t i = 0; i < dry.size(); ++i) {
        // Passes 1 once t goes beyond 0.6 s, since the sound lasts 0.8 s; the pitch and filter
        // sweeps clamp it and then hold their final values.
        const double u = t(i) / 0.6;
        // Falls two octaves evenly to the ear: 880 Hz at the start, 440 Hz at 0.3 s and 220 Hz
        // from 0.6 s.
        const double hz = glide(midiToHz(81), midiToHz(57), std::min(1.0, u));
        // A slow wobble makes it sag rather than just fall.
        const double wobble = 1.0 + 0.02 * std::sin(kTwoPi * 7.0 * t(i));
        if (i % 16 == 0)
            tone.set(glide(3200.0, 350.0, std::min(1.0, u)), 2.0);
        // When the slide is over, a second, faster decay joins in. Its factor is 1 at 0.6 s, so
        // there is no step, and about 0.14 at 0.7 s.
        const double env = strike(t(i), 0.01, 0.3) * (t(i) < 0.6 ? 1.0 : std::exp(-(t(i) - 0.6) / 0.05));
        // Both oscillators get the same frequency and start at the same phase, so they stay locked
        // and act as one tone.
        dry[i] = float(env * tone.process(0.4f * square.next(hz * wobble) + 0.6f * round.next(hz * wobble)));
    }
    constexpr std::array<double, 4> fall{81.0, 77.0, 74.0, 69.0};
    // The plucks land at 0, 90, 180 and 270 ms, within the first half of the slide.
    for (std::size_t k = 0; k < fall.size(); ++k)
        mixInto(dry, pluck(Note{midiToHz(fall[k]), 0.05, 0.3}), std::size_t(toSamples(0.09 * double(k))));
    return fit(withReverb(dry, kAiry, 0.35f, 0.3), length);
}

} // namespace assetgen::audio
