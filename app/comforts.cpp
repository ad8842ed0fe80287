/*
 * Turns key presses into changed settings and applies them. Each change edits a copy of
 * playerSettings and hands it to changeSettings, which stores and reports it; the window, the
 * listener and the sign are then updated from the stored settings, so that call has to come first.
 */
#include "app/comforts.h"

#include "app/key_bindings.h"
#include "app/shell_window.h"

#include <SFML/Audio/Listener.hpp>

#include <algorithm>

Comforts::Comforts(ShellWindow& window, const Settings& settings) : shellWindow(window), playerSettings(settings)
{
    applyVolume();
}

bool Comforts::handleKey(const sf::Event& event)
{
    const Binding* binding = bindingForKeyPress(event);
    if (binding == nullptr)
        return false;
    switch (binding->action) {
    case Action::Fullscreen: toggleFullscreen(); return true;
    // Muting keeps the volume number, so unmuting returns to the same level.
    case Action::Mute: changeVolume(playerSettings.volume, !playerSettings.muted); return true;
    // A volume step is heard: it unmutes.
    case Action::VolumeDown:
        changeVolume(std::max(playerSettings.volume - Settings::volumeStep, 0), false);
        return true;
    case Action::VolumeUp:
        changeVolume(std::min(playerSettings.volume + Settings::volumeStep, Settings::maxVolume), false);
        return true;
    default: return false;
    }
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
    // Shown even when nothing changed, so a step up at full volume still gets an answer on screen.
    comfortSigns.showVolume(playerSettings.volume, playerSettings.muted);
}

void Comforts::applyVolume() const
{
    sf::Listener::setGlobalVolume(playerSettings.muted ? 0.f : static_cast<float>(playerSettings.volume));
}

void Comforts::changeSettings(const Settings& changed)
{
    // A step that lands on the same settings is not reported to settingsChanged.
    if (changed == playerSettings)
        return;
    playerSettings = changed;
    if (settingsChanged)
        settingsChanged(playerSettings);
}
