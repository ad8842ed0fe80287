/*
 * Builds the game's parts, starts them and draws each frame, the keyboard aids over the picture.
 * The journey holds the state they share: the picture is constructed from it, and the pointer
 * mapping and the aids read its wobble.
 */
#include "game/game.h"

#include "game/planet_transform.h"

#include "levels/end_sequence.h"
#include "log/cpplog.h"

#include <cmath>
#include <iostream>

Game* theGame = nullptr;

Game::Game(const BuildFlavour& flavour)
    : Game(flavour, makeRosterPlanets(), std::make_unique<EndSequence>())
{
}

Game::Game(const BuildFlavour& flavour, std::vector<std::unique_ptr<Level>> planets,
           std::unique_ptr<EndSequence> endSequence)
    : logger(std::make_unique<cpplog::OstreamLogger>(std::cout)),
      journey(std::move(planets), std::move(endSequence)),
      picture(journey),
      sounds(flavour.musicEnabled)
{
    LOG(Info, logger.get()) << "Started Logger";
}

Game::~Game()
{
    // If a newer game has already taken the pointer, destroying the older one must leave it alone.
    if (theGame == this)
        theGame = nullptr;
}

void Game::start()
{
    picture.open();
    sounds.open(logger.get());
    // Restarted last, so time spent opening the picture and sounds doesn't count towards the first
    // state.
    journey.stateClock.restart();
}

sf::Vector2i Game::lastPointer() const
{
    return {static_cast<int>(std::lround(pointer.x)), static_cast<int>(std::lround(pointer.y))};
}

sf::Vector2i Game::planetPixelAt(sf::Vector2i windowPoint) const
{
    return toPlanetPixel(journey.planetWobble, windowPoint);
}

void Game::draw(sf::RenderWindow& window)
{
    picture.draw(window);
    aids.drawRing(window, clickableNow(), journey.planetWobble, journey.state == StatePlay);
    if (journey.state == StatePlay && journey.place().pointerDriven)
        aids.drawArrow(window, pointer);
}

std::unique_ptr<Game> startGame(const BuildFlavour& flavour)
{
    auto game = std::make_unique<Game>(flavour);
    // Set before start, so code reached from there can already find the game.
    theGame = game.get();
    game->start();
    return game;
}
