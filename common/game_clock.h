#pragma once

#include <SFML/System/Time.hpp>

// Every timer of the game reads time through one swappable source, so tests can
// run the whole program on virtual time while the real programs read a steady clock.
class TimeSource {
public:
    virtual ~TimeSource() = default;
    [[nodiscard]] virtual sf::Time now() const = 0;
};

// Installs `source` as the time every GameClock reads; nullptr restores real time.
// Returns the source it replaces. The source must outlive every reading made while it is installed.
const TimeSource* setTimeSource(const TimeSource* source);

// The installed source's time (the steady clock when none is installed), running on while
// the game is paused: for what the program does for the player's sake, not the game's.
[[nodiscard]] sf::Time sourceTime();

// Game time: the installed source's time (the steady clock when none is installed), less
// every stretch spent paused.
[[nodiscard]] sf::Time currentTime();

// While the player is away no game time passes: every GameClock stands still until
// resumeGameTime, then runs on from exactly where it stood. Both are idempotent.
// Installing another time source starts its timeline unpaused.
void pauseGameTime();
void resumeGameTime();
[[nodiscard]] bool gameTimePaused();

// The sf::Clock surface over the installed time source: starts running at construction.
class GameClock final {
public:
    GameClock() : start_(currentTime()) {}
    [[nodiscard]] sf::Time getElapsedTime() const { return currentTime() - start_; }
    sf::Time restart()
    {
        const sf::Time now = currentTime();
        const sf::Time elapsed = now - start_;
        start_ = now;
        return elapsed;
    }

private:
    sf::Time start_;
};
