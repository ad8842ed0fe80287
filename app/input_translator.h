#pragma once

#include "game/player_intent.h"

enum class Action : int;

#include <SFML/Window/Event.hpp>
#include <SFML/Window/Joystick.hpp>

#include <array>
#include <cstddef>

// Turns keyboard and gamepad events into the player's intents, as the bindings table
// (app/key_bindings.h) says; the comfort keys mean nothing here. It remembers which
// directions are held (keys, sticks, D-pads), so it reads events only, never polled state:
// a press and its release in one batch still count. Any pad number works from its first event.
class InputTranslator final {
public:
    struct Intents {
        std::array<PlayerIntent, 3> items{};
        std::size_t count = 0;

        [[nodiscard]] const PlayerIntent* begin() const { return items.data(); }
        [[nodiscard]] const PlayerIntent* end() const { return items.data() + count; }
        void push(const PlayerIntent& intent)
        {
            if (count < items.size())
                items[count++] = intent;
        }
    };

    // The intents one event means; none for events that mean nothing here.
    [[nodiscard]] Intents translate(const sf::Event& event);
    // The held directions together, each axis clamped to -1..1, y downwards.
    [[nodiscard]] sf::Vector2f steering() const;

private:
    // One axis of a stick or D-pad: where it is, and which way it last counted as pushed.
    struct Axis {
        float value = 0.f; // -1..1 past the dead zone
        int latched = 0;   // -1, 0 or +1
    };
    struct Pad {
        Axis stickX, stickY, povX, povY;
    };

    void push(Action action, Intents& out);
    void keyDirection(Direction direction, bool pressed, Intents& out);
    void padAxis(const sf::Event::JoystickMoveEvent& move, bool horizontal, Intents& out);
    void steerIfChanged(Intents& out);

    std::array<bool, 4> heldKeys{};
    std::array<Pad, sf::Joystick::Count> pads{};
    sf::Vector2f lastSteering;
};
