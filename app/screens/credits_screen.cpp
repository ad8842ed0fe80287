/*
 * Moves the credits picture by elapsed time rather than by frames, over a game that is still
 * stepped and drawn beneath it.
 */
#include "app/screens/credits_screen.h"

#include "app/intro_tune.h"
#include "app/screens/playing_screen.h"
#include "game/game.h"

void CreditsScreen::enter()
{
    showPicture(picture_, "credits.png", x, static_cast<float>(startY));
    intro.playForCredits();
    risingClock.restart();
}

FrontEndState CreditsScreen::work(const ScreenFrame& frame)
{
    if (game)
        stepAndDraw(*game, frame);
    const auto t = static_cast<float>(risingClock.getElapsedTime().asSeconds() / riseSeconds);
    // At 3 of the 6 seconds t is 0.5, and the picture has climbed half of rise.
    if (t < 1.f)
        picture_.setPosition(x, static_cast<float>(startY - rise * static_cast<double>(t)));
    frame.window.draw(picture_);
    return Credits;
}
