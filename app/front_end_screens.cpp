/*
 * Does the per-frame work of the screens from loading to the credits and moves frontEndState on.
 * Loading goes through beginSplash and the splash through beginTitle, which set up sprites, sounds
 * and clocks before the next screen's first frame; playing switches to the credits itself. The
 * title's work only draws. The credits sprite is set up as early as the splash, and workCredits
 * merely moves it.
 */
#include "app/front_end.h"

#include "game/game.h"
#include "resources/assets.h"

#include <iostream>

namespace {

constexpr float loadingGateSeconds = 1.f;
constexpr float splashSeconds = 5.f;
constexpr float splashVolume = 200.f;
constexpr float blinksPerSecond = 3.f;
constexpr float gameStep = 1.f / 60.f;

constexpr float creditsX = 260.f;
constexpr double creditsStartY = 1100.0;
constexpr double creditsRise = 1045.0;
constexpr double creditsSeconds = 6.0;

constexpr float startButtonX = 269.f;
constexpr float startButtonY = 445.f;
constexpr int startButtonWidth = 262;
constexpr int startButtonHeight = 52;

// Sprites take the whole texture; a missing texture leaves the sprite empty.
void showTexture(sf::Sprite& sprite, const char* fileName, float x, float y)
{
    // The sprite only points at the texture, so the texture must outlive its use here.
    if (const sf::Texture* texture = getTexture(fileName))
        sprite.setTexture(*texture, true);
    sprite.setPosition(x, y);
}

void useBuffer(sf::Sound& sound, const char* fileName)
{
    if (const sf::SoundBuffer* buffer = getSoundBuffer(fileName))
        sound.setBuffer(*buffer);
}

} // namespace

void FrontEnd::workLoading()
{
    // Holds the splash back for a second, however quickly loading ends.
    if (progressClock.getElapsedTime() <= sf::seconds(loadingGateSeconds))
        return;
    const std::int32_t loaded = assetsLoaded.load(std::memory_order_acquire);
    const std::int32_t total = assetsTotal.load(std::memory_order_acquire);
    // Flushed, so the progress shows even when the console is a pipe or a file.
    std::cout << "Loaded: " << loaded << " of " << total << " resources" << std::flush;
    if (loaded >= total) {
        std::cout << "Finished loading." << std::flush;
        // Has to come before beginSplash, which looks up the first textures.
        finishTextures();
        beginSplash();
    }
}

void FrontEnd::beginSplash()
{
    frontEndState = Splash;
    showTexture(creditsSprite, "credits.png", creditsX, static_cast<float>(creditsStartY));
    showTexture(splashSprite, "team-splash.png", 0.f, 0.f);
    splashClock.restart();
    useBuffer(splashSound, "tamsiel.wav");
    splashSound.setVolume(splashVolume);
    splashSound.play();
    musicDelayClock.restart();
}

void FrontEnd::workSplash()
{
    renderWindow.draw(splashSprite);
    if (splashClock.getElapsedTime() > sf::seconds(splashSeconds))
        beginTitle();
}

void FrontEnd::beginTitle()
{
    frontEndState = Title;
    showTexture(titleSprite, "lumivor-bg.png", 0.f, 0.f);
    showTexture(startSprite, "start.png", startButtonX, startButtonY);
    showTexture(startHoverSprite, "start-over.png", startButtonX, startButtonY);
    // Covers x 269 to 530 and y 445 to 496, as contains leaves out the right and bottom edges.
    startButtonRect = sf::IntRect(static_cast<int>(startButtonX), static_cast<int>(startButtonY), startButtonWidth,
                                  startButtonHeight);
    useBuffer(clickSound, "10-bunny-disappear.wav");
}

void FrontEnd::workTitle()
{
    renderWindow.draw(titleSprite);
    // The phase changes three times a second and even phases are lit: 0.5 s gives phase 1, unlit,
    // and 0.7 s gives phase 2, lit. A pointer on the button keeps it lit throughout.
    const int blinkPhase = static_cast<int>(blinkClock.getElapsedTime().asSeconds() * blinksPerSecond);
    lastButtonLit = blinkPhase % 2 == 0 || startButtonRect.contains(lastPointer);
    renderWindow.draw(lastButtonLit ? startHoverSprite : startSprite);
}

void FrontEnd::workPlaying()
{
    if (!theGame)
        return;
    // Each call advances the game by one fixed sixtieth of a second, whatever the frame took.
    theGame->update(renderWindow, gameStep);
    theGame->draw(renderWindow);
    if (theGame->finished) {
        frontEndState = Credits;
        if (introMusic) {
            introMusic->setVolume(50.f);
            // The volume is set either way, but only a tune that was opened is played.
            if (introOpened)
                introMusic->play();
        }
        creditsClock.restart();
    }
}

void FrontEnd::workCredits()
{
    // The game runs on beneath the credits and is drawn first, so they lie on top.
    if (theGame) {
        theGame->update(renderWindow, gameStep);
        theGame->draw(renderWindow);
    }
    // At 3 s, t is 0.5 and y is 1100 - 522.5 = 577.5. From 6 s on the sprite is no longer moved,
    // so it rests where the last earlier frame put it, close to 55.
    const auto t = static_cast<float>(creditsClock.getElapsedTime().asSeconds() / creditsSeconds);
    if (t < 1.f)
        creditsSprite.setPosition(creditsX, static_cast<float>(creditsStartY - creditsRise * static_cast<double>(t)));
    renderWindow.draw(creditsSprite);
}
