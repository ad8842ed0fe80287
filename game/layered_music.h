#pragma once

#include "resources/asset_file.h"

#include <SFML/Audio/Music.hpp>

#include <array>

namespace cpplog {
class BaseLogger;
}

// The game's music: four looping layers that join planet by planet, then one final track.
// Without music (the quiet build) nothing is opened and nothing is heard.
class LayeredMusic final {
public:
    static constexpr int layerCount = 4;

    explicit LayeredMusic(bool enabled) : enabled_(enabled) {}
    LayeredMusic(const LayeredMusic&) = delete;
    LayeredMusic& operator=(const LayeredMusic&) = delete;

    // Opens every track, sets looping and the final track's volume; a failed open is logged.
    void open(cpplog::BaseLogger* logger);
    // When the cut scene ends: all four layers start together, only the bass audible.
    void startLayers();
    // When a transition to roster entry `current` starts.
    void enterPlanet(int current);
    // When the game is over.
    void stop();
    // While the player is away: every playing track holds its place.
    void pause();
    // Picks up exactly where pause left off.
    void resume();

    [[nodiscard]] const sf::Music& layer(int index) const { return layers_[static_cast<std::size_t>(index)]; }
    [[nodiscard]] const sf::Music& finalTrack() const { return finalTrack_; }
    [[nodiscard]] bool enabled() const { return enabled_; }

private:
    bool enabled_;
    bool paused_ = false;
    // Each track streams from its file, so the files outlive the tracks.
    AssetFile finalFile_;
    std::array<AssetFile, layerCount> layerFiles_;
    sf::Music finalTrack_;
    std::array<sf::Music, layerCount> layers_;
};
