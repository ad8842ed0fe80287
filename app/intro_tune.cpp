#include "app/intro_tune.h"

#include "resources/music_file.h"

namespace {

constexpr const char* introFileName = "intro.ogg";

} // namespace

IntroTune::IntroTune(bool musicEnabled)
{
    if (!musicEnabled)
        return;
    music_ = std::make_unique<sf::Music>();
    // A tune that fails to open is reported here, once, and stays silent.
    opened_ = openMusicFile(*music_, file_, introFileName);
    music_->setVolume(volume);
    music_->setLoop(true);
}

void IntroTune::countFromSplash()
{
    dueClock_.restart();
}

void IntroTune::startWhenDue()
{
    if (playable() && music_->getStatus() == sf::SoundSource::Stopped
        && dueClock_.getElapsedTime() > sf::seconds(secondsIntoSplash))
        music_->play();
}

void IntroTune::beginFade()
{
    fadeClock_.restart();
}

void IntroTune::fade()
{
    if (!music_ || music_->getStatus() != sf::SoundSource::Playing)
        return;
    const double left = static_cast<double>(volume)
                        - static_cast<double>(fadePerSecond) * static_cast<double>(fadeClock_.getElapsedTime().asSeconds());
    if (static_cast<float>(left) < 0.f)
        music_->stop();
    else
        music_->setVolume(static_cast<float>(left));
}

void IntroTune::playForCredits()
{
    if (!music_)
        return;
    music_->setVolume(volume);
    if (opened_)
        music_->play();
}

void IntroTune::hold()
{
    if (music_ && music_->getStatus() == sf::SoundSource::Playing)
        music_->pause();
}

void IntroTune::release()
{
    if (music_ && music_->getStatus() == sf::SoundSource::Paused)
        music_->play();
}

void IntroTune::stop()
{
    if (music_)
        music_->stop();
}
