// Writes the fourteen sound effects.
#include "audio/effects.h"
#include "audio/job_timer.h"
#include "audio/sound_file.h"
#include "registry.h"

#include <string>

namespace assetgen::audio {

namespace {
struct Effect {
    const char* file;
    Samples (*make)();
    float peak; // loudest sample, as a share of full scale
};

// The splash asks for double volume (OpenAL Soft caps it at normal), so its chime stays moderate.
constexpr Effect kEffects[] = {
    {"tamsiel.wav", splashChime, 0.5f},
    {"test.wav", growthFanfare, 0.7f},
    {"01-mushroom.wav", mushroomPop, 0.7f},
    {"02-planetorb-soulretract.wav", orbRelease, 0.7f},
    {"03-orbabsorb.wav", absorbBlip, 0.7f},
    {"04-eyeball-flying.wav", eyeWhoosh, 0.6f},
    {"05-gargoyle-turn.wav", stoneGrind, 0.75f},
    {"06-gargoyle-lava.wav", lavaGush, 0.75f},
    {"07-machine-button.wav", buttonClack, 0.7f},
    {"08-machine-hatch.wav", hatchOpening, 0.75f},
    {"10-bunny-disappear.wav", softPlop, 0.6f},
    {"11-powerup.wav", powerUp, 0.65f},
    {"12-powerdown.wav", powerDown, 0.65f},
};
constexpr double kLeadIn = 0.003;
constexpr const char* kHumFile = "09-machine-ambient-LOOP.wav";
constexpr float kHumPeak = 0.7f;
} // namespace

} // namespace assetgen::audio

ASSETGEN_JOB(sound_effects)
{
    using namespace assetgen::audio;
    const JobTimer timer("sound_effects");
    for (const Effect& effect : kEffects) {
        Samples s = effect.make();
        // A breath of silence first, so the fade-in never blunts an effect's opening transient.
        s.insert(s.begin(), std::size_t(toSamples(kLeadIn)), 0.0f);
        removeRumble(s);
        fadeEdges(s, 0.002, 0.012);
        normalize(s, effect.peak);
        writeWav(out.assets / effect.file, s);
    }
    Samples hum = machineHum();
    normalize(hum, kHumPeak);
    writeWav(out.assets / kHumFile, hum);
    timer.report(std::to_string(std::size(kEffects) + 1) + " files");
}
