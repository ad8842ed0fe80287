#include "game/game.h"

#include "game/planet_transform.h"

#include "levels/cat_planet.h"
#include "levels/end_sequence.h"
#include "levels/gaia_planet.h"
#include "levels/lava_planet.h"
#include "levels/metal_planet.h"
#include "levels/mushroom_planet.h"
#include "levels/tree_planet.h"
#include "log/cpplog.h"
#include "resources/assets.h"

#include <iostream>

Game* theGame = nullptr;

namespace {

// Under the absorb blip, never over it.
constexpr const char* orbHomeSoundFile = "13-orb-home.wav";
constexpr float orbHomeVolume = 60.f;

} // namespace

Game::Game(const BuildFlavour& flavour)
    : flavour(flavour), layeredMusic(flavour.musicEnabled)
{
    logger = std::make_unique<cpplog::OstreamLogger>(std::cout);
    LOG(Info, logger.get()) << "Started Logger";
    buildRoster();
    setUpMotion();
    shapeKeyboardAids();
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
    current = 0;
    setUpMotion();
    shapeKeyboardAids();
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

void Game::buildRoster()
{
    // Playing order; the music and the cat planet's pointer are keyed on these indices.
    levels.push_back(std::make_unique<Level1>());
    levels.push_back(std::make_unique<Level2>());
    levels.push_back(std::make_unique<Level4>());
    levels.push_back(std::make_unique<Level6>());
    levels.push_back(std::make_unique<Level3>());
    levels.push_back(std::make_unique<Level5>());
    auto endSequence = std::make_unique<EndSequence>();
    endScene = endSequence.get();
    levels.push_back(std::move(endSequence));
    current = 0;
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
    finished = false;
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
