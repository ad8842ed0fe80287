#pragma once

#include "kit/rng.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace assetgen::audio {

constexpr int kSampleRate = 44100;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

using Samples = std::vector<float>;

[[nodiscard]] inline double midiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }
[[nodiscard]] inline int toSamples(double seconds) { return int(std::lround(seconds * kSampleRate)); }
// Exponential glide from a to b (both > 0) as t runs 0..1: pitch slides sound even this way.
[[nodiscard]] inline double glide(double a, double b, double t) { return a * std::pow(b / a, t); }

enum class Wave { Sine, Triangle, Saw, Square };

// Phase-accumulating oscillator; saw and square are band-limited with polyBLEP so high notes stay clean.
class Oscillator final {
public:
    explicit Oscillator(Wave wave, double phase = 0.0) : wave_(wave), phase_(phase) {}
    // One sample at `hz`, in [-1, 1]; the frequency may change every sample (slides, vibrato).
    float next(double hz)
    {
        const double dt = std::clamp(hz / kSampleRate, 0.0, 0.49);
        const double t = phase_;
        double value = 0.0;
        switch (wave_) {
        case Wave::Sine:
            value = std::sin(kTwoPi * t);
            break;
        case Wave::Triangle:
            value = t < 0.5 ? 4.0 * t - 1.0 : 3.0 - 4.0 * t;
            break;
        case Wave::Saw:
            value = 2.0 * t - 1.0 - polyBlep(t, dt);
            break;
        case Wave::Square: {
            double shifted = t + 0.5;
            if (shifted >= 1.0)
                shifted -= 1.0;
            value = (t < 0.5 ? 1.0 : -1.0) + polyBlep(t, dt) - polyBlep(shifted, dt);
            break;
        }
        }
        phase_ += dt;
        if (phase_ >= 1.0)
            phase_ -= 1.0;
        return float(value);
    }

private:
    // Residual that removes the aliasing step of a discontinuity crossing this sample.
    static double polyBlep(double t, double dt)
    {
        if (t < dt) {
            t /= dt;
            return t + t - t * t - 1.0;
        }
        if (t > 1.0 - dt) {
            t = (t - 1.0) / dt;
            return t * t + t + t + 1.0;
        }
        return 0.0;
    }

    Wave wave_;
    double phase_;
};

// Fixed-frequency sine made by rotating a unit vector: far cheaper than sin() every sample.
class Phasor final {
public:
    explicit Phasor(double hz, double phase = 0.0)
        : c_(std::cos(kTwoPi * phase)), s_(std::sin(kTwoPi * phase)),
          dc_(std::cos(kTwoPi * hz / kSampleRate)), ds_(std::sin(kTwoPi * hz / kSampleRate))
    {
    }
    double next()
    {
        const double value = s_;
        const double c = c_ * dc_ - s_ * ds_;
        s_ = s_ * dc_ + c_ * ds_;
        c_ = c;
        return value;
    }

private:
    double c_, s_, dc_, ds_;
};

// Exponential decay by repeated multiplication, for partials that ring out.
class Decay final {
public:
    explicit Decay(double tau, double level = 1.0) : level_(level), factor_(std::exp(-1.0 / (tau * kSampleRate))) {}
    double next()
    {
        const double value = level_;
        level_ *= factor_;
        return value;
    }

private:
    double level_, factor_;
};

// White, pink and brown noise from the generator's own seeded random numbers.
class Noise final {
public:
    explicit Noise(std::uint64_t seed) : rng_(seed) {}
    float white() { return float(rng_.uniform(-1.0, 1.0)); }
    float pink();
    float brown();
    Rng& rng() { return rng_; }

private:
    Rng rng_;
    float b0_ = 0, b1_ = 0, b2_ = 0, b3_ = 0, b4_ = 0, b5_ = 0, b6_ = 0;
    float brown_ = 0;
};

// Attack / decay / sustain / release; decay and release are exponential, attack a soft curve.
struct Adsr {
    double attack = 0.005;  // seconds to full level
    double decay = 0.1;     // time constant towards sustain
    double sustain = 0.7;   // level while held
    double release = 0.1;   // time constant after the gate closes

    // Level at `t` seconds into a note held for `gate` seconds.
    [[nodiscard]] double at(double t, double gate) const;
    // How long a note held for `gate` rings before it is inaudible.
    [[nodiscard]] double length(double gate) const { return gate + release * 6.0; }
};

// Samples a slowly changing level every `block` samples and joins the points with straight
// lines: envelopes cost a few exp() calls per block instead of one per sample.
template <class Level>
[[nodiscard]] Samples trace(std::size_t frames, Level level, std::size_t block = 16)
{
    Samples out(frames, 0.0f);
    double from = level(0.0);
    for (std::size_t start = 0; start < frames; start += block) {
        const double to = level(double(start + block) / kSampleRate);
        const std::size_t end = std::min(frames, start + block);
        for (std::size_t i = start; i < end; ++i)
            out[i] = float(from + (to - from) * double(i - start) / double(block));
        from = to;
    }
    return out;
}

// Level of a struck sound that decays with time constant `tau`, after a short attack.
[[nodiscard]] inline double strike(double t, double attack, double tau)
{
    if (t < 0.0)
        return 0.0;
    const double rise = attack > 0.0 && t < attack ? std::sin(0.5 * kPi * t / attack) : 1.0;
    return rise * std::exp(-t / tau);
}

// One-pole smoothing filter; highpass is the input minus the lowpass.
class OnePole final {
public:
    explicit OnePole(double hz = 1000.0) { setCutoff(hz); }
    void setCutoff(double hz) { a_ = float(1.0 - std::exp(-kTwoPi * hz / kSampleRate)); }
    float lowpass(float x) { return z_ += a_ * (x - z_); }
    float highpass(float x) { return x - lowpass(x); }

private:
    float a_ = 0;
    float z_ = 0;
};

// Second-order filter with the usual cookbook coefficients; may be retuned every sample for sweeps.
class Biquad final {
public:
    enum class Type { Lowpass, Highpass, Bandpass };
    Biquad(Type type, double hz, double q) : type_(type) { set(hz, q); }
    void set(double hz, double q);
    float process(float x)
    {
        const double y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return float(y);
    }

private:
    Type type_;
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double z1_ = 0, z2_ = 0;
};

// Adds `voice` into `into` starting at sample `at`, growing `into` as needed.
void mixInto(Samples& into, const Samples& voice, std::size_t at, float gain = 1.0f);

} // namespace assetgen::audio
