#pragma once

#include "game/layered_music.h"
#include "game/roster.h"

#include <SFML/Audio/Sound.hpp>

namespace cpplog {
class BaseLogger;
}

// What the journey sounds like: the layered music, the absorb blip and the swell under it as an
// orb reaches the eye, and the eye's whoosh as it sets off for the next planet.
class GameSounds final {
public:
    explicit GameSounds(bool musicEnabled) : layeredMusic(musicEnabled) {}
    GameSounds(const GameSounds&) = delete;
    GameSounds& operator=(const GameSounds&) = delete;

    // Opens the music (a failed open is logged) and the orbs' two sounds.
    void open(cpplog::BaseLogger* logger);
    // The eye sets off for `place`: the music takes that place's cue and the whoosh plays.
    void setOff(const RosterPlace& place);
    // An orb has reached the eye: the blip, and the swell under it.
    void orbHome();
    // A gathering orb has dived into the end planet's socket.
    void orbLanded() { absorbSound.play(); }
    // The program is closing: the music and these sounds stop for good.
    void hush();

    [[nodiscard]] LayeredMusic& music() { return layeredMusic; }
    [[nodiscard]] const LayeredMusic& music() const { return layeredMusic; }
    [[nodiscard]] const sf::Sound& absorb() const { return absorbSound; }
    [[nodiscard]] const sf::Sound& orbHomeSwell() const { return orbHomeSound; }

private:
    LayeredMusic layeredMusic;
    sf::Sound absorbSound;
    sf::Sound orbHomeSound;
};
