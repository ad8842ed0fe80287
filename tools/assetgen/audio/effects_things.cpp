// Effects of things: pops, stone, lava, machinery, the eye's flight.
#include "audio/effects.h"
#include "audio/instruments.h"
#include "audio/space.h"

#include <array>

namespace assetgen::audio {

namespace {
// Turns a sample index into seconds; the envelopes and pitch curves in these effects read this
// clock.
double t(std::size_t i) { return double(i) / kSampleRate; }

// Sets an exact length: a longer buffer is cut at once, with no fade, and a shorter one is filled
// up with zeros.
Samples fit(Samples s, double seconds)
{
    s.resize(std::size_t(toSamples(seconds)), 0.0f);
    return s;
}

Samples blank(double seconds) { return Samples(std::size_t(toSamples(seconds)), 0.0f); }

const ReverbSettings kRoom{0.45, 0.6, 0.8, 0.008};
// Used by stoneGrind and lavaGush; the pop, the button, the hatch and the plop use kRoom, and the
// whoosh and the hum get no reverb.
const ReverbSettings kCave{0.7, 0.7, 0.9, 0.02};

// Short resonant metal click: a noise burst through a ringing band.
Samples metalClick(double hz, double decay, double level, std::uint64_t seed)
{
    // Eight time constants leave exp(-8), about 0.0003 of the start level, so the end of the
    // buffer makes no click. A decay of 0.012 s gives 0.096 s.
    Samples out = blank(decay * 8.0);
    Noise noise(seed);
    Biquad ring(Biquad::Type::Bandpass, hz, 12.0);
    // The ratio 1.63 is far from a whole number, so the two bands don't fuse into one musical note
    // and the ring sounds like metal.
    Biquad ring2(Biquad::Type::Bandpass, hz * 1.63, 10.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        // The noise only kicks the bands for a few milliseconds; after that they ring on by
        // themselves, under the slower exp(-t / decay). The raw burst is added on top as the
        // contact itself.
        const float burst = noise.white() * float(strike(t(i), 0.0002, 0.002));
        out[i] = float(level * (3.0 * ring.process(burst) + 2.0 * ring2.process(burst)) * std::exp(-t(i) / decay) +
                       level * 0.5 * burst);
    }
    return out;
}

// Low body thud, like a weight landing.
Samples thud(double hz, double decay, double level)
{
    Samples out = blank(decay * 7.0);
    Oscillator body(Wave::Sine);
    // The pitch starts at 1.6 times hz and drops to it with a 10 ms time constant: for 70 Hz it is
    // 112 Hz at the onset and about 85 Hz after 10 ms.
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = float(level * strike(t(i), 0.001, decay) * body.next(hz * (1.0 + 0.6 * std::exp(-t(i) / 0.01))));
    return out;
}

// A small rising bubble of liquid.
Samples bubble(double hz, double level)
{
    Samples out = blank(0.07);
    Oscillator body(Wave::Sine);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double env = strike(t(i), 0.003, 0.02);
        // The pitch climbs in a straight line to 2.5 times hz over 0.07 s, which is also the
        // buffer length, so the two numbers belong together. A 200 Hz bubble ends near 500 Hz.
        out[i] = float(level * env * body.next(hz * (1.0 + 1.5 * t(i) / 0.07)));
    }
    return out;
}
} // namespace

Samples mushroomPop()
{
    Samples dry = blank(0.2);
    Oscillator body(Wave::Sine);
    Noise noise(0x0909);
    Biquad snap(Biquad::Type::Bandpass, 2200.0, 1.2);
    for (std::size_t i = 0; i < dry.size(); ++i) {
        // Pitch leaps up then settles: the cork-like "pop".
        const double up = glide(260.0, 1050.0, std::min(1.0, t(i) / 0.018));
        // Both branches give 1050 Hz at 0.018 s, so the pitch has no step there. The fall is half
        // done at 0.058 s, as (0.058 - 0.018) / 0.08 = 0.5, and the clamp holds 720 Hz from 0.098
        // s on.
        const double hz = t(i) < 0.018 ? up : glide(1050.0, 720.0, std::min(1.0, (t(i) - 0.018) / 0.08));
        const double tone = strike(t(i), 0.002, 0.045) * body.next(hz);
        // The envelope comes after the filter, so the filter's ringing can't smear the crack.
        const double crack = snap.process(noise.white()) * strike(t(i), 0.0003, 0.004);
        dry[i] = float(0.8 * tone + 1.2 * crack);
    }
    return fit(withReverb(dry, kRoom, 0.3f, 0.15), 0.3);
}

Samples eyeWhoosh()
{
    const double length = 0.9;
    Samples dry = blank(length);
    Noise noise(0xe7e);
    Biquad band(Biquad::Type::Bandpass, 400.0, 1.4);
    Biquad band2(Biquad::Type::Bandpass, 800.0, 2.0);
    for (std::size_t i = 0; i < dry.size(); ++i) {
        const double u = t(i) / length;
        // Passes by: the band climbs as it approaches and drops away after.
        const double centre = u < 0.45 ? glide(300.0, 2400.0, u / 0.45) : glide(2400.0, 500.0, (u - 0.45) / 0.55);
        // Filter settings are worked out only every 16 samples, to save time; the centre hardly
        // moves in between. Sample 0 is included, so the values given to the constructors are
        // replaced before any sound passes.
        if (i % 16 == 0) {
            band.set(centre, 1.4);
            band2.set(centre * 1.9, 2.0);
        }
        // Zero at both ends, so the sound needs no separate fade. The power 0.8 moves the peak
        // forward to u = 0.42, or 0.38 s, just before the band reaches its highest pitch at u =
        // 0.45.
        const double swell = std::pow(std::sin(kPi * std::pow(u, 0.8)), 2.0);
        const float n = noise.pink();
        dry[i] = float(swell * (3.0 * band.process(n) + 1.5 * band2.process(n)));
    }
    return dry;
}

Samples stoneGrind()
{
    const double length = 0.95;
    Samples dry = blank(length);
    Noise noise(0x570e);
    Biquad body(Biquad::Type::Lowpass, 450.0, 0.8);
    Biquad grit(Biquad::Type::Bandpass, 900.0, 0.9);
    Biquad crackle(Biquad::Type::Bandpass, 2600.0, 3.0);
    Oscillator rumble(Wave::Triangle);
    // Smooths the scrape noise down to slow swings, so that judder moves in shoves instead of
    // hissing. The floor and the clamp keep judder between 0.45 and 1.0.
    OnePole roughness(30.0);
    Noise scrape(0x5c4a);
    for (std::size_t i = 0; i < dry.size(); ++i) {
        // The envelope below is full from 0.06 s to 0.7 s, then falls with a 40 ms time constant:
        // at 0.78 s about 0.14 is left.
        const double now = t(i);
        // Heavy block shoved along: swells in, drags, stops dead.
        const double env = std::min(1.0, now / 0.06) * (now < 0.7 ? 1.0 : std::exp(-(now - 0.7) / 0.04));
        // Stick-slip: the drag comes in uneven shoves, with grit snapping off as it goes.
        const double judder = 0.45 + 0.55 * std::min(1.0, double(std::abs(roughness.lowpass(scrape.white() * 6.0f))));
        // About one sample in twenty becomes a spike and the rest are zero; the narrow crackle
        // band turns each spike into a small snap.
        const float grain = scrape.rng().chance(0.05) ? scrape.white() * 6.0f : 0.0f;
        // Squaring judder makes the grit drop further than the body between shoves: at 0.45 it
        // falls to about 0.2. The crackle ignores judder, and the rumble wavers between 48 and 68
        // Hz nine times a second.
        const double v = 0.9 * body.process(noise.brown() * 4.0f) * judder +
                         1.1 * grit.process(noise.white()) * judder * judder + 0.9 * crackle.process(grain) +
                         0.2 * rumble.next(58.0 + 10.0 * std::sin(kTwoPi * 9.0 * now)) * judder;
        dry[i] = float(env * v);
    }
    // Lands at 0.7 s, the moment the envelope starts to fall; move both together or the block
    // stops without its thud.
    mixInto(dry, thud(70.0, 0.06, 0.8), std::size_t(toSamples(0.7)));
    return fit(withReverb(dry, kCave, 0.35f, 0.25), length);
}

Samples lavaGush()
{
    const double length = 1.4;
    Samples dry = blank(length);
    Noise noise(0x1a7a);
    Biquad rumble(Biquad::Type::Lowpass, 220.0, 0.9);
    Biquad hiss(Biquad::Type::Bandpass, 1800.0, 0.8);
    for (std::size_t i = 0; i < dry.size(); ++i) {
        // The surge below multiplies a 0.12 s rise, a settling from 1.0 towards 0.55, and 1 - u³,
        // which brings it to zero at the end. At 0.35 s, u is 0.25 and the surge is about 0.70.
        const double u = t(i) / length;
        // Surges out fast, then keeps pouring and thins away.
        const double surge = std::min(1.0, t(i) / 0.12) * (0.55 + 0.45 * std::exp(-t(i) / 0.35)) * (1.0 - std::pow(u, 3.0));
        // The hiss starts at 2400 Hz and sinks towards 1500 Hz as the pressure drops; sample 0
        // already sets it, so the 1800 Hz above is only a starting value.
        if (i % 32 == 0)
            hiss.set(1500.0 + 900.0 * std::exp(-t(i) / 0.3), 0.8);
        dry[i] = float(surge * (1.1 * rumble.process(noise.brown() * 4.0f) + 0.7 * hiss.process(noise.white())));
    }
    // Thick liquid: a stream of glugs, denser while it surges.
    Rng rng(0xb0b);
    for (int k = 0; k < 34; ++k) {
        // The power 1.4 crowds the bubbles towards the start: the middle draw, 0.435, lands at
        // 0.44 s. The latest possible start is about 1.12 s, so the 0.07 s bubble still fits
        // inside the buffer.
        const double at = length * std::pow(rng.uniform(0.02, 0.85), 1.4);
        // Later bubbles are quieter: one at 1.1 s keeps about a fifth of its drawn level.
        mixInto(dry, bubble(rng.uniform(120.0, 520.0), rng.uniform(0.3, 0.65) * (1.0 - at / length)), std::size_t(toSamples(at)));
    }
    return fit(withReverb(dry, kCave, 0.3f, 0.3), length);
}

Samples buttonClack()
{
    Samples dry = blank(0.16);
    // Press, then the latch catching a moment later.
    mixInto(dry, metalClick(2600.0, 0.012, 0.9, 0xb1), 0);
    mixInto(dry, thud(150.0, 0.025, 0.6), 0);
    // The latch is higher, shorter and softer than the press, and has its own seed so that it
    // isn't the same burst again. It starts at 0.055 s and lasts 0.064 s, inside the 0.16 s
    // buffer.
    mixInto(dry, metalClick(3900.0, 0.008, 0.55, 0xb2), std::size_t(toSamples(0.055)));
    return fit(withReverb(dry, kRoom, 0.25f, 0.1), 0.2);
}

Samples hatchOpening()
{
    const double length = 1.45;
    Samples dry = blank(length);
    // Bolt release.
    mixInto(dry, metalClick(1800.0, 0.02, 0.8, 0x4a1), 0);
    mixInto(dry, thud(90.0, 0.05, 0.7), 0);
    // Air escaping as the seal breaks.
    {
        Noise noise(0x4a2);
        Biquad high(Biquad::Type::Highpass, 2500.0, 0.7);
        for (std::size_t i = 0; i < dry.size(); ++i) {
            // The hiss is timed from 0.03 s, but the filter is fed from sample 0, so it has
            // settled by then.
            const double since = t(i) - 0.03;
            dry[i] += float(0.35 * strike(since, 0.02, 0.28) * high.process(noise.white()));
        }
    }
    // Motor swinging the door, pitch rising as it speeds up.
    {
        Oscillator motor(Wave::Saw);
        Oscillator whine(Wave::Sine);
        Biquad tone(Biquad::Type::Lowpass, 700.0, 1.5);
        const double start = 0.12;
        const double stop = 1.15;
        for (std::size_t i = 0; i < dry.size(); ++i) {
            const double now = t(i);
            // Outside this window the oscillators don't advance, so both begin from their starting
            // phase at 0.12 s. Leaving 0.1 s after stop is harmless: the fade is down to exp(-5),
            // under one hundredth.
            if (now < start || now > stop + 0.1)
                continue;
            // The clamp holds the final 140 Hz while the motor fades after stop.
            const double u = std::min(1.0, (now - start) / (stop - start));
            const double env = std::min(1.0, (now - start) / 0.08) * (now < stop ? 1.0 : std::exp(-(now - stop) / 0.02));
            // The square root puts most of the speeding up early: a quarter of the way through, u
            // = 0.25 already gives half the glide.
            const double hz = glide(85.0, 140.0, std::pow(u, 0.5));
            // The whine sits three octaves above the motor, 680 to 1120 Hz, and skips the lowpass
            // so that it stays clear.
            dry[i] += float(0.35 * env * (tone.process(motor.next(hz)) + 0.25 * whine.next(hz * 8.0)) *
                            (1.0 + 0.15 * std::sin(kTwoPi * 23.0 * now)));
        }
    }
    // Door reaching its stop.
    mixInto(dry, metalClick(1300.0, 0.03, 0.7, 0x4a3), std::size_t(toSamples(1.15)));
    // These two times repeat the motor's stop, which is local to the block above; change all three
    // together.
    mixInto(dry, thud(75.0, 0.07, 0.8), std::size_t(toSamples(1.15)));
    return fit(withReverb(dry, kRoom, 0.3f, 0.3), length);
}

Samples softPlop()
{
    Samples dry = blank(0.16);
    Oscillator body(Wave::Sine);
    Oscillator under(Wave::Sine);
    for (std::size_t i = 0; i < dry.size(); ++i) {
        // Falls from 640 to 190 Hz in 70 ms and then holds; the second oscillator follows an
        // octave lower to give it weight.
        const double hz = glide(640.0, 190.0, std::min(1.0, t(i) / 0.07));
        const double env = strike(t(i), 0.003, 0.04);
        dry[i] = float(env * (0.85 * body.next(hz) + 0.25 * under.next(hz * 0.5)));
    }
    return fit(withReverb(dry, kRoom, 0.2f, 0.1), 0.22);
}

Samples machineHum()
{
    // The loop length that the rounding below works against. With a 4 s loop, 55.1 Hz would make
    // 220.4 cycles, so it would become 220 / 4 = 55 Hz and end on the phase it began with.
    const std::size_t n = std::size_t(toSamples(kHumSeconds));
    // Whole cycles per loop for every part, so the end runs straight into the start.
    auto cycles = [](double hz) { return std::round(hz * kHumSeconds) / kHumSeconds; };
    struct Part {
        double hz, level;
    };
    const std::array<Part, 9> parts{{{cycles(55.0), 0.5},
                                     {cycles(110.0), 0.35},
                                     {cycles(111.0), 0.2},  // beats slowly against 110
                                     {cycles(165.0), 0.18},
                                     {cycles(220.0), 0.1},
                                     {cycles(330.0), 0.05},
                                     {cycles(440.0), 0.04},
                                     {cycles(550.0), 0.025},
                                     {cycles(880.0), 0.025}}};
    // The slow pulse is rounded too, or the loudness would jump at the seam; it moves the level
    // between 0.7 and 1.0.
    const double pulse = cycles(2.0);
    // Scattered phases: the parts never all swing the same way at once, at the seam or anywhere.
    Rng rng(0xa1a);
    // Sized from parts, so a part added there gets a phase as well; added at the end, it leaves
    // the earlier phases as they were.
    std::array<double, parts.size()> phases{};
    for (double& phase : phases)
        phase = rng.uniform(0.0, kTwoPi);
    Samples out(n, 0.0f);
    for (std::size_t i = 0; i < n; ++i) {
        double v = 0.0;
        for (std::size_t k = 0; k < parts.size(); ++k)
            v += parts[k].level * std::sin(kTwoPi * parts[k].hz * t(i) + phases[k]);
        out[i] = float(v * (0.85 + 0.15 * std::sin(kTwoPi * pulse * t(i))));
    }
    // Fan air: filtered noise run round the loop twice so the filter has no start-up edge.
    Noise noise(0xa1b);
    // The noise is stored because both passes must hear the same samples.
    Samples air(n);
    for (float& s : air)
        s = noise.white();
    Biquad band(Biquad::Type::Bandpass, 900.0, 0.8);
    Samples filtered(n);
    // The second pass overwrites the first and starts with the filter's memory of the last sample,
    // just as playback meets sample 0 after the seam. The filter must not be reset between passes.
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = 0; i < n; ++i)
            filtered[i] = band.process(air[i]);
    for (std::size_t i = 0; i < n; ++i)
        out[i] += 0.06f * filtered[i];
    return out;
}

} // namespace assetgen::audio
