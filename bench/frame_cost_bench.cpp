#include "bench_rig.h"

#include <chrono>

namespace {

struct Scenario {
    const char* name;
    int level;
    GameState state;
    int frames;
    // Seconds into the state at which virtual time stands still (the picture holds mid-slide);
    // negative: time runs at 60 frames a second.
    float holdAt;
    BuildFlavour flavour;
};

constexpr Scenario scenarios[] = {
    {"full/play/gaia", 0, StatePlay, 600, -1.f, fullBuild},
    {"full/play/mushroom", 1, StatePlay, 600, -1.f, fullBuild},
    {"full/play/metal", 2, StatePlay, 600, -1.f, fullBuild},
    {"full/play/cat", 3, StatePlay, 600, -1.f, fullBuild},
    {"full/play/lava", 4, StatePlay, 600, -1.f, fullBuild},
    {"full/play/tree", 5, StatePlay, 600, -1.f, fullBuild},
    {"full/transition", 2, StateTransition, 600, 0.4f, fullBuild},
    {"full/end", 6, StateEnd, 880, -1.f, fullBuild},
    {"full/finished", 6, StateFinished, 600, -1.f, fullBuild},
    // The quiet program's window has no antialiasing, which the software renderer feels.
    {"quiet/play/lava", 4, StatePlay, 600, -1.f, quietBuild},
    {"quiet/transition", 2, StateTransition, 600, 0.4f, quietBuild},
    {"quiet/end", 6, StateEnd, 880, -1.f, quietBuild},
};

double millisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// One frame as the shell runs it: update, draw, display; the game's update timed on its own.
void frameCost(benchmark::State& state, const Scenario& scenario)
{
    ScopedManualTime time;
    playTo(time, scenario.level, scenario.state, scenario.flavour);
    if (theGame->currentState() != scenario.state) {
        state.SkipWithError("the game did not reach the state");
        return;
    }
    if (scenario.holdAt >= 0.f)
        time.advanceSeconds(scenario.holdAt);
    sf::RenderWindow& window = benchWindow(scenario.flavour);
    FrameSamples update(static_cast<std::size_t>(scenario.frames));
    FrameSamples frame(static_cast<std::size_t>(scenario.frames));
    for (auto _ : state) {
        if (scenario.holdAt < 0.f)
            time.advanceSeconds(frameStep);
        const auto start = std::chrono::steady_clock::now();
        theGame->update(window, frameStep);
        update.add(millisecondsSince(start));
        theGame->draw(window);
        window.display();
        frame.add(millisecondsSince(start));
    }
    if (theGame->currentState() != scenario.state)
        state.SkipWithError("the game left the state while measured");
    reportFrameTimes(state, "update", update);
    reportFrameTimes(state, "frame", frame);
}

} // namespace

void registerFrameCostBenchmarks()
{
    for (const Scenario& scenario : scenarios) {
        benchmark::RegisterBenchmark((std::string("frame_cost/") + scenario.name).c_str(),
                                     [&scenario](benchmark::State& state) { frameCost(state, scenario); })
            ->Iterations(scenario.frames)
            ->Unit(benchmark::kMillisecond);
    }
}
