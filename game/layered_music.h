#pragma once

#include "game/layer_mix_stream.h"
#include "resources/asset_file.h"

#include <SFML/Audio/Music.hpp>

namespace cpplog {
class BaseLogger;
}

// The game's music: four looping layers, mixed in one stream, that join planet by planet,
// then one final track. Without music (the quiet build) nothing is opened and nothing is heard.
class LayeredMusic final {
public:
    static constexpr int layerCount = LayerMixStream::layerCount;

    explicit LayeredMusic(bool enabled) : enabled_(enabled) {}
    LayeredMusic(const LayeredMusic&) = delete;
    LayeredMusic& operator=(const LayeredMusic&) = delete;

    // Opens every track and sets the final track's volume; a failed open is logged, and a layer
    // shorter than the others is reported on standard error (it is padded with silence).
    void open(cpplog::BaseLogger* logger);
    // When the cut scene ends: all four layers start together, only the bass audible.
    void startLayers();
    // When the slide to a planet with a layer of its own starts: that layer (0..3) becomes audible.
    void joinLayer(int layer);
    // When the slide to the last planet starts: the layers stop and the final tune plays.
    void playFinalTune();
    // When the game is over.
    void stop();
    // While the player is away: every playing track holds its place.
    void pause();
    // Picks up exactly where pause left off.
    void resume();

    [[nodiscard]] const LayerMixStream& layers() const { return layers_; }
    [[nodiscard]] const sf::Music& finalTrack() const { return finalTrack_; }
    [[nodiscard]] bool enabled() const { return enabled_; }

private:
    bool enabled_;
    bool paused_ = false;
    bool finalOpened_ = false;
    AssetFile finalFile_;
    sf::Music finalTrack_;
    LayerMixStream layers_;
};
