#include "bench_rig.h"

#include "resources/assets.h"

#include <chrono>

namespace {

// The shell keeps the loading screen up for at least this long however fast the loader is.
constexpr double loadingGateMs = 1000.0;

void loadWholePack(benchmark::State& state)
{
    loadPack();
    double total = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        loadAssets();
        finishTextures();
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    const double perLoad = total / static_cast<double>(state.iterations());
    state.counters["load_ms"] = perLoad;
    state.counters["load_of_loading_gate"] = perLoad / loadingGateMs;
    state.counters["load_in_frames"] = perLoad / frameBudgetMs;
}

} // namespace

void registerLoaderBenchmarks()
{
    benchmark::RegisterBenchmark("loader/whole_pack", loadWholePack)->Iterations(5)->Unit(benchmark::kMillisecond);
}
