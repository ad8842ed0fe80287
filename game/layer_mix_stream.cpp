#include "game/layer_mix_stream.h"

#include <algorithm>
#include <cmath>
#include <iostream>

namespace {

constexpr float fullVolume = 100.f;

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

std::array<bool, LayerMixStream::layerCount> LayerMixStream::open(const std::array<std::string, layerCount>& paths)
{
    stop();
    std::array<bool, layerCount> sounding{};
    unsigned rate = 0;
    channels_ = 0;
    loopFrames_ = 0;
    position_ = 0;
    for (int i = 0; i < layerCount; ++i) {
        Layer& layer = layers_[static_cast<std::size_t>(i)];
        layer.sounding = false;
        layer.frames = 0;
        layer.readable = 0;
        const std::string& path = paths[static_cast<std::size_t>(i)];
        const std::string name = path.substr(path.find_last_of('/') + 1);
        if (!layer.file.open(path)) {
            std::cerr << "Can't open music: " << name << " (" << layer.file.failure() << ")\n";
            continue;
        }
        layer.reader.attach(layer.file);
        if (!layer.decoder.openFromStream(layer.reader)) {
            std::cerr << "Can't open music: " << name << " (cannot be decoded)\n";
            continue;
        }
        const unsigned layerChannels = layer.decoder.getChannelCount();
        if (channels_ == 0) {
            channels_ = layerChannels;
            rate = layer.decoder.getSampleRate();
        }
        if (layerChannels != channels_ || layer.decoder.getSampleRate() != rate || layerChannels == 0)
            continue;
        layer.frames = layer.decoder.getSampleCount() / layerChannels;
        layer.readable = layer.frames;
        layer.sounding = layer.frames > 0;
        sounding[static_cast<std::size_t>(i)] = layer.sounding;
        loopFrames_ = std::max(loopFrames_, layer.frames);
    }
    if (loopFrames_ == 0)
        return sounding;
    // Every buffer the mixer touches is sized here, so playing never allocates.
    for (Layer& layer : layers_)
        layer.decoded.assign(chunkFrames * channels_, 0);
    sum_.assign(chunkFrames * channels_, 0.f);
    mixed_.assign(chunkFrames * channels_, 0);
    initialize(channels_, rate);
    return sounding;
}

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
        const float from = layer.appliedGain;
        layer.appliedGain = target;
        if (from == 0.f && target == 0.f)
            continue;
        for (std::size_t frame = 0; frame < chunkFrames; ++frame) {
            const float gain = frame < rampFrames
                                   ? from + (target - from) * static_cast<float>(frame + 1) / static_cast<float>(rampFrames)
                                   : target;
            const std::size_t first = frame * channels_;
            for (std::size_t c = first; c < first + channels_; ++c)
                sum_[c] += gain * static_cast<float>(layer.decoded[c]);
        }
    }
    position_ = (position_ + chunkFrames) % loopFrames_;
    std::transform(sum_.begin(), sum_.end(), mixed_.begin(), toSample);
    data.samples = mixed_.data();
    data.sampleCount = mixed_.size();
    return true;
}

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
        std::fill(layer.decoded.begin() + static_cast<std::ptrdiff_t>((filled + got) * channels_),
                  layer.decoded.begin() + static_cast<std::ptrdiff_t>((filled + span) * channels_), sf::Int16{0});
        filled += span;
        at += span;
        if (at == loopFrames_) {
            at = 0;
            layer.decoder.seek(sf::Uint64{0});
            layer.readable = layer.frames;
        }
    }
}

void LayerMixStream::onSeek(sf::Time timeOffset)
{
    if (loopFrames_ == 0)
        return;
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
        layer.decoder.seek(std::min(frame, layer.frames) * channels_);
    }
}
