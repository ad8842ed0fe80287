#pragma once

#include "common/game_clock.h"
#include "resources/asset_file.h"

#include <SFML/Audio/Music.hpp>

#include <memory>

// The title's tune: it starts a while into the splash, fades out once the game begins,
// and plays again under the credits. Absent in the quiet build.
class IntroTune final {
public:
    static constexpr float volume = 50.f;
    static constexpr float secondsIntoSplash = 3.f;
    // Volume lost per second of the fade, so it is gone a little under three seconds in.
    static constexpr float fadePerSecond = 18.f;

    // Opened at once (when the flavour has music), before the loader thread starts: SFML's
    // error stream, where a missing tune is reported, is not safe to share between threads.
    explicit IntroTune(bool musicEnabled);
    IntroTune(const IntroTune&) = delete;
    IntroTune& operator=(const IntroTune&) = delete;

    // The splash begins: the tune is due secondsIntoSplash from now.
    void countFromSplash();
    // Once a splash frame: starts the tune when it is due.
    void startWhenDue();
    // The game begins: the fade starts now.
    void beginFade();
    // Once a playing frame: lowers the volume, and stops the tune once it reaches nothing.
    void fade();
    // The credits begin: from the top at the full volume.
    void playForCredits();
    // While the player is away the tune holds its place, then plays on from it.
    void hold();
    void release();
    // Silent for good (the program is closing).
    void stop();

    // Null in the quiet build.
    [[nodiscard]] const sf::Music* music() const { return music_.get(); }

private:
    [[nodiscard]] bool playable() const { return music_ && opened_; }

    // The tune streams from this file, so it outlives the music.
    AssetFile file_;
    std::unique_ptr<sf::Music> music_;
    bool opened_ = false;
    GameClock dueClock_;
    GameClock fadeClock_;
};
