#include "bench_rig.h"

#include "app/front_end.h"
#include "resources/assets.h"
#include "tests/support/manual_time.h"

#include <chrono>
#include <memory>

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
    // In the shell's own borderless fullscreen window at the desktop's size, the picture
    // letterboxed in it; otherwise in an 800 x 600 window.
    bool fullscreen = false;
    // In fullscreen the window shows the sharp set; this draws the plain one there instead, as before it.
    bool plainSet = false;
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
    // The desktop's size comes from the display: run under a 1920 x 1080 screen.
    {"fullscreen/full/play/lava", 4, StatePlay, 600, -1.f, fullBuild, true},
    {"fullscreen/full/transition", 2, StateTransition, 600, 0.4f, fullBuild, true},
    {"fullscreen/quiet/play/lava", 4, StatePlay, 600, -1.f, quietBuild, true},
    {"fullscreen/quiet/transition", 2, StateTransition, 600, 0.4f, quietBuild, true},
    {"fullscreen-1x/full/play/lava", 4, StatePlay, 600, -1.f, fullBuild, true, true},
    {"fullscreen-1x/full/transition", 2, StateTransition, 600, 0.4f, fullBuild, true, true},
    {"fullscreen-1x/quiet/play/lava", 4, StatePlay, 600, -1.f, quietBuild, true, true},
    {"fullscreen-1x/quiet/transition", 2, StateTransition, 600, 0.4f, quietBuild, true, true},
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
    // The shell opens its window as the player last left it; the pack is loaded already.
    std::unique_ptr<FrontEnd> shell;
    if (scenario.fullscreen) {
        Settings fullscreen;
        fullscreen.fullscreen = true;
        shell = std::make_unique<FrontEnd>(scenario.flavour, [] {}, fullscreen);
        shell->window().setFramerateLimit(0);
        shell->window().setVerticalSyncEnabled(false);
        shell->window().setActive(true);
        setPictureScale(scenario.plainSet ? 1 : shell->windowShell().letterbox().pictureScale());
    }
    sf::RenderWindow& window = shell ? shell->window() : benchWindow(scenario.flavour);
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
    state.counters["window_width"] = window.getSize().x;
    state.counters["window_height"] = window.getSize().y;
    state.counters["picture_scale"] = pictureScale();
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
