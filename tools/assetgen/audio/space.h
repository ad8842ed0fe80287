#pragma once

#include "audio/dsp.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace assetgen::audio {

struct Stereo {
    Samples left;
    Samples right;

    Stereo() = default;
    explicit Stereo(std::size_t frames) : left(frames, 0.0f), right(frames, 0.0f) {}
    [[nodiscard]] std::size_t frames() const { return left.size(); }
};

struct ReverbSettings {
    double room = 0.8;   // 0..1, longer tail when larger
    double damp = 0.5;   // 0..1, darker tail when larger
    double width = 1.0;  // 0 mono .. 1 wide
    double preDelay = 0.02;
};

// A Schroeder-Moorer hall: eight damped combs and four allpasses per side, sides slightly detuned.
class Reverb final {
public:
    explicit Reverb(const ReverbSettings& settings);
    void process(float inLeft, float inRight, float& outLeft, float& outRight);

private:
    struct Comb {
        std::vector<float> line;
        std::size_t at = 0;
        float store = 0;
    };
    struct Allpass {
        std::vector<float> line;
        std::size_t at = 0;
    };
    float comb(Comb& c, float in) const;
    static float allpass(Allpass& a, float in);

    std::vector<Comb> combs_[2];
    std::vector<Allpass> allpasses_[2];
    std::vector<float> preDelay_;
    std::size_t preAt_ = 0;
    float feedback_;
    float damp_;
    float wetSame_;
    float wetCross_;
};

struct EchoSettings {
    int delay = kSampleRate / 2; // samples between repeats
    double feedback = 0.35;
    double tone = 3500.0;        // repeats lose their top end above this
    bool pingPong = true;
};

// Feedback delay whose repeats grow darker; ping-pong bounces them between the sides.
class Echo final {
public:
    explicit Echo(const EchoSettings& settings);
    void process(float inLeft, float inRight, float& outLeft, float& outRight);

private:
    std::vector<float> lines_[2];
    std::size_t at_ = 0;
    OnePole tone_[2];
    float feedback_;
    bool pingPong_;
};

// Seconds of the loop's end run through an effect before the loop proper, so that its tail
// is already ringing at the start; longer than any tail the hall or echo leave.
constexpr double kLoopWarmUpSeconds = 8.0;

// Runs `effect` over a signal that repeats forever and keeps one period: the warm-up feeds
// it the end of the loop first, so the result joins itself seamlessly.
template <class Effect>
[[nodiscard]] Stereo processLooped(const Stereo& in, Effect& effect)
{
    const std::size_t n = in.frames();
    Stereo out(n);
    const std::size_t warmUp = std::min(n, std::size_t(toSamples(kLoopWarmUpSeconds)));
    float sinkLeft = 0.0f;
    float sinkRight = 0.0f;
    for (std::size_t i = n - warmUp; i < n; ++i)
        effect.process(in.left[i], in.right[i], sinkLeft, sinkRight);
    for (std::size_t i = 0; i < n; ++i)
        effect.process(in.left[i], in.right[i], out.left[i], out.right[i]);
    return out;
}

// Effect output of a one-shot signal followed by `tailSeconds` of silence.
template <class Effect>
[[nodiscard]] Stereo processOnce(const Stereo& in, Effect& effect, double tailSeconds)
{
    Stereo out(in.frames() + std::size_t(toSamples(tailSeconds)));
    for (std::size_t i = 0; i < out.frames(); ++i) {
        const bool inside = i < in.frames();
        effect.process(inside ? in.left[i] : 0.0f, inside ? in.right[i] : 0.0f, out.left[i], out.right[i]);
    }
    return out;
}

// A mono one-shot with `wet` of reverb added (the input is extended by the tail).
[[nodiscard]] Samples withReverb(const Samples& dry, const ReverbSettings& settings, float wet, double tailSeconds);
// A mono one-shot with `wet` of echo added.
[[nodiscard]] Samples withEcho(const Samples& dry, const EchoSettings& settings, float wet, double tailSeconds);

} // namespace assetgen::audio
