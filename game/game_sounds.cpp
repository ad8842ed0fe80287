#include "game/game_sounds.h"

#include "levels/scene_helpers.h"
#include "resources/assets.h"
#include "common/pack_names.h"

namespace {

// Under the absorb blip, never over it.
constexpr float orbHomeVolume = 60.f;
// The eye's whoosh as it sets off for the next planet: some 8 dB under the bass alone.
constexpr int flightVolume = 20;

} // namespace

void GameSounds::open(cpplog::BaseLogger* logger)
{
    layeredMusic.open(logger);
    if (const sf::SoundBuffer* buffer = getSoundBuffer(pack::orbAbsorb))
        absorbSound.setBuffer(*buffer);
    if (const sf::SoundBuffer* buffer = getSoundBuffer(pack::orbHome))
        orbHomeSound.setBuffer(*buffer);
    orbHomeSound.setVolume(orbHomeVolume);
}

void GameSounds::setOff(const RosterPlace& place)
{
    switch (place.music) {
    case ArrivalMusic::JoinLayer: layeredMusic.joinLayer(place.layer); break;
    case ArrivalMusic::FinalTune: layeredMusic.playFinalTune(); break;
    case ArrivalMusic::Unchanged: break;
    }
    playSound(pack::eyeFlight, flightVolume);
}

void GameSounds::orbHome()
{
    absorbSound.play();
    orbHomeSound.play();
}

void GameSounds::hush()
{
    layeredMusic.stop();
    absorbSound.stop();
    orbHomeSound.stop();
}
