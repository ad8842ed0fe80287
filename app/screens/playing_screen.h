#pragma once

#include "app/screens/screen.h"
#include "common/build_flavour.h"
#include "common/game_clock.h"

#include <memory>

class Game;
class IntroTune;
class TitleScreen;

// The game itself, from the start click until it has finished: every event and intent goes
// to it, it is stepped and drawn each frame, and the intro tune fades under it. For its first
// moments the title's last frame fades out over the game.
class PlayingScreen final : public ShellScreen {
public:
    static constexpr float titleFadeSeconds = 0.4f;

    // The game lives in `game`, owned by the shell; this screen is the one place it is made.
    PlayingScreen(const BuildFlavour& flavour, std::unique_ptr<Game>& game, IntroTune& intro,
                  const sf::Vector2i& pointer, const TitleScreen& title);

    [[nodiscard]] FrontEndState id() const override { return Playing; }
    void enter() override;
    FrontEndState handleEvent(const sf::Event& event, const InputTranslator::Intents& intents) override;
    FrontEndState work(const ScreenFrame& frame) override;
    [[nodiscard]] bool clickableAt(sf::Vector2i picturePoint) const override;

private:
    BuildFlavour flavour;
    std::unique_ptr<Game>& game;
    IntroTune& intro;
    const sf::Vector2i& pointer;
    const TitleScreen& title;
    GameClock sinceStart;
};

// How much of the title still shows over the game this long after the start click (1 to 0).
[[nodiscard]] float titleLeftAt(float sinceStart);

// The game's frame: the steps it is owed, then its drawing.
void stepAndDraw(Game& game, const ScreenFrame& frame);
