/*
 * Plays several music files as one looping SFML stream, mixed sample by sample with a volume for
 * each layer. open checks the files, settles on one channel count and rate, takes the longest
 * accepted layer as the loop and sizes the buffers. While playing, the audio thread asks onGetData
 * for chunks; it has decodeInto fill each sounding layer's buffer, then adds that to the sum at
 * the layer's gain. All layers share position_, counted in frames (one sample for each channel),
 * and every decoder must stand at that frame.
 */
#include "game/layer_mix_stream.h"

#include "resources/sound_decoder.h"
#include "resources/sound_limits.h"

#include <algorithm>
#include <cmath>
#include <iostream>

namespace {

constexpr float fullVolume = 100.f;

// Loud layers can add up past 16 bits, so the sum is held at the limit instead of wrapping round:
// 30000 + 10000 gives 32767.
sf::Int16 toSample(float value)
{
    return static_cast<sf::Int16>(std::clamp(std::lround(value), -32768L, 32767L));
}

} // namespace

LayerMixStream::LayerMixStream() = default;

LayerMixStream::~LayerMixStream()
{
    // The audio thread calls onGetData, which reads members destroyed before the base class.
    stop();
}

namespace {

std::string describe(const SoundFormat& format)
{
    return std::string(format.channels == 1 ? "mono" : "stereo") + " at " + std::to_string(format.rate) + " Hz";
}

bool sameLayout(const SoundFormat& a, const SoundFormat& b)
{
    return a.channels == b.channels && a.rate == b.rate;
}

} // namespace

// Returns which layers will sound. A refused layer is reported and left silent while the others go
// on, so the checks run in passes: open all, choose the layout, measure, then compare lengths.
std::array<bool, LayerMixStream::layerCount> LayerMixStream::open(const std::array<std::string, layerCount>& paths)
{
    // The audio thread reads the members changed below, so it has to be stopped first.
    stop();
    std::array<bool, layerCount> sounding{};
    std::array<SoundFormat, layerCount> formats{};
    std::array<std::string, layerCount> names;
    std::array<bool, layerCount> opened{};
    channels_ = 0;
    loopFrames_ = 0;
    position_ = 0;
    for (int i = 0; i < layerCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        Layer& layer = layers_[at];
        layer.sounding = false;
        layer.frames = 0;
        layer.readable = 0;
        // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is
        // kept as the name.
        names[at] = paths[at].substr(paths[at].find_last_of('/') + 1);
        if (!layer.file.open(paths[at])) {
            std::cerr << "Can't open music: " << names[at] << " (" << layer.file.failure() << ")\n";
            continue;
        }
        const std::string refusal = openSoundDecoder(layer.decoder, layer.file, maxMusicSeconds, formats[at]);
        if (!refusal.empty()) {
            std::cerr << "Can't open music: " << names[at] << " (" << refusal << ")\n";
            continue;
        }
        opened[at] = true;
    }
    // The mix takes the layout most layers share (the earlier layer's on a tie), so one odd
    // layer is the one refused and the others play on.
    SoundFormat shared;
    int sharedBy = 0;
    for (int i = 0; i < layerCount; ++i) {
        int count = 0;
        for (int j = 0; j < layerCount; ++j)
            count += opened[static_cast<std::size_t>(i)] && opened[static_cast<std::size_t>(j)]
                     && sameLayout(formats[static_cast<std::size_t>(i)], formats[static_cast<std::size_t>(j)]);
        // Each opened layer also counts itself, so one alone still scores 1. Layouts A, B, A score
        // 2, 1, 2, and the strict comparison keeps the first A.
        if (count > sharedBy) {
            sharedBy = count;
            shared = formats[static_cast<std::size_t>(i)];
        }
    }
    // Refused layers stay at 0 here and so have no say in the length check.
    std::array<std::uint64_t, layerCount> frames{};
    for (int i = 0; i < layerCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        if (!opened[at])
            continue;
        if (!sameLayout(formats[at], shared)) {
            std::cerr << "Can't open music: " << names[at] << " (" << describe(formats[at]) << "; the other layers are "
                      << describe(shared) << ")\n";
            continue;
        }
        // The decoder counts samples over all channels: 88200 stereo samples are 44100 frames.
        frames[at] = layers_[at].decoder.getSampleCount() / shared.channels;
    }
    for (int i = 0; i < layerCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        // Stays 0 when no other layer has frames, which lets a lone layer through whatever its
        // length.
        std::uint64_t othersLongest = 0;
        for (std::size_t j = 0; j < frames.size(); ++j)
            othersLongest = j == at ? othersLongest : std::max(othersLongest, frames[j]);
        // The mix loops on its longest layer, so one claiming far more would hold the others in silence.
        if (othersLongest > 0 && frames[at] > maxLayerStretch * othersLongest) {
            std::cerr << "Can't open music: " << names[at] << " (declares " << frames[at] / shared.rate
                      << " s; the other layers last at most " << othersLongest / shared.rate << " s)\n";
            continue;
        }
        Layer& layer = layers_[at];
        layer.frames = frames[at];
        // frames is the declared length and stays fixed; readable may shrink when a file ends
        // early and is restored at each wrap or seek.
        layer.readable = layer.frames;
        layer.sounding = layer.frames > 0;
        sounding[at] = layer.sounding;
        loopFrames_ = std::max(loopFrames_, layer.frames);
    }
    channels_ = shared.channels;
    if (loopFrames_ == 0)
        return sounding;
    // Every buffer the mixer touches is sized here, so playing never allocates.
    for (Layer& layer : layers_)
        layer.decoded.assign(chunkFrames * channels_, 0);
    sum_.assign(chunkFrames * channels_, 0.f);
    mixed_.assign(chunkFrames * channels_, 0);
    initialize(channels_, shared.rate);
    return sounding;
}

// An index out of range is ignored. The audio thread picks the new volume up at its next chunk and
// ramps to it.
void LayerMixStream::setLayerVolume(int layer, float volume)
{
    if (layer >= 0 && layer < layerCount)
        layers_[static_cast<std::size_t>(layer)].volume.store(std::clamp(volume, 0.f, fullVolume));
}

float LayerMixStream::layerVolume(int layer) const
{
    if (layer < 0 || layer >= layerCount)
        return 0.f;
    return layers_[static_cast<std::size_t>(layer)].volume.load();
}

std::uint64_t LayerMixStream::layerFrames(int layer) const
{
    if (layer < 0 || layer >= layerCount)
        return 0;
    return layers_[static_cast<std::size_t>(layer)].frames;
}

// Returning false ends an SFML stream, so this one plays on until stopped, unless no layer was
// accepted.
bool LayerMixStream::onGetData(Chunk& data)
{
    if (loopFrames_ == 0)
        return false;
    std::fill(sum_.begin(), sum_.end(), 0.f);
    for (Layer& layer : layers_) {
        if (!layer.sounding)
            continue;
        // Silent layers are decoded too, so each decoder stays on the mix's sample.
        decodeInto(layer, position_);
        const float target = layer.volume.load() / fullVolume;
        // The gain the last chunk ended on. Starting from it avoids the click a sudden jump would
        // make: going from 0 to 1, the first frame gets 1 / rampFrames and the last ramp frame
        // reaches 1 exactly.
        const float from = layer.appliedGain;
        layer.appliedGain = target;
        if (from == 0.f && target == 0.f)
            continue;
        for (std::size_t frame = 0; frame < chunkFrames; ++frame) {
            const float gain = frame < rampFrames
                                   ? from + (target - from) * static_cast<float>(frame + 1) / static_cast<float>(rampFrames)
                                   : target;
            // Samples are interleaved by channel, so in stereo frame 3 starts at sample 6.
            const std::size_t first = frame * channels_;
            for (std::size_t c = first; c < first + channels_; ++c)
                sum_[c] += gain * static_cast<float>(layer.decoded[c]);
        }
    }
    // Lands on the frame where decodeInto left each decoder: with a loop of 1000 and a chunk of
    // 300, 900 goes to 200.
    position_ = (position_ + chunkFrames) % loopFrames_;
    std::transform(sum_.begin(), sum_.end(), mixed_.begin(), toSample);
    // SFML reads this buffer after the call returns, so it must be a member and not a local.
    data.samples = mixed_.data();
    data.sampleCount = mixed_.size();
    return true;
}

// Fills one whole chunk, in spans that end at the chunk's or the loop's end. The decoder must
// already stand at `from`, as there is no seek before reading. With a loop of 1000, a chunk of 300
// and `from` 900, the spans are 100 and 200 frames.
void LayerMixStream::decodeInto(Layer& layer, std::uint64_t from)
{
    std::size_t filled = 0;
    std::uint64_t at = from;
    while (filled < chunkFrames) {
        const std::size_t span = static_cast<std::size_t>(std::min<std::uint64_t>(chunkFrames - filled, loopFrames_ - at));
        std::size_t got = 0;
        if (at < layer.readable) {
            const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(span, layer.readable - at));
            sf::Int16* target = layer.decoded.data() + filled * channels_;
            // One read may give less than asked, so it repeats until the span is filled or a read
            // gives nothing.
            while (got < wanted) {
                const sf::Uint64 read = layer.decoder.read(target + got * channels_, (wanted - got) * channels_);
                if (read == 0)
                    break;
                got += static_cast<std::size_t>(read / channels_);
            }
            // A layer that ends early (damaged) is silent until the wrap, never shifted.
            if (got < wanted)
                layer.readable = at + got;
        }
        // Clears what was not read; otherwise the previous chunk's samples would sound again
        // there.
        std::fill(layer.decoded.begin() + static_cast<std::ptrdiff_t>((filled + got) * channels_),
                  layer.decoded.begin() + static_cast<std::ptrdiff_t>((filled + span) * channels_), sf::Int16{0});
        filled += span;
        at += span;
        if (at == loopFrames_) {
            at = 0;
            // Shorter layers also wait for the loop's end before going back to the start, which
            // keeps them in step with the longest.
            layer.decoder.seek(sf::Uint64{0});
            layer.readable = layer.frames;
        }
    }
}

void LayerMixStream::onSeek(sf::Time timeOffset)
{
    if (loopFrames_ == 0)
        return;
    // Multiplying before dividing keeps fractions of a second: 1.5 s at 44100 Hz is frame 66150.
    // Negative offsets count as 0, and those past the loop wrap.
    const auto frame = static_cast<std::uint64_t>(std::max<sf::Int64>(0, timeOffset.asMicroseconds())) *
                       getSampleRate() / 1000000u;
    rewind(frame % loopFrames_);
}

void LayerMixStream::rewind(std::uint64_t frame)
{
    position_ = frame;
    for (Layer& layer : layers_) {
        if (!layer.sounding)
            continue;
        layer.readable = layer.frames;
        // The seek is given in samples, hence the channel factor. A layer shorter than the target
        // frame is put at its own end and stays silent until the wrap.
        layer.decoder.seek(std::min(frame, layer.frames) * channels_);
    }
}
