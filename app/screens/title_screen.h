#pragma once

#include "app/screens/screen.h"
#include "common/game_clock.h"

#include <SFML/Graphics/Rect.hpp>

// The title picture with its blinking start button; a press on the button, or the keys and
// pad buttons that start, begins the game with a click sound.
class TitleScreen final : public ShellScreen {
public:
    static constexpr float blinksPerSecond = 3.f;
    static constexpr float buttonX = 269.f;
    static constexpr float buttonY = 445.f;
    static constexpr int buttonWidth = 262;
    static constexpr int buttonHeight = 52;

    // `pointer`: where the window last reported the pointer, in picture pixels.
    explicit TitleScreen(const sf::Vector2i& pointer) : pointer(pointer) {}

    [[nodiscard]] FrontEndState id() const override { return Title; }
    void enter() override;
    FrontEndState handleEvent(const sf::Event& event, const InputTranslator::Intents& intents) override;
    FrontEndState work(const ScreenFrame& frame) override;
    [[nodiscard]] bool clickableAt(sf::Vector2i picturePoint) const override;
    void hush() override { clickSound_.stop(); }

    [[nodiscard]] const sf::Sprite& picture() const { return picture_; }
    [[nodiscard]] const sf::Sprite& button() const { return button_; }
    [[nodiscard]] const sf::Sprite& buttonLit() const { return buttonLit_; }
    // Empty until the title has come on.
    [[nodiscard]] sf::IntRect buttonArea() const { return buttonArea_; }
    [[nodiscard]] const sf::Sound& clickSound() const { return clickSound_; }
    // Whether the last frame drew the highlighted button.
    [[nodiscard]] bool buttonWasLit() const { return lastLit; }

private:
    const sf::Vector2i& pointer;
    sf::Sprite picture_;
    sf::Sprite button_;
    sf::Sprite buttonLit_;
    sf::IntRect buttonArea_;
    sf::Sound clickSound_;
    // Started with the program, so the blink's phase is the time since then.
    GameClock blinkClock;
    bool lastLit = false;
};
