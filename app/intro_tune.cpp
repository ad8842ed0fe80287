/*
 * Loads the title music in a job meant for another thread and controls its playback from here.
 * opening() returns the job, which fills the shared Tune and then raises its ready flag; the
 * playback calls reach the music through settled() or playable(), which hold them back until then.
 * countFromSplash() and beginFade() restart the clocks that startWhenDue() and fade() read, so
 * they must come first.
 */
#include "app/intro_tune.h"

#include "resources/music_file.h"
#include "common/pack_names.h"

namespace {

constexpr const char* introFileName = pack::introTune;

} // namespace

IntroTune::IntroTune(bool musicEnabled, MusicOpener open)
    : open_(open ? std::move(open) : MusicOpener(&openMusicFile)),
      tune_(musicEnabled ? std::make_shared<Tune>() : nullptr)
{
}

std::function<void()> IntroTune::opening()
{
    // Both captures are copies, so the job does not depend on this object still existing.
    return [tune = tune_, open = open_] {
        if (!tune)
            return;
        // A tune that fails to open is reported here, once, and stays silent.
        tune->opened = open(tune->music, tune->file, introFileName);
        tune->music.setVolume(volume);
        tune->music.setLoop(true);
        // Must stay last: it pairs with the acquire load in settled(), so whoever sees ready also
        // sees the finished music and opened.
        tune->ready.store(true, std::memory_order_release);
    };
}

void IntroTune::countFromSplash()
{
    dueClock_.restart();
}

void IntroTune::startWhenDue()
{
    if (playable() && tune_->music.getStatus() == sf::SoundSource::Stopped
        && dueClock_.getElapsedTime() > sf::seconds(secondsIntoSplash))
        tune_->music.play();
}

void IntroTune::beginFade()
{
    fadeClock_.restart();
}

void IntroTune::fade()
{
    sf::Music* music = settled();
    if (!music || music->getStatus() != sf::SoundSource::Playing)
        return;
    // Computed from the elapsed time, so the frame rate does not matter: 32 after one second, 5
    // after 2.5 seconds, below zero after about 2.8.
    const double left = static_cast<double>(volume)
                        - static_cast<double>(fadePerSecond) * static_cast<double>(fadeClock_.getElapsedTime().asSeconds());
    if (static_cast<float>(left) < 0.f)
        music->stop();
    else
        music->setVolume(static_cast<float>(left));
}

void IntroTune::playForCredits()
{
    sf::Music* music = settled();
    if (!music)
        return;
    music->setVolume(volume);
    if (tune_->opened)
        music->play();
}

void IntroTune::hold()
{
    if (sf::Music* music = settled(); music && music->getStatus() == sf::SoundSource::Playing)
        music->pause();
}

void IntroTune::release()
{
    if (sf::Music* music = settled(); music && music->getStatus() == sf::SoundSource::Paused)
        music->play();
}

void IntroTune::stop()
{
    if (sf::Music* music = settled())
        music->stop();
}
