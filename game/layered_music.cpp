#include "game/layered_music.h"

#include "log/cpplog.h"
#include "resources/music_file.h"

namespace {

constexpr float audibleVolume = 30.f;

} // namespace

void LayeredMusic::open(cpplog::BaseLogger* logger)
{
    if (!enabled_)
        return;
    bool success = openMusicFile(layers_[0], layerFiles_[0], "bass.ogg");
    CHECK(success, logger) << " Couldn't load bass.ogg";
    success = openMusicFile(layers_[1], layerFiles_[1], "clicks.ogg");
    CHECK(success, logger) << "didn't load clicks.ogg";
    success = openMusicFile(layers_[2], layerFiles_[2], "lead-hats.ogg");
    CHECK(success, logger) << "didn't load lead-hats.ogg";
    success = openMusicFile(layers_[3], layerFiles_[3], "kick-snare.ogg");
    CHECK(success, logger) << "didn't load kick-snare.ogg";
    success = openMusicFile(finalTrack_, finalFile_, "level5.ogg");
    CHECK(success, logger) << "didn't load level5.ogg";
    for (sf::Music& layer : layers_)
        layer.setLoop(true);
    finalTrack_.setLoop(true);
    finalTrack_.setVolume(audibleVolume);
}

void LayeredMusic::startLayers()
{
    if (!enabled_)
        return;
    layers_[0].setVolume(audibleVolume);
    for (int i = 1; i < layerCount; ++i)
        layers_[static_cast<std::size_t>(i)].setVolume(0.f);
    // Started in one go so the loops run in step; the silent ones join by volume alone.
    for (sf::Music& layer : layers_)
        layer.play();
}

void LayeredMusic::enterPlanet(int current)
{
    // The quiet build takes the same steps on tracks it never opened, which stay silent.
    if (current >= 1 && current <= layerCount) {
        layers_[static_cast<std::size_t>(current - 1)].setVolume(audibleVolume);
    } else if (current == layerCount + 1) {
        for (sf::Music& layer : layers_)
            layer.stop();
        finalTrack_.play();
    }
}

void LayeredMusic::stop()
{
    if (!enabled_)
        return;
    finalTrack_.stop();
}

void LayeredMusic::pause()
{
    if (!enabled_ || paused_)
        return;
    paused_ = true;
    for (sf::Music& layer : layers_)
        if (layer.getStatus() == sf::SoundSource::Playing)
            layer.pause();
    if (finalTrack_.getStatus() == sf::SoundSource::Playing)
        finalTrack_.pause();
}

void LayeredMusic::resume()
{
    if (!enabled_ || !paused_)
        return;
    paused_ = false;
    // Paused tracks are the ones that were playing; stopped ones stay stopped.
    for (sf::Music& layer : layers_)
        if (layer.getStatus() == sf::SoundSource::Paused)
            layer.play();
    if (finalTrack_.getStatus() == sf::SoundSource::Paused)
        finalTrack_.play();
}
