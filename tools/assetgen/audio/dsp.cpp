/*
 * Holds the stateful and longer parts of the synthesis toolkit: coloured noise, envelope levels,
 * filter tuning and mixing. Noise and Biquad carry state from sample to sample, so their calls
 * must follow sample order, while Adsr::at can be asked for any time.
 */
#include "audio/dsp.h"

#include <algorithm>

namespace assetgen::audio {

float Noise::pink()
{
    // Kellet's economy filter bank: -3 dB per octave from white noise.
    const float w = white();
    b0_ = 0.99886f * b0_ + w * 0.0555179f;
    b1_ = 0.99332f * b1_ + w * 0.0750759f;
    b2_ = 0.96900f * b2_ + w * 0.1538520f;
    b3_ = 0.86650f * b3_ + w * 0.3104856f;
    b4_ = 0.55000f * b4_ + w * 0.5329522f;
    b5_ = -0.7616f * b5_ - w * 0.0168980f;
    const float out = b0_ + b1_ + b2_ + b3_ + b4_ + b5_ + b6_ + w * 0.5362f;
    // Stored after the output is summed, so this term enters one sample late.
    b6_ = w * 0.115926f;
    return out * 0.11f;
}

float Noise::brown()
{
    // Leaky integration keeps the walk centred.
    brown_ = 0.996f * brown_ + 0.06f * white();
    return brown_;
}

double Adsr::at(double t, double gate) const
{
    if (t < 0.0)
        return 0.0;
    auto held = [this](double s) {
        if (s < attack)
            return std::sin(0.5 * kPi * s / attack);
        return sustain + (1.0 - sustain) * std::exp(-(s - attack) / decay);
    };
    // A gate shorter than the attack releases from the level reached, without a jump: attack 0.005
    // and gate 0.0025 start the release at 0.707.
    if (t < gate)
        return held(t);
    return held(gate) * std::exp(-(t - gate) / release);
}

void Biquad::set(double hz, double q)
{
    // The clamp keeps the frequency between 10 Hz and 19845 Hz, below half the sample rate. The
    // delay state is left alone, so a sweep can retune mid-sound.
    const double w = kTwoPi * std::clamp(hz, 10.0, 0.45 * kSampleRate) / kSampleRate;
    const double cw = std::cos(w);
    const double alpha = std::sin(w) / (2.0 * q);
    const double a0 = 1.0 + alpha;
    switch (type_) {
    case Type::Lowpass:
        b0_ = (1.0 - cw) / 2.0;
        b1_ = 1.0 - cw;
        b2_ = (1.0 - cw) / 2.0;
        break;
    case Type::Highpass:
        b0_ = (1.0 + cw) / 2.0;
        b1_ = -(1.0 + cw);
        b2_ = (1.0 + cw) / 2.0;
        break;
    case Type::Bandpass: // constant 0 dB peak gain
        b0_ = alpha;
        b1_ = 0.0;
        b2_ = -alpha;
        break;
    }
    // process() assumes a leading coefficient of 1, so everything is divided by a0.
    b0_ /= a0;
    b1_ /= a0;
    b2_ /= a0;
    a1_ = -2.0 * cw / a0;
    a2_ = (1.0 - alpha) / a0;
}

void mixInto(Samples& into, const Samples& voice, std::size_t at, float gain)
{
    // Only grows the target; a voice ending inside it leaves the length unchanged.
    if (into.size() < at + voice.size())
        into.resize(at + voice.size(), 0.0f);
    for (std::size_t i = 0; i < voice.size(); ++i)
        into[at + i] += gain * voice[i];
}

} // namespace assetgen::audio
