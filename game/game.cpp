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
    background.setPicture(getPicture("space-background.png"), true);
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
    renderScale = pictureScale();
    const unsigned side = static_cast<unsigned>(planetSize * renderScale);
    // Scenes draw in planet pixels whatever the texture's size.
    const sf::View planetView(sf::FloatRect(0.f, 0.f, static_cast<float>(planetSize), static_cast<float>(planetSize)));
    const bool createdRenderTexture = currentTexture.create(side, side);
    CHECK(createdRenderTexture, logger.get()) << "Couldn't create render texture!";
    currentTexture.setSmooth(true);
    currentTexture.setView(planetView);
    const bool createdPreviousRenderTexture = previousTexture.create(side, side);
    CHECK(createdPreviousRenderTexture, logger.get()) << "Couldn't create render texture!";
    previousTexture.setSmooth(true);
    previousTexture.setView(planetView);
}

void Game::matchPictureScale()
{
    if (state == StateInit || renderScale == pictureScale())
        return;
    createRenderTextures();
    // What the textures held between two snapshots is drawn again at the new size.
    if (state == StateLoad && current >= 1)
        snapshot(*levels[static_cast<std::size_t>(current - 1)], currentTexture);
    if (state == StateTransition) {
        snapshot(*levels[static_cast<std::size_t>(current - 1)], previousTexture);
        snapshot(*levels[static_cast<std::size_t>(current)], currentTexture);
    }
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
