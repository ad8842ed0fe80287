/*
 * Mixes voices into a dry buffer and two effect feeds of the same length, then renders the three
 * into one loop. Adding a voice just accumulates samples, so voices can come in any order before
 * the render. Rendering leaves the feeds untouched and builds new effects, so one mix can be
 * rendered again with other settings.
 */
#include "audio/sequencer.h"

namespace assetgen::audio {

LoopMix::LoopMix(long frames)
    : frames_(frames), dry_(std::size_t(frames)), reverbIn_(std::size_t(frames)), echoIn_(std::size_t(frames))
{
}

void LoopMix::add(const Samples& voice, long start, const Send& send)
{
    // Constant-power pan keeps a voice equally loud wherever it sits.
    const double angle = (double(send.pan) + 1.0) * kPi / 4.0;
    // The square root of 2 lets a centred voice through at its own gain on both sides; a hard pan
    // gives 1.41 on one side and 0 on the other.
    const float left = send.gain * float(std::cos(angle)) * float(std::sqrt(2.0));
    const float right = send.gain * float(std::sin(angle)) * float(std::sqrt(2.0));
    // The second remainder brings negative starts into range: with 1000 frames, -100 becomes 900
    // and 2300 becomes 300. The loop length must be above zero.
    long at = ((start % frames_) + frames_) % frames_;
    for (float s : voice) {
        const float l = s * left;
        const float r = s * right;
        dry_.left[std::size_t(at)] += l;
        dry_.right[std::size_t(at)] += r;
        if (send.reverb != 0.0f) {
            reverbIn_.left[std::size_t(at)] += l * send.reverb;
            reverbIn_.right[std::size_t(at)] += r * send.reverb;
        }
        if (send.echo != 0.0f) {
            echoIn_.left[std::size_t(at)] += l * send.echo;
            echoIn_.right[std::size_t(at)] += r * send.echo;
        }
        if (++at == frames_)
            at = 0;
    }
}

Stereo LoopMix::render(const SpaceSettings& space) const
{
    Echo echo(space.echo);
    // The echo has to run before the hall, because its repeats are part of what the hall hears.
    const Stereo repeats = processLooped(echoIn_, echo);
    Stereo hallIn = reverbIn_;
    for (std::size_t i = 0; i < hallIn.frames(); ++i) {
        hallIn.left[i] += repeats.left[i] * space.echoIntoReverb;
        hallIn.right[i] += repeats.right[i] * space.echoIntoReverb;
    }
    Reverb reverb(space.reverb);
    const Stereo hall = processLooped(hallIn, reverb);

    Stereo out = dry_;
    for (std::size_t i = 0; i < out.frames(); ++i) {
        out.left[i] += repeats.left[i] * space.echoLevel + hall.left[i] * space.reverbLevel;
        out.right[i] += repeats.right[i] * space.echoLevel + hall.right[i] * space.reverbLevel;
    }
    return out;
}

} // namespace assetgen::audio
