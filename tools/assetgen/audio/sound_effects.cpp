// Writes the sound effects.
#include "audio/effects.h"
#include "audio/job_timer.h"
#include "audio/sound_file.h"
#include "registry.h"

#include <algorithm>
#include <string>
#include <utility>

namespace assetgen::audio {

namespace {
struct Effect {
    const char* file;
    Samples (*make)();
    float peak; // loudest sample, as a share of full scale
};

constexpr Effect kEffects[] = {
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
    {"13-orb-home.wav", orbHome, 0.5f},
};
constexpr double kLeadIn = 0.003;
// Long enough to read as a decay, not a cut, whatever the effect is doing at its end.
constexpr double kFadeOut = 0.04;

// The splash sting asks for double volume, which OpenAL caps at normal, and the title tune
// follows it at half volume. Written in stereo so OpenAL plays it as it is (a mono sound is
// panned some 4.5 dB down), its loudest 400 ms sit level with the tune's loudest at that gain.
constexpr const char* kStingFile = "tamsiel.wav";
constexpr double kStingLoudness = 0.145; // RMS of its loudest 400 ms
constexpr double kLoudnessWindow = 0.4;
constexpr const char* kHumFile = "09-machine-ambient-LOOP.wav";
constexpr float kHumPeak = 0.7f;

// Lead-in, rumble filter and edge fades every one-shot gets before its level is set.
Samples shaped(Samples s)
{
    // A breath of silence first, so the fade-in never blunts an effect's opening transient.
    s.insert(s.begin(), std::size_t(toSamples(kLeadIn)), 0.0f);
    removeRumble(s);
    fadeEdges(s, 0.002, kFadeOut);
    return s;
}

// RMS of the loudest window of `seconds`, stepped by a quarter window.
double loudestRms(const Samples& s, double seconds)
{
    const std::size_t window = std::min(s.size(), std::size_t(toSamples(seconds)));
    double loudest = 0.0;
    for (std::size_t start = 0; window > 0 && start + window <= s.size(); start += std::max<std::size_t>(1, window / 4))
        loudest = std::max(loudest, rmsOf(Samples(s.begin() + std::ptrdiff_t(start), s.begin() + std::ptrdiff_t(start + window))));
    return loudest;
}
} // namespace

} // namespace assetgen::audio

ASSETGEN_JOB_ONCE(sound_effects)
{
    using namespace assetgen::audio;
    const JobTimer timer("sound_effects");
    for (const Effect& effect : kEffects) {
        Samples s = shaped(effect.make());
        normalize(s, effect.peak);
        writeWav(out.assets / effect.file, s);
    }
    Samples sting = shaped(splashChime());
    const double loudness = loudestRms(sting, kLoudnessWindow);
    if (loudness > 0.0)
        scale(sting, float(kStingLoudness / loudness));
    Stereo both;
    both.left = sting;
    both.right = std::move(sting);
    writeWav(out.assets / kStingFile, both);
    Samples hum = machineHum();
    normalize(hum, kHumPeak);
    writeWav(out.assets / kHumFile, hum);
    timer.report(std::to_string(std::size(kEffects) + 2) + " files");
}
