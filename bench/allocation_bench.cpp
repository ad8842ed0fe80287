/*
 * Counts the heap allocations a frame costs in chosen game states, split between the game's own
 * code and the libraries. Each scenario brings a fresh game to its level and state, moves the
 * focus if asked, checks that allocations are attributed correctly, then runs frames with update
 * and draw measured separately. A setup that misses its goal is reported as skipped rather than
 * measured.
 */
#include "bench_rig.h"
#include "tests/support/manual_time.h"

#include <vector>

namespace {

struct Scenario {
    const char* name;
    int level;
    GameState state;
    // Tab presses before counting: the focus rests on a clickable thing, whose cue then shows.
    int tabs = 0;
    // Checked only when tabs is above 0, so the -1 of the other scenarios is never compared.
    int focused = -1; // the spot id they reach
};

constexpr Scenario scenarios[] = {
    {"play/gaia", 0, StatePlay}, {"play/mushroom", 1, StatePlay}, {"play/metal", 2, StatePlay},
    {"play/cat", 3, StatePlay},  {"play/lava", 4, StatePlay},     {"play/tree", 5, StatePlay},
    // Six Tabs reach the middle fruit, whose click flips five others: the most vines lit.
    {"play/tree, a fruit in focus", 5, StatePlay, 6, 6},
    {"transition", 2, StateTransition}, {"end", 6, StateEnd},
};

constexpr int framesCounted = 300;

void allocationsPerFrame(benchmark::State& state, const Scenario& scenario)
{
    ScopedManualTime time;
    playTo(time, scenario.level, scenario.state);
    // playTo gives up silently after its frame cap, so the state has to be checked here.
    if (theGame->currentState() != scenario.state) {
        state.SkipWithError("the game did not reach the state");
        return;
    }
    PlayerIntent tab;
    tab.kind = IntentKind::Next;
    for (int i = 0; i < scenario.tabs; ++i)
        theGame->handleIntent(tab);
    if (scenario.tabs > 0 && theGame->keyboardAids().focus().id() != scenario.focused) {
        state.SkipWithError("the Tabs did not reach the spot");
        return;
    }
    // The attribution must see a plain `new` in this program as the program's own.
    startCountingAllocations();
    {
        // Sixteen ints make exactly one heap allocation, and DoNotOptimize keeps the compiler from
        // removing it.
        std::vector<int> probe(16);
        benchmark::DoNotOptimize(probe.data());
    }
    if (stopCountingAllocations().game != 1) {
        state.SkipWithError("allocations are not attributed to their callers");
        return;
    }
    sf::RenderWindow& window = benchWindow();
    AllocationCount inUpdate;
    AllocationCount inDraw;
    int frames = 0;
    for (auto _ : state) {
        for (int i = 0; i < framesCounted && theGame->currentState() == scenario.state; ++i, ++frames) {
            // Virtual time stands still in a transition, so the clock does not carry it to its end
            // while frames are counted.
            time.advanceSeconds(scenario.state == StateTransition ? 0.f : frameStep);
            // Each start zeroes the counts, so a result is copied out before the next one;
            // display() falls outside both measurements.
            startCountingAllocations();
            theGame->update(window, frameStep);
            const AllocationCount update = stopCountingAllocations();
            startCountingAllocations();
            theGame->draw(window);
            const AllocationCount draw = stopCountingAllocations();
            window.display();
            inUpdate.game += update.game;
            inUpdate.library += update.library;
            inDraw.game += draw.game;
            inDraw.library += draw.library;
        }
    }
    // Divides by the frames really run, fewer than 300 if the state ends early: 450 allocations in
    // 300 frames give 1.5.
    const auto perFrame = [frames](std::uint64_t count) { return static_cast<double>(count) / frames; };
    state.counters["game_allocs_per_frame_update"] = perFrame(inUpdate.game);
    state.counters["game_allocs_per_frame_draw"] = perFrame(inDraw.game);
    state.counters["library_allocs_per_frame"] = perFrame(inUpdate.library + inDraw.library);
    state.counters["frames"] = frames;
}

} // namespace

void registerAllocationBenchmarks()
{
    for (const Scenario& scenario : scenarios) {
        // The lambda keeps a reference, still valid when the benchmark runs later because
        // scenarios has static storage.
        benchmark::RegisterBenchmark((std::string("allocations/") + scenario.name).c_str(),
                                     [&scenario](benchmark::State& state) { allocationsPerFrame(state, scenario); })
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
}
