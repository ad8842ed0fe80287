#include "app/comforts.h"

#include "app/shell_window.h"

#include <SFML/Audio/Listener.hpp>

#include <algorithm>

namespace {

bool isKey(const sf::Event& event, sf::Keyboard::Key key)
{
    return event.type == sf::Event::KeyPressed && event.key.code == key;
}

} // namespace

Comforts::Comforts(ShellWindow& window, const Settings& settings) : shellWindow(window), playerSettings(settings)
{
    applyVolume();
}

bool Comforts::handleKey(const sf::Event& event)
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

void Comforts::toggleFullscreen()
{
    Settings changed = playerSettings;
    changed.fullscreen = !changed.fullscreen;
    changeSettings(changed);
    shellWindow.open(playerSettings.fullscreen);
}

void Comforts::changeVolume(int volume, bool muted)
{
    Settings changed = playerSettings;
    changed.volume = volume;
    changed.muted = muted;
    changeSettings(changed);
    applyVolume();
    comfortSigns.showVolume(playerSettings.volume, playerSettings.muted);
}

void Comforts::applyVolume() const
{
    sf::Listener::setGlobalVolume(playerSettings.muted ? 0.f : static_cast<float>(playerSettings.volume));
}

void Comforts::changeSettings(const Settings& changed)
{
    if (changed == playerSettings)
        return;
    playerSettings = changed;
    if (settingsChanged)
        settingsChanged(playerSettings);
}
