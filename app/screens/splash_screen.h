#pragma once

#include "app/screens/screen.h"
#include "app/screens/soft_light.h"
#include "common/game_clock.h"
#include "common/screen_layout.h"

class IntroTune;

// The team's picture and jingle for five seconds; the intro tune is counted from here.
// The picture comes up out of black, a glint runs round the eye's ring and its star twinkles.
class SplashScreen final : public ShellScreen {
public:
    static constexpr float seconds = 5.f;
    // Twice full gain: the jingle is quiet in its file.
    static constexpr float jingleVolume = 200.f;
    static constexpr float fadeInSeconds = 0.8f;
    // The ring round the eye in the picture, and the star painted beside it.
    static constexpr float ringX = layout::screens::splashRingX;
    static constexpr float ringY = layout::screens::splashRingY;
    static constexpr float ringRadius = layout::screens::splashRingRadius;
    static constexpr float starX = layout::screens::splashStarX;
    static constexpr float starY = layout::screens::splashStarY;

    explicit SplashScreen(IntroTune& intro) : intro(intro) {}

    [[nodiscard]] FrontEndState id() const override { return Splash; }
    void enter() override;
    FrontEndState work(const ScreenFrame& frame) override;
    void hush() override { jingle_.stop(); }

    [[nodiscard]] const PackSprite& picture() const { return picture_; }
    [[nodiscard]] const sf::Sound& jingle() const { return jingle_; }

    // How much of the picture shows this long after the splash began (0 black, 1 whole).
    [[nodiscard]] static float shownAt(float sinceStart);
    // Where the glint on the ring is, and how far the star reaches (0: not there).
    [[nodiscard]] static sf::Vector2f glintAt(float sinceStart);
    [[nodiscard]] static float twinkleAt(float sinceStart);

private:
    IntroTune& intro;
    PackSprite picture_;
    sf::Sound jingle_;
    GameClock shownClock;
    SoftLight glint_;
    SoftLight star_{4};
};
