#pragma once

#include <SFML/System/Vector2.hpp>

// What a key or a pad asks of the game, whatever device it came from.
enum class IntentKind : int {
    Next,     // focus the next clickable thing
    Previous, // focus the previous one
    Move,     // focus the nearest one that way, or nudge the pointer on the cat planet
    Activate, // click the focused thing
    Skip,     // give up the planet, as S does
    Start,    // the pad's Start: starts the game on the title, and skips as S does while playing
    Quit,     // end the program, as Escape does
    Steer,    // the held directions changed: drive the pointer at this speed
};

enum class Direction : int { Left, Right, Up, Down };

struct PlayerIntent {
    IntentKind kind = IntentKind::Activate;
    // Move: which way; repeat is set when a held key repeats itself.
    Direction direction = Direction::Right;
    bool repeat = false;
    // Steer: -1..1 on each axis, y downwards.
    sf::Vector2f steering;
};

// The unit step of a direction, y downwards.
[[nodiscard]] inline sf::Vector2f unitStep(Direction direction)
{
    switch (direction) {
    case Direction::Left: return {-1.f, 0.f};
    case Direction::Right: return {1.f, 0.f};
    case Direction::Up: return {0.f, -1.f};
    case Direction::Down: return {0.f, 1.f};
    }
    return {};
}
