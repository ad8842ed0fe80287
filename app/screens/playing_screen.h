#pragma once

#include "app/screens/screen.h"
#include "common/build_flavour.h"

#include <memory>

class Game;
class IntroTune;

// The game itself, from the start click until it has finished: every event and intent goes
// to it, it is stepped and drawn each frame, and the intro tune fades under it.
class PlayingScreen final : public ShellScreen {
public:
    // The game lives in `game`, owned by the shell; this screen is the one place it is made.
    PlayingScreen(const BuildFlavour& flavour, std::unique_ptr<Game>& game, IntroTune& intro,
                  const sf::Vector2i& pointer);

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
};

// The game's frame: the steps it is owed, then its drawing.
void stepAndDraw(Game& game, const ScreenFrame& frame);
