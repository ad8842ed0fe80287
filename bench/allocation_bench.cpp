#include "bench_rig.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Sprite.hpp>

namespace {

struct Scenario {
    const char* name;
    int level;
    GameState state;
};

constexpr Scenario scenarios[] = {
    {"play/gaia", 0, StatePlay}, {"play/mushroom", 1, StatePlay}, {"play/metal", 2, StatePlay},
    {"play/cat", 3, StatePlay},  {"play/lava", 4, StatePlay},     {"play/tree", 5, StatePlay},
    {"transition", 2, StateTransition}, {"end", 6, StateEnd},
};

constexpr int framesCounted = 300;

// What the graphics library allocates by itself for the clears one game frame makes: the
// window's and the planet texture's (SFML allocates inside RenderTarget::clear).
double libraryClearAllocationsPerFrame()
{
    sf::RenderWindow& window = benchWindow();
    static sf::RenderTexture texture;
    if (texture.getSize().x == 0 && !texture.create(512, 512))
        return -1.0;
    startCountingAllocations();
    for (int i = 0; i < framesCounted; ++i) {
        window.clear(sf::Color::Black);
        texture.clear(sf::Color::Transparent);
        texture.display();
        window.display();
    }
    return static_cast<double>(stopCountingAllocations()) / framesCounted;
}

void allocationsPerFrame(benchmark::State& state, const Scenario& scenario)
{
    ScopedManualTime time;
    playTo(time, scenario.level, scenario.state);
    if (theGame->currentState() != scenario.state) {
        state.SkipWithError("the game did not reach the state");
        return;
    }
    sf::RenderWindow& window = benchWindow();
    std::uint64_t inUpdate = 0;
    std::uint64_t inDraw = 0;
    int frames = 0;
    for (auto _ : state) {
        for (int i = 0; i < framesCounted && theGame->currentState() == scenario.state; ++i, ++frames) {
            time.advanceSeconds(scenario.state == StateTransition ? 0.f : frameStep);
            startCountingAllocations();
            theGame->update(window, frameStep);
            inUpdate += stopCountingAllocations();
            startCountingAllocations();
            theGame->draw(window);
            inDraw += stopCountingAllocations();
            window.display();
        }
    }
    const double library = libraryClearAllocationsPerFrame();
    const double drawPerFrame = static_cast<double>(inDraw) / frames;
    state.counters["update_allocs_per_frame"] = static_cast<double>(inUpdate) / frames;
    state.counters["draw_allocs_per_frame"] = drawPerFrame;
    state.counters["library_clear_allocs_per_frame"] = library;
    state.counters["game_own_allocs_per_frame"] = static_cast<double>(inUpdate) / frames + drawPerFrame - library;
}

} // namespace

void registerAllocationBenchmarks()
{
    for (const Scenario& scenario : scenarios) {
        benchmark::RegisterBenchmark((std::string("allocations/") + scenario.name).c_str(),
                                     [&scenario](benchmark::State& state) { allocationsPerFrame(state, scenario); })
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
}
