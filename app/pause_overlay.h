#pragma once

#include <SFML/Window/Event.hpp>

#include <memory>

class Game;
class IntroTune;
class ShellWindow;

// While the window is without focus: no game time passes, nothing sounds, the picture dims
// under a pause sign (drawn with the comfort signs). It sees every event before the screens.
class PauseOverlay final {
public:
    // Nothing moves while paused: no need to redraw often.
    static constexpr unsigned pausedFramesPerSecond = 15;

    PauseOverlay(ShellWindow& window, IntroTune& intro, const std::unique_ptr<Game>& game);
    PauseOverlay(const PauseOverlay&) = delete;
    PauseOverlay& operator=(const PauseOverlay&) = delete;

    // True when the event was the focus coming or going (and has been acted on).
    [[nodiscard]] bool handleFocus(const sf::Event& event);
    // Once a frame, before anything plays: the audio device follows the focus.
    void holdSoundWhileAway();

    [[nodiscard]] bool active() const { return away; }

    void pause();
    void resume();
    // At the end: game time and sound are the whole process's, so they are handed back running.
    void handBack();

private:
    ShellWindow& shellWindow;
    IntroTune& intro;
    const std::unique_ptr<Game>& game;
    bool away = false;
    bool soundHeld = false;
};
