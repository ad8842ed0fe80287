/*
 * Plays the four layers as one stream whose mix is steered by volume alone, then hands over to a
 * separate looping final track. Opening comes first, as it records whether the final track can be
 * played. From then on each call changes volumes or moves the two sources between playing, paused
 * and stopped. With music disabled, the control methods return before touching either source.
 */
#include "game/layered_music.h"

#include "common/pack_names.h"
#include "log/cpplog.h"
#include "resources/music_file.h"

#include <cstdio>
#include <iterator>
#include <iostream>

namespace {

constexpr float audibleVolume = 30.f;

constexpr const auto& layerFiles = pack::musicLayers;
// The loops below index the file list by layer number, so a list of another length has to fail the
// build.
static_assert(std::size(layerFiles) == LayeredMusic::layerCount, "one file a layer");
// The log's line when a layer does not open, before its file name: each as it has always read.
constexpr const char* layerNotLoaded[LayeredMusic::layerCount] = {" Couldn't load ", "didn't load ", "didn't load ",
                                                                  "didn't load "};

} // namespace

void LayeredMusic::open(cpplog::BaseLogger* logger)
{
    if (!enabled_)
        return;
    std::array<std::string, layerCount> paths;
    for (int i = 0; i < layerCount; ++i)
        paths[static_cast<std::size_t>(i)] = assetPath(layerFiles[i]);
    const std::array<bool, layerCount> opened = layers_.open(paths);
    bool success = true;
    for (std::size_t i = 0; i < layerCount; ++i) {
        success = opened[i];
        CHECK(success, logger) << layerNotLoaded[i] << layerFiles[i];
    }
    finalOpened_ = openMusicFile(finalTrack_, finalFile_, pack::finalTune);
    success = finalOpened_;
    CHECK(success, logger) << "didn't load " << pack::finalTune;
    finalTrack_.setLoop(true);
    finalTrack_.setVolume(audibleVolume);

    const double rate = layers_.getSampleRate();
    for (int i = 0; i < layerCount; ++i) {
        const std::uint64_t frames = layers_.layerFrames(i);
        // Testing opened first also keeps the divisions by rate away from a stream in which no
        // layer opened.
        if (opened[static_cast<std::size_t>(i)] && frames < layers_.loopFrames()) {
            char lengths[96];
            std::snprintf(lengths, sizeof lengths, " lasts %.3f s, the longest layer %.3f s", double(frames) / rate,
                          double(layers_.loopFrames()) / rate);
            std::cerr << assetPath(layerFiles[i]) << lengths << ": padded with silence to keep the layers in step\n";
        }
    }
}

// Volumes are set before play so the first chunk is already mixed with them. If no layer opened,
// the loop has no frames and play is skipped.
void LayeredMusic::startLayers()
{
    if (!enabled_)
        return;
    layers_.setLayerVolume(0, audibleVolume);
    for (int i = 1; i < layerCount; ++i)
        layers_.setLayerVolume(i, 0.f);
    // One stream for all four: the silent ones join by volume alone, on the same sample clock.
    if (layers_.loopFrames() > 0)
        layers_.play();
}

// The layer has been running silently since the start, so it comes in at the loop's current
// position, not at its own beginning. A number outside 0..3 is ignored.
void LayeredMusic::joinLayer(int layer)
{
    if (!enabled_ || layer < 0 || layer >= layerCount)
        return;
    layers_.setLayerVolume(layer, audibleVolume);
}

void LayeredMusic::playFinalTune()
{
    if (!enabled_)
        return;
    // The layers stop even if the final track failed to open; silence follows then.
    layers_.stop();
    if (finalOpened_)
        finalTrack_.play();
}

void LayeredMusic::stop()
{
    if (!enabled_)
        return;
    layers_.stop();
    finalTrack_.stop();
}

void LayeredMusic::pause()
{
    if (!enabled_ || paused_)
        return;
    paused_ = true;
    if (layers_.getStatus() == sf::SoundSource::Playing)
        layers_.pause();
    if (finalTrack_.getStatus() == sf::SoundSource::Playing)
        finalTrack_.pause();
}

void LayeredMusic::resume()
{
    // play() would start a stopped source from its beginning, which is why each source must be
    // found paused before it is called.
    if (!enabled_ || !paused_)
        return;
    paused_ = false;
    // Paused tracks are the ones that were playing; stopped ones stay stopped.
    if (layers_.getStatus() == sf::SoundSource::Paused)
        layers_.play();
    if (finalTrack_.getStatus() == sf::SoundSource::Paused)
        finalTrack_.play();
}
