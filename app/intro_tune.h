#pragma once

#include "common/game_clock.h"
#include "resources/asset_file.h"

#include <SFML/Audio/Music.hpp>

#include <atomic>
#include <functional>
#include <memory>

// Opens assets/<name> into the file and streams the music from it, reporting a refusal: the
// pack's music opener, unless a test brings a slow one.
using MusicOpener = std::function<bool(sf::Music&, AssetFile&, const char*)>;

// The title's tune: it starts a while into the splash, fades out once the game begins,
// and plays again under the credits. Absent in the quiet build.
class IntroTune final {
public:
    static constexpr float volume = 50.f;
    static constexpr float secondsIntoSplash = 3.f;
    // Volume lost per second of the fade, so it is gone a little under three seconds in.
    static constexpr float fadePerSecond = 18.f;

    // Silent until opening() has run.
    explicit IntroTune(bool musicEnabled, MusicOpener open = {});
    // For the loader thread, before the pack (so it has SFML's error stream to itself): opens
    // the tune there, so a slow or hostile file never holds the thread that answers a close.
    // Until it has run, every call below does nothing. What it needs outlives the tune, so a
    // loader left behind while opening still has it.
    [[nodiscard]] std::function<void()> opening();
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

    // Null in the quiet build. Its state means something once loading has finished.
    [[nodiscard]] const sf::Music* music() const { return tune_ ? &tune_->music : nullptr; }

private:
    struct Tune {
        // The tune streams from this file, so it outlives the music.
        AssetFile file;
        sf::Music music;
        bool opened = false;
        // Set by the loader thread once `music` and `opened` are final.
        std::atomic<bool> ready{false};
    };
    // The music, once the loader thread has opened it (or failed to); null before and in the quiet build.
    [[nodiscard]] sf::Music* settled() const
    {
        return tune_ && tune_->ready.load(std::memory_order_acquire) ? &tune_->music : nullptr;
    }
    [[nodiscard]] bool playable() const { return settled() && tune_->opened; }

    MusicOpener open_;
    std::shared_ptr<Tune> tune_;
    GameClock dueClock_;
    GameClock fadeClock_;
};
