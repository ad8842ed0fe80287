#include "app/front_end.h"

#include "app/audio_pause.h"
#include "game/game.h"

#include <SFML/Audio/Listener.hpp>

#include <algorithm>

namespace {

constexpr unsigned pausedFramesPerSecond = 15;

bool isKey(const sf::Event& event, sf::Keyboard::Key key)
{
    return event.type == sf::Event::KeyPressed && event.key.code == key;
}

} // namespace

// The keys that work on every screen, paused or not; true when the event was one.
bool FrontEnd::handleComfortKey(const sf::Event& event)
{
    if (isKey(event, sf::Keyboard::F11) || (isKey(event, sf::Keyboard::Enter) && event.key.alt)) {
        toggleFullscreen();
        return true;
    }
    if (isKey(event, sf::Keyboard::M)) {
        changeVolume(playerSettings.volume, !playerSettings.muted);
        return true;
    }
    const int step = isKey(event, sf::Keyboard::Hyphen) || isKey(event, sf::Keyboard::Subtract) ? -Settings::volumeStep
                     : isKey(event, sf::Keyboard::Equal) || isKey(event, sf::Keyboard::Add)     ? Settings::volumeStep
                                                                                                : 0;
    if (step != 0) {
        // A volume step is heard: it unmutes.
        changeVolume(std::clamp(playerSettings.volume + step, 0, Settings::maxVolume), false);
        return true;
    }
    return false;
}

void FrontEnd::toggleFullscreen()
{
    Settings changed = playerSettings;
    changed.fullscreen = !changed.fullscreen;
    changeSettings(changed);
    openWindow();
}

void FrontEnd::changeVolume(int volume, bool muted)
{
    Settings changed = playerSettings;
    changed.volume = volume;
    changed.muted = muted;
    changeSettings(changed);
    applyVolume();
    comfortSigns.showVolume(playerSettings.volume, playerSettings.muted);
}

void FrontEnd::applyVolume() const
{
    sf::Listener::setGlobalVolume(playerSettings.muted ? 0.f : static_cast<float>(playerSettings.volume));
}

void FrontEnd::changeSettings(const Settings& changed)
{
    if (changed == playerSettings)
        return;
    playerSettings = changed;
    if (settingsChanged)
        settingsChanged(playerSettings);
}

void FrontEnd::pause()
{
    if (awayPaused)
        return;
    awayPaused = true;
    pauseGameTime();
    if (introMusic && introMusic->getStatus() == sf::SoundSource::Playing)
        introMusic->pause();
    if (theGame)
        theGame->pauseMusic();
    // Nothing moves: no need to redraw often.
    renderWindow.setFramerateLimit(pausedFramesPerSecond);
}

// The audio device follows the focus once a frame, so a focus flap within one batch of
// events (a window manager mapping the window) never stops and restarts the device.
void FrontEnd::holdSoundWhileAway()
{
    if (awayPaused == soundHeld)
        return;
    soundHeld = awayPaused;
    if (soundHeld)
        pauseAllSound();
    else
        resumeAllSound();
}

void FrontEnd::resume()
{
    if (!awayPaused)
        return;
    awayPaused = false;
    if (theGame)
        theGame->resumeMusic();
    if (introMusic && introMusic->getStatus() == sf::SoundSource::Paused)
        introMusic->play();
    resumeGameTime();
    renderWindow.setFramerateLimit(request.framerateLimit);
}
