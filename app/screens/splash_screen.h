#pragma once

#include "app/screens/screen.h"
#include "common/game_clock.h"

class IntroTune;

// The team's picture and jingle for five seconds; the intro tune is counted from here.
class SplashScreen final : public ShellScreen {
public:
    static constexpr float seconds = 5.f;
    // Twice full gain: the jingle is quiet in its file.
    static constexpr float jingleVolume = 200.f;

    explicit SplashScreen(IntroTune& intro) : intro(intro) {}

    [[nodiscard]] FrontEndState id() const override { return Splash; }
    void enter() override;
    FrontEndState work(const ScreenFrame& frame) override;
    void hush() override { jingle_.stop(); }

    [[nodiscard]] const sf::Sprite& picture() const { return picture_; }
    [[nodiscard]] const sf::Sound& jingle() const { return jingle_; }

private:
    IntroTune& intro;
    sf::Sprite picture_;
    sf::Sound jingle_;
    GameClock shownClock;
};
