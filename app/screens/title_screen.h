#pragma once

#include "app/screens/screen.h"
#include "common/game_clock.h"
#include "common/screen_layout.h"

#include <SFML/Graphics/ConvexShape.hpp>
#include <SFML/Graphics/Rect.hpp>

// The title picture with its pulsing start button; a press on the button, or the keys and
// pad buttons that start, begins the game with a click sound.
class TitleScreen final : public ShellScreen {
public:
    static constexpr float blinksPerSecond = 3.f;
    static constexpr float buttonX = layout::screens::titleButtonX;
    static constexpr float buttonY = layout::screens::titleButtonY;
    static constexpr int buttonWidth = layout::screens::titleButtonWidth;
    static constexpr int buttonHeight = layout::screens::titleButtonHeight;
    // How much of the lit picture the pulse lays over the plain one at its height.
    static constexpr float pulseDepth = 0.4f;
    // The ring round the button under the pointer: its gap to the button and its width.
    static constexpr float hoverRingGap = 2.f;
    static constexpr float hoverRingWidth = 3.f;

    // `pointer`: where the window last reported the pointer, in picture pixels.
    explicit TitleScreen(const sf::Vector2i& pointer);

    [[nodiscard]] FrontEndState id() const override { return Title; }
    void enter() override;
    FrontEndState handleEvent(const sf::Event& event, const InputTranslator::Intents& intents) override;
    FrontEndState work(const ScreenFrame& frame) override;
    [[nodiscard]] bool clickableAt(sf::Vector2i picturePoint) const override;
    void hush() override { clickSound_.stop(); }

    // The picture and button as the last frame showed them, at `opacity` (0..1) over `target`.
    void drawLastFrame(sf::RenderTarget& target, float opacity) const;

    [[nodiscard]] const PackSprite& picture() const { return picture_; }
    [[nodiscard]] const PackSprite& button() const { return button_; }
    [[nodiscard]] const PackSprite& buttonLit() const { return buttonLit_; }
    // Empty until the title has come on.
    [[nodiscard]] sf::IntRect buttonArea() const { return buttonArea_; }
    [[nodiscard]] const sf::Sound& clickSound() const { return clickSound_; }
    // Whether the last frame drew the button in the lit half of its pulse (or under the pointer).
    [[nodiscard]] bool buttonWasLit() const { return lastLit; }
    // How much of the lit picture the last frame laid over the plain one (1 under the pointer).
    [[nodiscard]] float buttonGlow() const { return lastGlow; }
    [[nodiscard]] bool buttonWasHovered() const { return lastHovered; }

    // The pulse's share of the lit picture this long after the program started.
    [[nodiscard]] static float pulseAt(float sinceStart);

private:
    const sf::Vector2i& pointer;
    PackSprite picture_;
    PackSprite button_;
    PackSprite buttonLit_;
    sf::IntRect buttonArea_;
    sf::Sound clickSound_;
    // Only its colour changes while it is drawn.
    mutable sf::ConvexShape hoverRing_;
    // Started with the program, so the pulse's phase is the time since then.
    GameClock blinkClock;
    bool lastLit = false;
    bool lastHovered = false;
    float lastGlow = 0.f;
};
