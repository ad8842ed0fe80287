/*
 * Walks a FrontEnd from screen to screen by advancing virtual time and sending events, and reads
 * pixels back for comparison. The reach helpers are chained: credits goes through playing, title
 * and splash, which opens a shell if the test has not. Loader and test meet in assetsLoaded and
 * assetsTotal, which SetUp rewinds before a shell exists. A failed ASSERT ends just the helper it
 * stands in, so the caller runs on unless it checks HasFatalFailure.
 */
#include "shell_rig.h"

#include "game/game.h"
#include "resources/assets.h"
#include "support/real_asset_pack.h"

#include <SFML/Graphics/Texture.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

std::function<void()> GatedLoader::body()
{
    // Copied so that the returned function holds the shared state itself and not a pointer to this
    // object.
    std::shared_future<void> opened = opened_;
    return [opened] {
        // The total goes first: a reader that acquires the 5 then also sees 32.
        assetsTotal.store(32, std::memory_order_release);
        assetsLoaded.store(5, std::memory_order_release);
        opened.wait();
        assetsLoaded.store(32, std::memory_order_release);
    };
}

void GatedLoader::waitUntilDone() const
{
    while (assetsLoaded.load(std::memory_order_acquire) < 32)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void ShellTest::SetUp()
{
    useRealAssetPack();
    // A count left at 32 by an earlier test would end the wait in reachSplash before the new
    // loader has run.
    assetsLoaded.store(0);
    assetsTotal.store(1);
}

void ShellTest::TearDown()
{
    shell.reset();
}

void ShellTest::countOnlyLoader()
{
    assetsTotal.store(32, std::memory_order_release);
    assetsLoaded.store(32, std::memory_order_release);
}

FrontEnd& ShellTest::open(const BuildFlavour& flavour, std::function<void()> loader, const Settings& settings)
{
    // The new shell is built before the assignment destroys an old one; reset shell first where
    // two must not overlap.
    shell = std::make_unique<FrontEnd>(flavour, std::move(loader), settings);
    return *shell;
}

void ShellTest::frameAfter(float seconds)
{
    time.advanceSeconds(seconds);
    shell->runFrame();
}

void ShellTest::reachSplash()
{
    if (!shell)
        open();
    // The count-only loader may still be starting: wait for it in real time.
    while (assetsLoaded.load(std::memory_order_acquire) < 32)
        std::this_thread::yield();
    frameAfter(1.01f);
    ASSERT_EQ(shell->state(), Splash);
}

void ShellTest::reachTitle()
{
    reachSplash();
    frameAfter(5.01f);
    ASSERT_EQ(shell->state(), Title);
}

void ShellTest::reachPlaying()
{
    reachTitle();
    send(mousePress(400, 470));
    ASSERT_EQ(shell->state(), Playing);
    ASSERT_NE(theGame, nullptr);
}

void ShellTest::reachCredits()
{
    reachPlaying();
    frameAfter(1.f / 60.f);
    theGame->finish();
    frameAfter(1.f / 60.f);
    ASSERT_EQ(shell->state(), Credits);
}

sf::Color ShellTest::shownPixel(int x, int y)
{
    // After display, Mesa's software swap leaves the shown frame in the back buffer, which
    // is what a texture copies from the window.
    sf::RenderWindow& window = shell->window();
    sf::Texture shown;
    if (!shown.create(window.getSize().x, window.getSize().y))
        return sf::Color::Transparent;
    shown.update(window);
    return shown.copyToImage().getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
}

sf::Color texturePixel(const char* fileName, unsigned x, unsigned y)
{
    const sf::Texture* texture = getTexture(fileName);
    // getPixel checks no bounds itself. Transparent has zero channels, so colourGap, which ignores
    // alpha, takes it for black.
    if (!texture || texture->getSize().x <= x || texture->getSize().y <= y)
        return sf::Color::Transparent;
    return texture->copyToImage().getPixel(x, y);
}

sf::Color startButtonPixel(float glow, unsigned x, unsigned y)
{
    const sf::Color plain = texturePixel("start.png", x, y);
    const sf::Color lit = texturePixel("start-over.png", x, y);
    // With glow 0.5 and alpha 255 the share is 0.5, so 100 under 200 gives 150; at alpha 0 the
    // plain pixel stays.
    const float share = glow * static_cast<float>(lit.a) / 255.f;
    const auto mix = [share](sf::Uint8 from, sf::Uint8 to) {
        return static_cast<sf::Uint8>(std::lround(static_cast<float>(from) * (1.f - share) + static_cast<float>(to) * share));
    };
    return {mix(plain.r, lit.r), mix(plain.g, lit.g), mix(plain.b, lit.b), 255};
}

int colourGap(sf::Color a, sf::Color b)
{
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

bool nearColour(sf::Color a, sf::Color b)
{
    return colourGap(a, b) <= 3;
}
