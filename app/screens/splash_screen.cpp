#include "app/screens/splash_screen.h"

#include "app/intro_tune.h"
#include "levels/scene_helpers.h"
#include "common/pack_names.h"

#include <SFML/Graphics/RenderWindow.hpp>

#include <cmath>

namespace {

constexpr float pi = 3.14159265f;
// One lap of the glint, starting at the ring's top and running clockwise.
constexpr float glintLapSeconds = 2.6f;
constexpr float glintReach = 16.f;
const sf::Color glintColour(170, 255, 250, 200);
// The star flares and goes out again, a little out of step with the glint.
constexpr float twinkleSeconds = 1.7f;
constexpr float twinkleReach = 22.f;
const sf::Color starColour(255, 255, 240, 230);

sf::Color faded(sf::Color colour, float shown)
{
    colour.a = static_cast<sf::Uint8>(static_cast<float>(colour.a) * shown);
    return colour;
}

} // namespace

float SplashScreen::shownAt(float sinceStart)
{
    return smootherStep(0.f, fadeInSeconds, sinceStart);
}

sf::Vector2f SplashScreen::glintAt(float sinceStart)
{
    const float angle = 2.f * pi * sinceStart / glintLapSeconds - pi / 2.f;
    return {ringX + ringRadius * std::cos(angle), ringY + ringRadius * std::sin(angle)};
}

float SplashScreen::twinkleAt(float sinceStart)
{
    // A sharp flare at the middle of each period, dark for most of it.
    const float wave = std::sin(pi * std::fmod(sinceStart, twinkleSeconds) / twinkleSeconds);
    const float reach = twinkleReach * std::pow(wave, 6.f);
    // Below a pixel the star is out, not a speck.
    return reach < 1.f ? 0.f : reach;
}

void SplashScreen::enter()
{
    showPicture(picture_, "team-splash.png", 0.f, 0.f);
    shownClock.restart();
    useSound(jingle_, pack::splashSting);
    jingle_.setVolume(jingleVolume);
    jingle_.play();
    intro.countFromSplash();
}

FrontEndState SplashScreen::work(const ScreenFrame& frame)
{
    intro.startWhenDue();
    const float since = shownClock.getElapsedTime().asSeconds();
    const float shown = shownAt(since);
    const auto level = static_cast<sf::Uint8>(255.f * shown);
    picture_.setColor(sf::Color(level, level, level));
    frame.window.draw(picture_);
    glint_.place(glintAt(since), glintReach, faded(glintColour, shown));
    frame.window.draw(glint_);
    star_.place({starX, starY}, twinkleAt(since), faded(starColour, shown));
    frame.window.draw(star_);
    return shownClock.getElapsedTime() > sf::seconds(seconds) ? Title : Splash;
}
