#pragma once

#include "app/input_translator.h"
#include "resources/pack_sprite.h"

#include <SFML/Audio/Sound.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/Event.hpp>

// The screens in the order the program shows them.
enum FrontEndState : int {
    Loading = 1,
    Splash = 2,
    Title = 3,
    Playing = 4,
    Credits = 5,
};

// What a screen is handed each frame.
struct ScreenFrame {
    sf::RenderWindow& window;
    // The fixed game steps this frame owes (none while paused).
    int gameSteps = 0;
};

// One screen of the program: it owns its pictures, sounds and clocks, takes the events the
// shell passes on and draws itself. Each returns the screen to show next: itself to stay.
class ShellScreen {
public:
    virtual ~ShellScreen() = default;
    ShellScreen() = default;
    ShellScreen(const ShellScreen&) = delete;
    ShellScreen& operator=(const ShellScreen&) = delete;

    [[nodiscard]] virtual FrontEndState id() const = 0;
    // The screen comes on: it takes its pictures and sounds and starts its clocks.
    virtual void enter() {}
    // An event in picture pixels, with what the keys and pads mean by it.
    virtual FrontEndState handleEvent(const sf::Event& /*event*/, const InputTranslator::Intents& /*intents*/)
    {
        return id();
    }
    // One frame's work and drawing.
    virtual FrontEndState work(const ScreenFrame& frame) = 0;
    // Whether a click at this picture point would act on something (the hand cursor shows).
    [[nodiscard]] virtual bool clickableAt(sf::Vector2i /*picturePoint*/) const { return false; }
    // Silences whatever the screen still plays (the program is closing).
    virtual void hush() {}
};

// A sprite over a whole pack picture at (x, y); a missing picture leaves it empty.
void showPicture(PackSprite& sprite, const char* fileName, float x, float y);
// A sound over a pack sound; a missing one leaves it silent.
void useSound(sf::Sound& sound, const char* fileName);
