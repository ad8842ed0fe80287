#pragma once

#include "resources/asset_file.h"

#include <SFML/Audio/InputSoundFile.hpp>
#include <SFML/Audio/SoundStream.hpp>

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

// One stream that decodes the music layers and mixes them itself, each at its own volume, so
// the layers share one sample clock: they start on the same sample and can never drift apart.
// The mix loops on the longest layer; a shorter one is padded with silence up to the wrap.
class LayerMixStream final : public sf::SoundStream {
public:
    static constexpr int layerCount = 4;
    // Frames mixed per chunk: small enough that a volume change is heard within a few of them.
    static constexpr std::size_t chunkFrames = 2048;
    // A volume change glides over this many frames instead of stepping with a click.
    static constexpr std::size_t rampFrames = 256;

    LayerMixStream();
    ~LayerMixStream() override;
    LayerMixStream(const LayerMixStream&) = delete;
    LayerMixStream& operator=(const LayerMixStream&) = delete;

    // Opens every layer that can be opened; a refused layer, or one whose rate or channels
    // differ from those most layers share, is reported by name and stays silent.
    // True per layer that will sound. Call while stopped.
    std::array<bool, layerCount> open(const std::array<std::string, layerCount>& paths);

    // Volume 0..100 as sf::Sound takes it; safe from any thread while the stream plays.
    void setLayerVolume(int layer, float volume);
    [[nodiscard]] float layerVolume(int layer) const;

    // Frames of one layer, and of the loop (the longest layer).
    [[nodiscard]] std::uint64_t layerFrames(int layer) const;
    [[nodiscard]] std::uint64_t loopFrames() const { return loopFrames_; }
    // Test seam: the data function the audio thread calls, without an audio device.
    [[nodiscard]] bool pullChunk(Chunk& data) { return onGetData(data); }

private:
    struct Layer {
        // Reads ahead itself, so the decoder's sample-sized reads cost no system call each.
        AssetFile file;
        sf::InputSoundFile decoder;
        std::uint64_t frames = 0;
        // Frames the decoder can still give before the wrap (less than `frames` if a read fell short).
        std::uint64_t readable = 0;
        bool sounding = false;
        std::atomic<float> volume{0.f};
        float appliedGain = 0.f;
        std::vector<sf::Int16> decoded;
    };

    bool onGetData(Chunk& data) override;
    void onSeek(sf::Time timeOffset) override;

    void decodeInto(Layer& layer, std::uint64_t from);
    void rewind(std::uint64_t frame);

    std::array<Layer, layerCount> layers_;
    unsigned channels_ = 0;
    std::uint64_t loopFrames_ = 0;
    std::uint64_t position_ = 0;
    std::vector<float> sum_;
    std::vector<sf::Int16> mixed_;
};
