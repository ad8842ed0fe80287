#pragma once

#include "app/screens/screen.h"
#include "common/game_clock.h"
#include "common/screen_layout.h"

#include <memory>

class Game;
class IntroTune;

// The finished game plays on under the credits, which rise from below the picture and
// stay; the intro tune plays again. Nothing the player does reaches the game any more.
class CreditsScreen final : public ShellScreen {
public:
    static constexpr float x = layout::screens::creditsRestX;
    static constexpr double startY = 1100.0;
    // From below the picture to where it rests.
    static constexpr double rise = startY - layout::screens::creditsRestY;
    static constexpr double riseSeconds = 6.0;

    CreditsScreen(std::unique_ptr<Game>& game, IntroTune& intro) : game(game), intro(intro) {}

    [[nodiscard]] FrontEndState id() const override { return Credits; }
    void enter() override;
    FrontEndState work(const ScreenFrame& frame) override;

    [[nodiscard]] const PackSprite& picture() const { return picture_; }

private:
    std::unique_ptr<Game>& game;
    IntroTune& intro;
    PackSprite picture_;
    GameClock risingClock;
};
