/*
 * Turns the window's focus events into a paused or running program. One flag guards both
 * directions, so a repeated event changes nothing. The audio device is not touched by the events
 * themselves: it catches up with the flag in a separate call made once a frame.
 */
#include "app/pause_overlay.h"

#include "app/audio_pause.h"
#include "app/intro_tune.h"
#include "app/shell_window.h"
#include "common/game_clock.h"
#include "game/game.h"

PauseOverlay::PauseOverlay(ShellWindow& window, IntroTune& introTune, const std::unique_ptr<Game>& theShellsGame)
    : shellWindow(window), intro(introTune), game(theShellsGame)
{
}

bool PauseOverlay::handleFocus(const sf::Event& event)
{
    if (event.type == sf::Event::LostFocus) {
        pause();
        return true;
    }
    if (event.type == sf::Event::GainedFocus) {
        resume();
        return true;
    }
    return false;
}

void PauseOverlay::pause()
{
    if (away)
        return;
    away = true;
    pauseGameTime();
    intro.hold();
    // The shell's pointer is looked at afresh each time, since there may be no game yet.
    if (game)
        game->pauseMusic();
    shellWindow.window().setFramerateLimit(pausedFramesPerSecond);
}

void PauseOverlay::resume()
{
    if (!away)
        return;
    away = false;
    // Undoes the steps of pause() in reverse order, game time last.
    if (game)
        game->resumeMusic();
    intro.release();
    resumeGameTime();
    shellWindow.window().setFramerateLimit(shellWindow.request().framerateLimit);
}

// Once a frame, so a focus flap within one batch of events (a window manager mapping the
// window) never stops and restarts the device.
void PauseOverlay::holdSoundWhileAway()
{
    if (away == soundHeld)
        return;
    soundHeld = away;
    if (soundHeld)
        pauseAllSound();
    else
        resumeAllSound();
}

void PauseOverlay::handBack()
{
    resume();
    // resume() only clears the flag; this restarts the device without waiting for another frame.
    holdSoundWhileAway();
}
