#include "bench_rig.h"

#include "resources/assets.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

namespace {

thread_local bool countingAllocations = false;
thread_local std::uint64_t allocations = 0;

void* allocate(std::size_t size)
{
    if (countingAllocations)
        ++allocations;
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t alignment)
{
    if (countingAllocations)
        ++allocations;
    const auto align = static_cast<std::size_t>(alignment);
    const std::size_t rounded = (size + align - 1) / align * align;
    if (void* memory = std::aligned_alloc(align, rounded == 0 ? align : rounded))
        return memory;
    throw std::bad_alloc();
}

} // namespace

// Every allocation of the process goes through these, so the benchmark can count them.
void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, std::align_val_t alignment) { return allocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return allocateAligned(size, alignment); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }

void startCountingAllocations()
{
    allocations = 0;
    countingAllocations = true;
}

std::uint64_t stopCountingAllocations()
{
    countingAllocations = false;
    return allocations;
}

sf::RenderWindow& benchWindow()
{
    static sf::RenderWindow window(sf::VideoMode(800, 600, 32), "Lumivor bench", sf::Style::Titlebar | sf::Style::Close,
                                   sf::ContextSettings(0, 0, fullBuild.antialiasingLevel, 2, 0));
    window.setFramerateLimit(0);
    return window;
}

void loadPack()
{
    static bool loaded = false;
    if (loaded)
        return;
    std::filesystem::current_path(LUMIVOR_BUILD_DIR);
    (void)benchWindow(); // textures need the window's context
    loadAssets();
    finishTextures();
    loaded = true;
}

double FrameSamples::percentile(double p) const
{
    if (samples_.empty())
        return 0.0;
    std::vector<double> sorted = samples_;
    std::sort(sorted.begin(), sorted.end());
    const auto rank = static_cast<std::size_t>(std::ceil(p / 100.0 * static_cast<double>(sorted.size())));
    return sorted[std::min(sorted.size() - 1, rank == 0 ? 0 : rank - 1)];
}

void playTo(ScopedManualTime& time, int level, GameState target)
{
    loadPack();
    startGame(fullBuild);
    sf::Event skip{};
    skip.type = sf::Event::KeyPressed;
    skip.key.code = sf::Keyboard::S;
    sf::Event release{};
    release.type = sf::Event::MouseButtonReleased;
    for (int frame = 0; frame < 20000; ++frame) {
        if (theGame->currentLevel() == level && theGame->currentState() == target)
            return;
        if (theGame->currentState() == StatePlay && theGame->currentLevel() != level)
            theGame->handleEvent(skip);
        if (theGame->currentState() == StateCutscene)
            theGame->handleEvent(release);
        time.advanceSeconds(frameStep);
        theGame->update(benchWindow(), frameStep);
    }
}

void reportFrameTimes(benchmark::State& state, const char* name, const FrameSamples& samples)
{
    const double median = samples.percentile(50.0);
    const double p99 = samples.percentile(99.0);
    const std::string prefix(name);
    state.counters[prefix + "_median_ms"] = median;
    state.counters[prefix + "_p99_ms"] = p99;
    state.counters[prefix + "_p99_of_budget"] = p99 / frameBudgetMs;
}
