// What reading every pack sound's header costs before its decoder opens: the effects as the
// loader checks them, the tunes as the main thread and the game check them.

#include "bench_rig.h"

#include "common/pack_names.h"
#include "resources/asset_file.h"
#include "resources/asset_manifest.h"
#include "resources/sound_header.h"
#include "resources/sound_limits.h"

#include <chrono>
#include <string>
#include <vector>

namespace {

// Only the loop over the names is timed, so loading the pack and building the list stay out of the
// result.
void checkEverySoundHeader(benchmark::State& state)
{
    loadPack();
    std::vector<std::string> names(std::begin(soundFiles), std::end(soundFiles));
    for (const char* tune : {pack::introTune, pack::musicLayers[0], pack::musicLayers[1], pack::musicLayers[2], pack::musicLayers[3], pack::finalTune})
        names.emplace_back(tune);
    double total = 0.0;
    int refused = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (const std::string& name : names) {
            // A fresh file and format for each name, made inside the timed part, so opening the
            // file counts towards the cost along with the header check.
            AssetFile file;
            SoundFormat format;
            // A file that fails to open counts as refused without its header being read. The music
            // length limit applies to effects and tunes alike.
            if (!file.open(assetPath(name.c_str())) || !soundHeaderRefusal(file, maxMusicSeconds, format).empty())
                ++refused;
        }
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    // The count runs over all passes, so one bad file in 50 passes adds 50; a single refusal
    // already fails the run.
    if (refused > 0)
        state.SkipWithError("a pack sound was refused");
    const double perPass = total / static_cast<double>(state.iterations());
    state.counters["all_ms"] = perPass;
    state.counters["per_file_ms"] = perPass / static_cast<double>(names.size());
    state.counters["files"] = static_cast<double>(names.size());
}

} // namespace

void registerSoundHeaderBenchmarks()
{
    benchmark::RegisterBenchmark("sound_header/whole_pack", checkEverySoundHeader)
        ->Iterations(50)
        ->Unit(benchmark::kMillisecond);
}
