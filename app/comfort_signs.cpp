/*
 * Lays both signs out once in the constructor; after that, drawing only recolours the volume
 * sign's shapes and draws. showVolume stores the values and restarts a clock, and draw checks that
 * clock, so the volume sign expires without a call to hide it. The pause sign depends only on the
 * flag given to draw.
 */
#include "app/comfort_signs.h"

#include "app/letterbox_view.h"

#include <algorithm>

namespace {

constexpr float fadeSeconds = 0.5f;
// Top right of the picture, clear of the planets.
constexpr float signX = 652.f;
constexpr float signY = 16.f;
constexpr float barWidth = 6.f;
constexpr float barGap = 3.f;

sf::Color withAlpha(sf::Color colour, float alpha)
{
    // Scales the colour's own alpha, so the backing's 140 at half strength becomes 70. The factor
    // must stay within 0 to 1 for the result to fit a byte.
    colour.a = static_cast<sf::Uint8>(static_cast<float>(colour.a) * alpha);
    return colour;
}

} // namespace

ComfortSigns::ComfortSigns()
{
    backing_.setPosition(signX, signY);
    backing_.setSize({132.f, 36.f});
    speaker_.setPointCount(6);
    const sf::Vector2f speakerPoints[] = {{0.f, 8.f}, {7.f, 8.f}, {16.f, 0.f}, {16.f, 24.f}, {7.f, 16.f}, {0.f, 16.f}};
    for (std::size_t i = 0; i < 6; ++i)
        speaker_.setPoint(i, speakerPoints[i]);
    speaker_.setPosition(signX + 10.f, signY + 6.f);
    slash_.setSize({30.f, 3.f});
    // Turns about its own middle, which lies on the speaker's: 10 + 16 / 2 = 18 across and 6 + 24
    // / 2 = 18 down.
    slash_.setOrigin(15.f, 1.5f);
    slash_.setPosition(signX + 18.f, signY + 18.f);
    slash_.setRotation(45.f);
    for (int i = 0; i < volumeBars; ++i) {
        // Heights run from 6 to 22.2. Taking the height off a fixed baseline stands each bar's
        // foot at signY + 30.
        const float height = 6.f + 1.8f * static_cast<float>(i);
        bars_[static_cast<std::size_t>(i)].setSize({barWidth, height});
        bars_[static_cast<std::size_t>(i)].setPosition(signX + 36.f + static_cast<float>(i) * (barWidth + barGap),
                                                       signY + 30.f - height);
    }
    veil_.setSize({static_cast<float>(pictureWidth), static_cast<float>(pictureHeight)});
    veil_.setFillColor(sf::Color(0, 0, 0, 150));
    pauseDisc_.setRadius(36.f);
    pauseDisc_.setOrigin(36.f, 36.f);
    pauseDisc_.setPosition(pictureWidth / 2.f, pictureHeight / 2.f);
    pauseDisc_.setFillColor(sf::Color(0, 0, 0, 120));
    pauseDisc_.setOutlineThickness(3.f);
    pauseDisc_.setOutlineColor(sf::Color(255, 255, 255, 200));
    for (std::size_t i = 0; i < pauseBars_.size(); ++i) {
        pauseBars_[i].setSize({10.f, 32.f});
        // The bars span -15 to -5 and 5 to 15 about the centre, a gap of 10.
        pauseBars_[i].setPosition(pictureWidth / 2.f + (i == 0 ? -15.f : 5.f), pictureHeight / 2.f - 16.f);
        pauseBars_[i].setFillColor(sf::Color(255, 255, 255, 220));
    }
}

void ComfortSigns::showVolume(int volume, bool muted)
{
    shown_ = true;
    volume_ = volume;
    muted_ = muted;
    shownClock_.restart();
}

bool ComfortSigns::volumeSignShowing() const
{
    // shown_ keeps the sign away until the first change, when the clock alone could read as
    // recent.
    return shown_ && shownClock_.getElapsedTime().asSeconds() < volumeSignSeconds;
}

void ComfortSigns::draw(sf::RenderTarget& target, bool paused)
{
    // Pause goes first, so its veil does not dim the volume sign.
    if (paused)
        drawPause(target);
    if (volumeSignShowing())
        drawVolume(target);
}

void ComfortSigns::drawVolume(sf::RenderTarget& target)
{
    // Fades out over its last half second.
    const float left = volumeSignSeconds - shownClock_.getElapsedTime().asSeconds();
    // At 1.75 s, 0.25 s is left and alpha is 0.5; before 1.5 s it is held at 1. The clock is read
    // again here, so the lower bound catches a sign that ran out since the check.
    const float alpha = std::clamp(left / fadeSeconds, 0.f, 1.f);
    backing_.setFillColor(withAlpha(sf::Color(0, 0, 0, 140), alpha));
    target.draw(backing_);
    speaker_.setFillColor(withAlpha(sf::Color(230, 230, 240), alpha));
    target.draw(speaker_);
    // Rounded to the nearest ten: volume 74 lights 7 bars, 75 lights 8.
    const int lit = litBars();
    for (int i = 0; i < volumeBars; ++i) {
        sf::RectangleShape& bar = bars_[static_cast<std::size_t>(i)];
        bar.setFillColor(withAlpha(i < lit ? sf::Color(120, 220, 255) : sf::Color(90, 90, 110), alpha));
        target.draw(bar);
    }
    if (muted_) {
        slash_.setFillColor(withAlpha(sf::Color(255, 90, 90), alpha));
        target.draw(slash_);
    }
}

void ComfortSigns::drawPause(sf::RenderTarget& target)
{
    target.draw(veil_);
    target.draw(pauseDisc_);
    for (const sf::RectangleShape& bar : pauseBars_)
        target.draw(bar);
}
