#include "game/game.h"

#include "game/planet_transform.h"

#include "levels/end_sequence.h"
#include "log/cpplog.h"
#include "resources/assets.h"

#include <cmath>
#include <iostream>

Game* theGame = nullptr;

namespace {

// Under the absorb blip, never over it.
constexpr const char* orbHomeSoundFile = "13-orb-home.wav";
constexpr float orbHomeVolume = 60.f;

} // namespace

Game::Game(const BuildFlavour& flavour)
    : Game(flavour, makeRosterPlanets(), std::make_unique<EndSequence>())
{
}

Game::Game(const BuildFlavour& flavour, std::vector<std::unique_ptr<Level>> planets,
           std::unique_ptr<EndSequence> endSequence)
    : flavour(flavour), layeredMusic(flavour.musicEnabled)
{
    logger = std::make_unique<cpplog::OstreamLogger>(std::cout);
    LOG(Info, logger.get()) << "Started Logger";
    levels = std::move(planets);
    endScene = endSequence.get();
    levels.push_back(std::move(endSequence));
    setUpMotion();
}

Game::~Game()
{
    if (theGame == this)
        theGame = nullptr;
}

void Game::hush()
{
    layeredMusic.stop();
    absorbSound.stop();
    orbHomeSound.stop();
}

void Game::setUpMotion()
{
    // One orb per playable planet; reserved so currentOrb never dangles and play never allocates.
    orbs.reserve(levels.size());
    eye.t = 0.f;
    state = StateInit;
    eye.x = static_cast<float>(planetX - 5);
    eye.y = static_cast<float>(planetY + 256);
    eye.count = 0;
    eye.visible = false;
    setEyeHover(eye);
    planetWobble.count = 0;
    planetWobble.x = static_cast<float>(planetX);
    planetWobble.y = static_cast<float>(planetY);
    planetWobble.angle = 0.f;
    randomiseWobble(planetWobble, 10.f);
    previousWobble.count = 0;
    previousWobble.x = static_cast<float>(planetX);
    previousWobble.y = static_cast<float>(planetY);
    previousWobble.angle = 0.f;
}

void Game::start()
{
    if (const sf::Texture* texture = getTexture("space-background.png"))
        background.setTexture(*texture, true);
    layeredMusic.open(logger.get());
    stateClock.restart();
    if (const sf::SoundBuffer* buffer = getSoundBuffer("03-orbabsorb.wav"))
        absorbSound.setBuffer(*buffer);
    if (const sf::SoundBuffer* buffer = getSoundBuffer(orbHomeSoundFile))
        orbHomeSound.setBuffer(*buffer);
    orbHomeSound.setVolume(orbHomeVolume);
}

void Game::createRenderTextures()
{
    const bool createdRenderTexture = currentTexture.create(planetSize, planetSize);
    CHECK(createdRenderTexture, logger.get()) << "Couldn't create render texture!";
    currentTexture.setSmooth(true);
    const bool createdPreviousRenderTexture = previousTexture.create(planetSize, planetSize);
    CHECK(createdPreviousRenderTexture, logger.get()) << "Couldn't create render texture!";
    previousTexture.setSmooth(true);
}

sf::Vector2i Game::lastPointer() const
{
    return {static_cast<int>(std::lround(pointer.x)), static_cast<int>(std::lround(pointer.y))};
}

sf::Vector2i Game::planetPixelAt(sf::Vector2i windowPoint) const
{
    return toPlanetPixel(planetWobble, windowPoint);
}

std::unique_ptr<Game> startGame(const BuildFlavour& flavour)
{
    auto game = std::make_unique<Game>(flavour);
    theGame = game.get();
    game->start();
    return game;
}
