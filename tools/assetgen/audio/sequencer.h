#pragma once

#include "audio/space.h"

#include <string_view>

namespace assetgen::audio {

// Sixteen steps to the bar, four to the beat.
constexpr int kStepsPerBar = 16;

// Whole samples per sixteenth note, so every step, bar and loop lands on an exact sample.
[[nodiscard]] constexpr bool sixteenthIsWholeSamples(int bpm) { return (kSampleRate * 15) % bpm == 0; }

struct Tempo {
    int bpm;
    [[nodiscard]] constexpr int stepSamples() const { return kSampleRate * 15 / bpm; }
    [[nodiscard]] constexpr int barSamples() const { return stepSamples() * kStepsPerBar; }
    [[nodiscard]] constexpr double stepSeconds() const { return double(stepSamples()) / kSampleRate; }
    // Start of `step` in `bar`, in samples from the top of the loop.
    [[nodiscard]] constexpr long at(int bar, double step = 0.0) const
    {
        return long(bar) * barSamples() + long(step * stepSamples());
    }
};

// How one voice enters the mix.
struct Send {
    float gain = 1.0f;
    float pan = 0.0f;    // -1 left .. 1 right
    float reverb = 0.0f; // share of the voice sent to the hall
    float echo = 0.0f;   // share sent to the echo
};

struct SpaceSettings {
    ReverbSettings reverb;
    EchoSettings echo;
    float reverbLevel = 1.0f;
    float echoLevel = 1.0f;
    float echoIntoReverb = 0.3f; // repeats also bloom in the hall
};

// A loop of fixed length that voices are mixed into; anything that rings past the end wraps
// onto the start, and the hall and echo run round the loop, so the file repeats without a seam.
class LoopMix final {
public:
    explicit LoopMix(long frames);

    void add(const Samples& voice, long start, const Send& send);
    [[nodiscard]] Stereo render(const SpaceSettings& space) const;
    [[nodiscard]] long frames() const { return frames_; }

private:
    long frames_;
    Stereo dry_;
    Stereo reverbIn_;
    Stereo echoIn_;
};

// Calls `hit(step, symbol)` for every non-'.' character of a step pattern such as "x...x..X".
template <class Hit>
void forEachHit(std::string_view pattern, Hit hit)
{
    for (std::size_t i = 0; i < pattern.size(); ++i)
        if (pattern[i] != '.' && pattern[i] != ' ')
            hit(int(i), pattern[i]);
}

} // namespace assetgen::audio
