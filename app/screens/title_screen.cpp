#include "app/screens/title_screen.h"

void TitleScreen::enter()
{
    showPicture(picture_, "lumivor-bg.png", 0.f, 0.f);
    showPicture(button_, "start.png", buttonX, buttonY);
    showPicture(buttonLit_, "start-over.png", buttonX, buttonY);
    buttonArea_ = sf::IntRect(static_cast<int>(buttonX), static_cast<int>(buttonY), buttonWidth, buttonHeight);
    useSound(clickSound_, "10-bunny-disappear.wav");
}

FrontEndState TitleScreen::handleEvent(const sf::Event& event, const InputTranslator::Intents& intents)
{
    bool start = event.type == sf::Event::MouseButtonPressed
                 && buttonArea_.contains(event.mouseButton.x, event.mouseButton.y);
    for (const PlayerIntent& intent : intents)
        start = start || intent.kind == IntentKind::Activate || intent.kind == IntentKind::Start;
    if (!start)
        return Title;
    clickSound_.play();
    return Playing;
}

FrontEndState TitleScreen::work(const ScreenFrame& frame)
{
    frame.window.draw(picture_);
    const int blinkPhase = static_cast<int>(blinkClock.getElapsedTime().asSeconds() * blinksPerSecond);
    lastLit = blinkPhase % 2 == 0 || buttonArea_.contains(pointer);
    frame.window.draw(lastLit ? buttonLit_ : button_);
    return Title;
}

bool TitleScreen::clickableAt(sf::Vector2i picturePoint) const
{
    return buttonArea_.contains(picturePoint);
}
