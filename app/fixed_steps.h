#pragma once

#include <SFML/System/Time.hpp>

#include <cstdint>

// Turns the game time between displayed frames into whole 1/60 s game steps, so the game
// runs at real speed at any frame rate with the same logic. A frame within a couple of
// milliseconds of a whole number of steps counts as exactly that many, so a 60 fps display
// steps exactly once a frame however the frame limiter jitters; the rest is carried over.
// After a long stall only a handful of steps are owed: the game slows rather than spiralling.
class FixedSteps final {
public:
    static constexpr int maxStepsPerFrame = 5;
    static constexpr float stepSeconds = 1.f / 60.f;

    // How many steps the frame that took `sinceLastFrame` of game time owes the game.
    [[nodiscard]] int stepsFor(sf::Time sinceLastFrame);

private:
    // Owed game time in sixtieths of a microsecond, so one step is a whole 1'000'000.
    std::int64_t owed_ = 0;
};
