#pragma once

#include "app/comfort_signs.h"
#include "app/settings.h"

#include <SFML/Window/Event.hpp>

#include <functional>

class ShellWindow;

// The player's comforts, on every screen, paused or not: fullscreen, mute and the master
// volume (keys from the bindings table), kept in the settings, with the volume sign to show a change.
class Comforts final {
public:
    // Sets the master volume the settings ask for.
    Comforts(ShellWindow& window, const Settings& settings);

    // True when the event was one of the comfort keys (and has been acted on).
    [[nodiscard]] bool handleKey(const sf::Event& event);

    [[nodiscard]] const Settings& settings() const { return playerSettings; }
    [[nodiscard]] const ComfortSigns& signs() const { return comfortSigns; }
    [[nodiscard]] ComfortSigns& signs() { return comfortSigns; }

    // Told the whole settings whenever the player changes one of them.
    std::function<void(const Settings&)> settingsChanged;

private:
    void toggleFullscreen();
    void changeVolume(int volume, bool muted);
    void applyVolume() const;
    void changeSettings(const Settings& changed);

    ShellWindow& shellWindow;
    Settings playerSettings;
    ComfortSigns comfortSigns;
};
