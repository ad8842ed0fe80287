/*
 * Draws the title with its pulsing start button and turns a press or a starting intent into the
 * move to play. work() settles the pulse and hover state for the frame and stores it, and
 * drawLastFrame() draws from what was stored. The same drawing can therefore be repeated later at
 * a falling opacity, without the pulse or the pointer changing it.
 */
#include "app/screens/title_screen.h"
#include "common/pack_names.h"

#include <SFML/Graphics/RenderTarget.hpp>

#include <cmath>
#include <cstddef>

namespace {

constexpr float pi = 3.14159265f;
constexpr std::size_t pointsPerEnd = 20;
const sf::Color hoverRingColour(255, 244, 205);

// A pill round the button, `gap` pixels off its edge.
void shapePill(sf::ConvexShape& pill, const sf::FloatRect& button, float gap)
{
    // The ends are half circles about centres set by the button's height: a button 60 high with a
    // gap of 2 gets a radius of 32, centred 30 pixels in from each side.
    const float radius = button.height / 2.f + gap;
    const sf::Vector2f leftCentre(button.left + button.height / 2.f, button.top + button.height / 2.f);
    const sf::Vector2f rightCentre(button.left + button.width - button.height / 2.f, leftCentre.y);
    pill.setPointCount(2 * pointsPerEnd);
    for (std::size_t i = 0; i < pointsPerEnd; ++i) {
        // Dividing by one less than the count lets i = 0 to 19 cover the half circle with both its
        // ends.
        const float along = pi * static_cast<float>(i) / static_cast<float>(pointsPerEnd - 1);
        // Right end from the top down, then the left end from the bottom up.
        const sf::Vector2f out(std::sin(along), -std::cos(along));
        // At i = 0 the direction is (0, -1), the top of the right end and, mirrored, the bottom of
        // the left.
        pill.setPoint(i, rightCentre + radius * out);
        pill.setPoint(i + pointsPerEnd, leftCentre - radius * out);
    }
}

sf::Color withOpacity(sf::Color colour, float opacity)
{
    colour.a = static_cast<sf::Uint8>(static_cast<float>(colour.a) * opacity);
    return colour;
}

} // namespace

TitleScreen::TitleScreen(const sf::Vector2i& lastPointer) : pointer(lastPointer)
{
    // The button's place is constant, so the ring is shaped once.
    shapePill(hoverRing_, sf::FloatRect(buttonX, buttonY, buttonWidth, buttonHeight), hoverRingGap);
    hoverRing_.setFillColor(sf::Color::Transparent);
    hoverRing_.setOutlineColor(hoverRingColour);
    hoverRing_.setOutlineThickness(hoverRingWidth);
}

void TitleScreen::enter()
{
    showPicture(picture_, "lumivor-bg.png", 0.f, 0.f);
    showPicture(button_, "start.png", buttonX, buttonY);
    showPicture(buttonLit_, "start-over.png", buttonX, buttonY);
    buttonArea_ = sf::IntRect(static_cast<int>(buttonX), static_cast<int>(buttonY), buttonWidth, buttonHeight);
    useSound(clickSound_, pack::softPlop);
}

FrontEndState TitleScreen::handleEvent(const sf::Event& event, const InputTranslator::Intents& intents)
{
    // The type is tested first because the event's mouse fields hold meaning only for a mouse
    // button event.
    bool start = event.type == sf::Event::MouseButtonPressed
                 && buttonArea_.contains(event.mouseButton.x, event.mouseButton.y);
    for (const PlayerIntent& intent : intents)
        start = start || intent.kind == IntentKind::Activate || intent.kind == IntentKind::Start;
    if (!start)
        return Title;
    clickSound_.play();
    return Playing;
}

float TitleScreen::pulseAt(float sinceStart)
{
    // Highest in the middle of the even thirds of a second, where the old blink was lit.
    const float phase = sinceStart * blinksPerSecond;
    // After 1/6 second the phase is 0.5 and the cosine 1, giving the full 0.4; after 1/2 second
    // the phase is 1.5 and the result 0. A whole cycle takes 2/3 second.
    return pulseDepth * 0.5f * (1.f + std::cos(pi * (phase - 0.5f)));
}

FrontEndState TitleScreen::work(const ScreenFrame& frame)
{
    const float pulse = pulseAt(blinkClock.getElapsedTime().asSeconds());
    lastHovered = buttonArea_.contains(pointer);
    lastLit = lastHovered || pulse >= pulseDepth / 2.f;
    lastGlow = lastHovered ? 1.f : pulse;
    drawLastFrame(frame.window, 1.f);
    return Title;
}

void TitleScreen::drawLastFrame(sf::RenderTarget& target, float opacity) const
{
    // Once a fade has ended, further calls cost nothing.
    if (opacity <= 0.f)
        return;
    const sf::Color seen = withOpacity(sf::Color::White, opacity);
    // Copies take the fading colour, so the stored sprites keep their own.
    PackSprite picture = picture_;
    picture.setColor(seen);
    target.draw(picture);
    PackSprite button = button_;
    button.setColor(seen);
    target.draw(button);
    PackSprite lit = buttonLit_;
    // The lit button lies over the plain one, so its opacity sets how lit the button looks: a glow
    // of 0.4 at half opacity shows a fifth of it.
    lit.setColor(withOpacity(sf::Color::White, opacity * lastGlow));
    target.draw(lit);
    if (lastHovered) {
        hoverRing_.setOutlineColor(withOpacity(hoverRingColour, opacity));
        target.draw(hoverRing_);
    }
}

bool TitleScreen::clickableAt(sf::Vector2i picturePoint) const
{
    return buttonArea_.contains(picturePoint);
}
