#include "app/screens/splash_screen.h"

#include "app/intro_tune.h"

void SplashScreen::enter()
{
    showPicture(picture_, "team-splash.png", 0.f, 0.f);
    shownClock.restart();
    useSound(jingle_, "tamsiel.wav");
    jingle_.setVolume(jingleVolume);
    jingle_.play();
    intro.countFromSplash();
}

FrontEndState SplashScreen::work(const ScreenFrame& frame)
{
    intro.startWhenDue();
    frame.window.draw(picture_);
    return shownClock.getElapsedTime() > sf::seconds(seconds) ? Title : Splash;
}
