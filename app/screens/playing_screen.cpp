/*
 * Makes the game when the screen comes on, then feeds it events and steps it each frame, with the
 * fading title drawn on top. The game sits in a pointer shared by reference, so it outlives this
 * screen's turn. enter() must run before events or frames arrive, because both use the game
 * without a check.
 */
#include "app/screens/playing_screen.h"

#include "app/fixed_steps.h"
#include "app/intro_tune.h"
#include "app/screens/title_screen.h"
#include "game/game.h"
#include "levels/scene_helpers.h"

PlayingScreen::PlayingScreen(const BuildFlavour& buildFlavour, std::unique_ptr<Game>& theShellsGame,
                             IntroTune& introTune, const sf::Vector2i& lastPointer,
                             const TitleScreen& titleScreen)
    : flavour(buildFlavour), game(theShellsGame), intro(introTune), pointer(lastPointer), title(titleScreen)
{
}

float titleLeftAt(float sinceStart)
{
    return 1.f - smootherStep(0.f, PlayingScreen::titleFadeSeconds, sinceStart);
}

void PlayingScreen::enter()
{
    intro.beginFade();
    sinceStart.restart();
    game = startGame(flavour);
    // The new game has seen no pointer movement yet, so it is told the last reported place.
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
    title.drawLastFrame(frame.window, titleLeftAt(sinceStart.getElapsedTime().asSeconds()));
    return game->finished() ? Credits : Playing;
}

bool PlayingScreen::clickableAt(sf::Vector2i picturePoint) const
{
    // Unlike the event and frame calls, this one also answers before a game exists.
    return game && game->clickableAt(picturePoint);
}

void stepAndDraw(Game& game, const ScreenFrame& frame)
{
    // With no steps owed, as while paused, the game is still drawn but does not advance.
    for (int step = 0; step < frame.gameSteps; ++step)
        game.update(frame.window, FixedSteps::stepSeconds);
    game.draw(frame.window);
}
