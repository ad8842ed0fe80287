#include "app/screens/playing_screen.h"

#include "app/fixed_steps.h"
#include "app/intro_tune.h"
#include "game/game.h"

PlayingScreen::PlayingScreen(const BuildFlavour& buildFlavour, std::unique_ptr<Game>& theShellsGame,
                             IntroTune& introTune, const sf::Vector2i& lastPointer)
    : flavour(buildFlavour), game(theShellsGame), intro(introTune), pointer(lastPointer)
{
}

void PlayingScreen::enter()
{
    intro.beginFade();
    game = startGame(flavour);
    game->pointAt(pointer);
}

FrontEndState PlayingScreen::handleEvent(const sf::Event& event, const InputTranslator::Intents& intents)
{
    game->handleEvent(event);
    for (const PlayerIntent& intent : intents)
        game->handleIntent(intent);
    return Playing;
}

FrontEndState PlayingScreen::work(const ScreenFrame& frame)
{
    intro.fade();
    stepAndDraw(*game, frame);
    return game->finished() ? Credits : Playing;
}

bool PlayingScreen::clickableAt(sf::Vector2i picturePoint) const
{
    return game && game->clickableAt(picturePoint);
}

void stepAndDraw(Game& game, const ScreenFrame& frame)
{
    for (int step = 0; step < frame.gameSteps; ++step)
        game.update(frame.window, FixedSteps::stepSeconds);
    game.draw(frame.window);
}
