// Writes the sound effects.
#include "audio/effects.h"
#include "audio/job_timer.h"
#include "audio/sound_file.h"
#include "registry.h"

#include "common/pack_names.h"

#include <algorithm>
#include <iterator>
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
    {pack::growthFanfare, growthFanfare, 0.7f},
    {pack::mushroomPop, mushroomPop, 0.7f},
    {pack::orbRelease, orbRelease, 0.7f},
    {pack::orbAbsorb, absorbBlip, 0.7f},
    {pack::eyeFlight, eyeWhoosh, 0.6f},
    {pack::gargoyleTurn, stoneGrind, 0.75f},
    {pack::gargoyleLava, lavaGush, 0.75f},
    {pack::machineButton, buttonClack, 0.7f},
    {pack::machineHatch, hatchOpening, 0.75f},
    {pack::softPlop, softPlop, 0.6f},
    {pack::powerUp, powerUp, 0.65f},
    {pack::powerDown, powerDown, 0.65f},
    {pack::orbHome, orbHome, 0.5f},
};
constexpr double kLeadIn = 0.003;
// Long enough to read as a decay, not a cut, whatever the effect is doing at its end.
constexpr double kFadeOut = 0.04;

// The splash sting asks for double volume, which OpenAL caps at normal, and the title tune
// follows it at half volume. Written in stereo so OpenAL plays it as it is (a mono sound is
// panned some 4.5 dB down), its loudest 400 ms sit level with the tune's loudest at that gain.
constexpr const char* kStingFile = pack::splashSting;
constexpr double kStingLoudness = 0.145; // RMS of its loudest 400 ms
constexpr double kLoudnessWindow = 0.4;
constexpr const char* kHumFile = pack::machineHum;
constexpr float kHumPeak = 0.7f;

// Every file the generator writes, and only those.
constexpr int timesWritten(const char* name)
{
    int times = pack::sameName(name, kStingFile) + pack::sameName(name, kHumFile);
    for (const Effect& effect : kEffects)
        times += pack::sameName(name, effect.file) ? 1 : 0;
    return times;
}

template <std::size_t N>
constexpr bool eachWrittenOnce(const char* const (&names)[N])
{
    for (const char* name : names)
        if (timesWritten(name) != 1)
            return false;
    return true;
}

constexpr bool writesEachPackSoundOnce()
{
    return eachWrittenOnce(pack::sounds) && eachWrittenOnce(pack::cueSounds)
        && std::size(kEffects) + 2 == std::size(pack::sounds) + std::size(pack::cueSounds);
}
// The loader opens the manifest's sounds by these names: a sound the generator forgets, writes
// twice, or writes beyond the list fails the build here rather than a load at run time.
static_assert(writesEachPackSoundOnce(), "the generator writes exactly the pack's sounds");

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
