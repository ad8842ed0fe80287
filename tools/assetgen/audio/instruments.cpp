/*
 * Renders single notes and drum hits by synthesis, each into its own mono buffer. A voice sizes
 * the buffer first, then fills it sample by sample from oscillators or noise shaped by an
 * envelope, and fades the very end with taper before returning it. Nothing is shared between
 * calls: phases, filters and generators are local, and the noise is seeded by the caller or from
 * the pitch, so the same arguments give the same sound. Oscillators, filters and decays move on
 * with each call, so they must be stepped once per sample and in order.
 */
#include "audio/instruments.h"

#include <algorithm>
#include <array>

namespace assetgen::audio {

namespace {
// A length that rounds to zero or less still gives one sample, so a voice is never empty.
Samples silence(double seconds) { return Samples(std::size_t(std::max(1, toSamples(seconds))), 0.0f); }

double time(std::size_t i) { return double(i) / kSampleRate; }

// A voice that stops by cutting off would click; fade the last few milliseconds.
void taper(Samples& voice, double seconds = 0.005)
{
    // A voice shorter than the fade is faded over its whole length. The loop counts back from the
    // end, so the last sample becomes exactly zero: with n = 4 the last four gains are 0.75, 0.5,
    // 0.25 and 0. With n = 0 it doesn't run, so nothing divides by zero.
    const std::size_t n = std::min(voice.size(), std::size_t(toSamples(seconds)));
    for (std::size_t i = 0; i < n; ++i)
        voice[voice.size() - 1 - i] *= float(i) / float(n);
}
} // namespace

Samples bass(const Note& note)
{
    const Adsr env{0.008, 0.25, 0.55, 0.07};
    Samples out = silence(env.length(note.gate));
    Oscillator body(Wave::Triangle);
    Oscillator edge(Wave::Saw);
    Oscillator sub(Wave::Sine);
    Biquad tone(Biquad::Type::Lowpass, 600.0, 0.9);
    const Samples level = trace(out.size(), [&](double t) { return env.at(t, note.gate) * note.velocity; });
    for (std::size_t i = 0; i < out.size(); ++i) {
        // The filter opens with the stroke and closes with a 0.12 s time constant: at velocity 1.0
        // the cutoff starts at 1160 Hz, at 0.6 only at 800 Hz, and both sink towards 260 Hz.
        // Harder notes are therefore brighter as well as louder.
        if (i % 16 == 0)
            tone.set(260.0 + 900.0 * note.velocity * std::exp(-time(i) / 0.12), 0.9);
        const float raw = 0.6f * body.next(note.hz) + 0.35f * edge.next(note.hz) + 0.45f * sub.next(note.hz);
        out[i] = level[i] * tone.process(raw);
    }
    taper(out);
    return out;
}

Samples pad(const std::vector<double>& hz, double gate, double velocity, std::uint64_t seed)
{
    const Adsr env{0.9, 1.2, 0.8, 0.9};
    Samples out = silence(env.length(gate));
    // One generator serves the phases first and the slow filter movement after, so another note in
    // the chord also changes the movement for the same seed.
    Rng rng(seed);
    // Two slightly detuned saws and a soft triangle per note.
    constexpr std::array<double, 2> detuneCents{-7.0, 6.0};
    // saws and sawHz run in step, two entries per note, while lows has one per note and is indexed
    // like hz. An empty chord leaves all three empty and gives silence.
    std::vector<Oscillator> saws;
    std::vector<double> sawHz;
    std::vector<Oscillator> lows;
    for (double f : hz) {
        for (double cents : detuneCents) {
            // Random starting phases keep the saws from beginning in line, which would make a hard
            // edge at the onset.
            saws.emplace_back(Wave::Saw, rng.unit());
            // 1200 cents make an octave: for 440 Hz the pair lands at about 438.2 and 441.5 Hz,
            // which beats some three times a second.
            sawHz.push_back(f * std::pow(2.0, cents / 1200.0));
        }
        lows.emplace_back(Wave::Triangle, rng.unit());
    }
    Biquad tone(Biquad::Type::Lowpass, 1200.0, 0.7);
    Biquad tone2(Biquad::Type::Lowpass, 1200.0, 0.7);
    // Each voice breathes at its own slow rate so held chords shimmer.
    const double lfoRate = rng.uniform(0.15, 0.3);
    const double lfoPhase = rng.uniform(0.0, kTwoPi);
    const Samples level = trace(out.size(), [&](double t) { return env.at(t, gate) * velocity; }, 64);
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (i % 64 == 0) {
            // Swings between 500 and 1300 Hz; the second filter follows at 1.3 times that, and the
            // two in series cut the saws' upper harmonics more steeply than one would.
            const double cutoff = 900.0 + 400.0 * std::sin(kTwoPi * lfoRate * time(i) + lfoPhase);
            tone.set(cutoff, 0.7);
            tone2.set(cutoff * 1.3, 0.6);
        }
        float raw = 0.0f;
        for (std::size_t k = 0; k < saws.size(); ++k)
            raw += 0.4f * saws[k].next(sawHz[k]);
        for (std::size_t k = 0; k < lows.size(); ++k)
            raw += 0.4f * lows[k].next(hz[k]);
        out[i] = level[i] * tone2.process(tone.process(raw));
    }
    taper(out, 0.02);
    return out;
}

Samples pluck(const Note& note)
{
    // The gate only lengthens the buffer. The three decays start at the onset and nothing damps
    // them at key-up, as on a plucked tine.
    const double length = std::max(note.gate, 0.05) + 1.2;
    Samples out = silence(length);
    Phasor fundamental(note.hz);
    Phasor octave(note.hz * 2.0);
    // Held below half the sample rate so that high notes don't fold back as false tones; at 48 kHz
    // the cap of 21600 Hz would take over above about 3630 Hz.
    Phasor tine(std::min(note.hz * 5.95, 0.45 * kSampleRate));
    Decay body(0.32, 0.8);
    Decay shine(0.07, 0.18);
    // The higher the part, the faster it dies, 0.32 s, 0.07 s and 0.012 s, so each note starts
    // bright and turns round.
    Decay ping(0.012, 0.12);
    const std::size_t attack = std::size_t(toSamples(0.002));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double rise = i < attack ? double(i) / double(attack) : 1.0;
        const double v = body.next() * fundamental.next() + shine.next() * octave.next() + ping.next() * tine.next();
        out[i] = float(rise * v * note.velocity);
    }
    taper(out, 0.05);
    return out;
}

Samples lead(const Note& note, double fromHz)
{
    const Adsr env{0.05, 0.35, 0.7, 0.22};
    Samples out = silence(env.length(note.gate));
    Oscillator round(Wave::Triangle);
    Oscillator reed(Wave::Square);
    Oscillator air(Wave::Sine);
    Biquad tone(Biquad::Type::Lowpass, 2200.0, 0.6);
    // Seeding from the pitch, 440 Hz giving 440000, makes a repeated note breathe the same way in
    // every run.
    Noise breath(std::uint64_t(note.hz * 1000.0));
    Biquad breathTone(Biquad::Type::Bandpass, note.hz * 2.0, 1.5);
    const Samples level = trace(out.size(), [&](double t) { return env.at(t, note.gate) * note.velocity; });
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = time(i);
        double hz = note.hz;
        if (fromHz > 0.0 && t < 0.08)
            hz = glide(fromHz, note.hz, t / 0.08);
        // No vibrato before 0.25 s, half at 0.45 s and full from 0.65 s, when a 440 Hz note sways
        // by about 1.8 Hz either way. Short notes stay straight.
        const double vibratoDepth = 0.004 * std::clamp((t - 0.25) / 0.4, 0.0, 1.0);
        hz *= 1.0 + vibratoDepth * std::sin(kTwoPi * 5.2 * t);
        const float raw = 0.7f * round.next(hz) + 0.18f * reed.next(hz) + 0.25f * air.next(hz);
        const float puff = 0.05f * breathTone.process(breath.white());
        out[i] = level[i] * (tone.process(raw) + puff);
    }
    taper(out, 0.02);
    return out;
}

Samples bell(const Note& note, double ring)
{
    struct Partial {
        double ratio, level, decay;
    };
    constexpr std::array<Partial, 7> partials{{{1.0, 1.0, 1.8},
                                               {1.0025, 0.6, 1.6},
                                               {2.0, 0.35, 0.9},
                                               {3.01, 0.15, 0.5},
                                               {4.17, 0.12, 0.35},
                                               {5.43, 0.06, 0.22},
                                               {0.5, 0.12, 1.2}}};
    // 1.8 is the longest decay in the table, so raise it here if a slower partial is added. At
    // ring 1.0 this is 8.1 s; about one hundredth of that partial is left, and the taper removes
    // it.
    Samples out = silence(1.8 * ring * 4.5);
    for (const auto& p : partials) {
        const double hz = note.hz * p.ratio;
        // Partials too high for the sample rate are dropped, not capped: a capped one would sound
        // at a wrong pitch.
        if (hz > 0.45 * kSampleRate)
            continue;
        Phasor tone(hz);
        Decay level(p.decay * ring, 0.45 * p.level * note.velocity);
        const std::size_t attack = std::size_t(toSamples(0.003));
        // Past about -80 dB a partial is gone; stop computing it.
        const std::size_t audible = std::min(out.size(), std::size_t(toSamples(9.2 * p.decay * ring)));
        for (std::size_t i = 0; i < audible; ++i) {
            const double rise = i < attack ? std::sin(0.5 * kPi * double(i) / double(attack)) : 1.0;
            out[i] += float(rise * level.next() * tone.next());
        }
    }
    taper(out, 0.05);
    return out;
}

Samples keys(const Note& note)
{
    const double length = note.gate + 1.2;
    Samples out = silence(length);
    Phasor modulator(note.hz);
    Phasor tine(std::min(note.hz * 14.0, 0.45 * kSampleRate));
    Decay body(1.4);
    // Velocity sets the depth of modulation, not just the loudness: a full stroke starts at 0.4 +
    // 1.6 = 2.0, a half one at 1.2, and both mellow towards 0.4.
    Decay brightness(0.25, 1.6 * note.velocity);
    Decay bark(0.03, 0.08);
    const std::size_t attack = std::size_t(toSamples(0.003));
    Decay release(0.15);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = time(i);
        const double rise = i < attack ? double(i) / double(attack) : 1.0;
        // release is stepped only once the gate has passed, so its fall begins at key-up. Calling
        // it on every sample would have it spent before then.
        const double level = rise * body.next() * (t > note.gate ? release.next() : 1.0);
        const double mod = modulator.next() * (0.4 + brightness.next());
        // The carrier keeps its own phase because mod is added to it afresh each sample and must
        // not build up. One subtraction is enough to wrap it while hz is below the sample rate.
        phase += note.hz / kSampleRate;
        if (phase >= 1.0)
            phase -= 1.0;
        const double v = 0.6 * std::sin(kTwoPi * phase + mod) + bark.next() * tine.next();
        out[i] = float(v * level * note.velocity);
    }
    taper(out, 0.02);
    return out;
}

Samples tick(double velocity, double hz)
{
    Samples out = silence(0.08);
    Oscillator a(Wave::Sine);
    Oscillator b(Wave::Sine);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = time(i);
        out[i] = float(velocity * (0.6 * strike(t, 0.0004, 0.012) * a.next(hz) + 0.3 * strike(t, 0.0003, 0.006) * b.next(hz * 2.76)));
    }
    taper(out);
    return out;
}

Samples kick(double velocity)
{
    Samples out = silence(0.55);
    Oscillator body(Wave::Sine);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = time(i);
        // Drops from 136 Hz to 46 Hz, passing about 79 Hz at 35 ms; the fast fall is heard as the
        // beater's punch.
        const double hz = 46.0 + 90.0 * std::exp(-t / 0.035);
        const double knock = strike(t, 0.001, 0.012);
        out[i] = float(velocity * (strike(t, 0.002, 0.22) * body.next(hz) + 0.15 * knock * std::sin(kTwoPi * 420.0 * t)));
    }
    taper(out, 0.03);
    return out;
}

Samples snare(double velocity, std::uint64_t seed)
{
    Samples out = silence(0.45);
    Noise noise(seed);
    Biquad band(Biquad::Type::Bandpass, 2200.0, 0.6);
    Biquad low(Biquad::Type::Highpass, 500.0, 0.7);
    Oscillator drum(Wave::Sine);
    Oscillator ring(Wave::Sine);
    const Samples hissLevel = trace(out.size(), [](double t) { return strike(t, 0.002, 0.11); }, 8);
    const Samples drumLevel = trace(out.size(), [](double t) { return strike(t, 0.001, 0.05); }, 8);
    const Samples ringLevel = trace(out.size(), [](double t) { return strike(t, 0.001, 0.04); }, 8);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = time(i);
        // The band gives the noise its colour and the highpass then clears what remains below 500
        // Hz, leaving room for the two drum tones.
        const double hiss = low.process(band.process(noise.white())) * hissLevel[i];
        const double tone = 0.5 * drum.next(190.0 - 20.0 * std::min(t / 0.05, 1.0)) * drumLevel[i] +
                            0.2 * ring.next(330.0) * ringLevel[i];
        out[i] = float(velocity * (1.4 * hiss + tone));
    }
    taper(out, 0.03);
    return out;
}

Samples hat(double velocity, bool open, std::uint64_t seed)
{
    Samples out = silence(open ? 0.5 : 0.12);
    Noise noise(seed);
    Biquad high(Biquad::Type::Highpass, 7000.0, 0.7);
    Biquad sheen(Biquad::Type::Bandpass, 10000.0, 1.2);
    const double decay = open ? 0.14 : 0.028;
    const Samples level = trace(out.size(), [&](double t) { return velocity * strike(t, 0.001, decay); }, 8);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float n = high.process(noise.white());
        // The sheen filters the noise that is already high-passed, so it adds a peak near 10 kHz
        // without bringing lows back.
        out[i] = level[i] * (0.6f * n + 0.5f * sheen.process(n));
    }
    taper(out, 0.01);
    return out;
}

Samples shaker(double velocity, std::uint64_t seed)
{
    Samples out = silence(0.1);
    Noise noise(seed);
    Biquad band(Biquad::Type::Bandpass, 6500.0, 1.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = time(i);
        // Both branches are 1.0 at 0.012 s, so the level doesn't jump. The slow rise, against 1 ms
        // for the hat, makes it a soft brush.
        const double env = t < 0.012 ? t / 0.012 : std::exp(-(t - 0.012) / 0.025);
        out[i] = float(velocity * env) * band.process(noise.white());
    }
    taper(out, 0.01);
    return out;
}

} // namespace assetgen::audio
