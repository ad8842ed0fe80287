/*
 * Runs sound through a hall reverb and a feedback echo, one stereo frame per call. Both keep delay
 * lines and positions between calls, so frames must arrive in order and an unrelated signal needs
 * a new object. They share the same process signature, which lets the looped and one-shot runners
 * drive either. Their output is the wet sound alone; the mono helpers at the end add the dry
 * signal back.
 */
#include "audio/space.h"

#include <algorithm>

namespace assetgen::audio {

namespace {
// Classic hall tunings at 44.1 kHz; mutually prime-ish so the echoes do not pile up.
constexpr int kCombTunings[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int kAllpassTunings[] = {556, 441, 341, 225};
// Extra samples in the right side's lines, so the sides ring differently on the same input: the
// first comb is 1116 long on the left and 1139 on the right.
constexpr int kStereoSpread = 23;
constexpr float kInputGain = 0.015f;
constexpr float kAllpassFeedback = 0.5f;
} // namespace

// A room of 0.8 gives a feedback of 0.924, and a room of 1 gives 0.98, still below 1 so the tail
// dies away. Width 1 keeps the sides apart (1 and 0); width 0 blends them equally (0.5 and 0.5).
Reverb::Reverb(const ReverbSettings& settings)
    : preDelay_(std::size_t(std::max(1, toSamples(settings.preDelay))), 0.0f),
      feedback_(float(0.7 + 0.28 * settings.room)),
      damp_(float(0.4 * settings.damp)),
      wetSame_(float(0.5 + 0.5 * settings.width)),
      wetCross_(float(0.5 - 0.5 * settings.width))
{
    for (int side = 0; side < 2; ++side) {
        const int spread = side * kStereoSpread;
        for (int tuning : kCombTunings)
            combs_[side].push_back(Comb{std::vector<float>(std::size_t(tuning + spread), 0.0f)});
        for (int tuning : kAllpassTunings)
            allpasses_[side].push_back(Allpass{std::vector<float>(std::size_t(tuning + spread), 0.0f)});
    }
}

float Reverb::comb(Comb& c, float in) const
{
    // Read before write: the slot still holds what went in one full line ago, so the line's length
    // is the delay.
    const float out = c.line[c.at];
    // A lowpass inside the feedback path, so high notes lose more on each trip round and the tail
    // darkens as it fades.
    c.store = out * (1.0f - damp_) + c.store * damp_;
    c.line[c.at] = in + c.store * feedback_;
    if (++c.at == c.line.size())
        c.at = 0;
    return out;
}

float Reverb::allpass(Allpass& a, float in)
{
    const float delayed = a.line[a.at];
    a.line[a.at] = in + delayed * kAllpassFeedback;
    if (++a.at == a.line.size())
        a.at = 0;
    return delayed - in;
}

void Reverb::process(float inLeft, float inRight, float& outLeft, float& outRight)
{
    const float input = preDelay_[preAt_];
    // Both inputs are summed to mono here, so a voice's pan does not reach the hall.
    preDelay_[preAt_] = (inLeft + inRight) * kInputGain;
    if (++preAt_ == preDelay_.size())
        preAt_ = 0;
    float side[2];
    for (int s = 0; s < 2; ++s) {
        float sum = 0.0f;
        // The combs run side by side on the same input and are summed; the allpasses then run one
        // after another on that sum.
        for (auto& c : combs_[s])
            sum += comb(c, input);
        for (auto& a : allpasses_[s])
            sum = allpass(a, sum);
        side[s] = sum;
    }
    outLeft = side[0] * wetSame_ + side[1] * wetCross_;
    outRight = side[1] * wetSame_ + side[0] * wetCross_;
}

Echo::Echo(const EchoSettings& settings)
    : tone_{OnePole(settings.tone), OnePole(settings.tone)},
      feedback_(float(settings.feedback)),
      pingPong_(settings.pingPong)
{
    // At least one sample, because processing reads a slot before anything else. Both lines get
    // the same length, which lets them share one position.
    for (auto& line : lines_)
        line.assign(std::size_t(std::max(1, settings.delay)), 0.0f);
}

void Echo::process(float inLeft, float inRight, float& outLeft, float& outRight)
{
    const float left = lines_[0][at_];
    const float right = lines_[1][at_];
    outLeft = left;
    outRight = right;
    // The filter and feedback sit in the loop, so they apply again on each pass: with a feedback
    // of 0.35 the repeats start at 1, then 0.35, then about 0.12, before the filter's loss.
    const float backLeft = tone_[0].lowpass(left) * feedback_;
    const float backRight = tone_[1].lowpass(right) * feedback_;
    if (pingPong_) {
        // New sound enters the left line alone and the right line is fed from the left, so repeats
        // go left, right, left.
        lines_[0][at_] = 0.5f * (inLeft + inRight) + backRight;
        lines_[1][at_] = backLeft;
    } else {
        lines_[0][at_] = inLeft + backLeft;
        lines_[1][at_] = inRight + backRight;
    }
    if (++at_ == lines_[0].size())
        at_ = 0;
}

namespace {
template <class Effect>
Samples addWet(const Samples& dry, Effect& effect, float wet, double tailSeconds)
{
    Stereo in(dry.size());
    in.left = dry;
    in.right = dry;
    const Stereo tail = processOnce(in, effect, tailSeconds);
    Samples out(tail.frames(), 0.0f);
    // Past the end of the dry signal the tail sounds alone. The 0.5 averages the two sides into
    // mono.
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = (i < dry.size() ? dry[i] : 0.0f) + wet * 0.5f * (tail.left[i] + tail.right[i]);
    return out;
}
} // namespace

Samples withReverb(const Samples& dry, const ReverbSettings& settings, float wet, double tailSeconds)
{
    Reverb reverb(settings);
    return addWet(dry, reverb, wet, tailSeconds);
}

Samples withEcho(const Samples& dry, const EchoSettings& settings, float wet, double tailSeconds)
{
    EchoSettings mono = settings;
    // With ping-pong on, a repeat sounds on one side at a time and the average in addWet would
    // halve it; with it off, both sides carry the same repeat at full level.
    mono.pingPong = false;
    Echo echo(mono);
    return addWet(dry, echo, wet, tailSeconds);
}

} // namespace assetgen::audio
