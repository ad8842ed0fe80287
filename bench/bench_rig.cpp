/*
 * Supplies the benchmarks with allocation counting, a window to draw into, a loaded asset pack, a
 * game driven to a chosen state, and frame time statistics. The replaced operator new passes
 * through countAllocation, which does nothing until startCountingAllocations sets the calling
 * thread's flag; from then on it walks the stack to charge each allocation to the program or to a
 * library. playTo loads the pack before it starts a game, and loading opens the window first.
 */
#include "bench_rig.h"

#include "resources/assets.h"
#include "tests/support/manual_time.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <dlfcn.h>
#include <execinfo.h>
#include <new>
#include <string>

// The allocator's own code sits in one section, so a backtrace can step over it.
#define ALLOCATOR_CODE __attribute__((section("lumivor_allocator"), noinline))
// The linker defines these two symbols for a section whose name is a valid C identifier, so they
// must be spelled after the name in ALLOCATOR_CODE.
extern "C" const char __start_lumivor_allocator[];
extern "C" const char __stop_lumivor_allocator[];

namespace {

thread_local bool countingAllocations = false;
// Set while a stack is being examined: an allocation made by that work itself would otherwise
// enter countAllocation again without end.
thread_local bool attributing = false;
thread_local AllocationCount allocations;

bool inAllocator(const void* address)
{
    const auto* at = static_cast<const char*>(address);
    return at >= __start_lumivor_allocator && at < __stop_lumivor_allocator;
}

bool isLibrary(const char* image)
{
    // Matched anywhere in the image's path, so libX also covers libX11.
    for (const char* name : {"libsfml", "libGL", "libX", "libxcb", "libopenal", "dri", "libgallium", "libLLVM"})
        if (std::strstr(image, name) != nullptr)
            return true;
    return false;
}

// Which code asked for memory: walking up the stack past the allocator, the first frame in
// either this program (the game, its scenes, this benchmark) or the graphics, window and
// audio libraries decides; the C and C++ runtimes in between do not.
ALLOCATOR_CODE void countAllocation()
{
    if (!countingAllocations || attributing)
        return;
    attributing = true;
    // The loader's name for this program, found through the address of one of its own functions.
    static const char* const ownImage = [] {
        Dl_info info{};
        dladdr(reinterpret_cast<void*>(&startCountingAllocations), &info);
        return info.dli_fname;
    }();
    void* frames[48];
    const int depth = backtrace(frames, 48);
    bool decided = false;
    for (int i = 0; i < depth && !decided; ++i) {
        Dl_info info{};
        // The allocator's frames lie in this program's image too; unless they were stepped over,
        // each allocation would count as the game's.
        if (inAllocator(frames[i]) || dladdr(frames[i], &info) == 0 || info.dli_fname == nullptr)
            continue;
        if (std::strcmp(info.dli_fname, ownImage) == 0) {
            ++allocations.game;
            decided = true;
        } else if (isLibrary(info.dli_fname)) {
            ++allocations.library;
            decided = true;
        }
    }
    // Callers not recognised within 48 frames go to the library count, so the two counts still add
    // up to the total.
    if (!decided)
        ++allocations.library;
    attributing = false;
}

ALLOCATOR_CODE void* allocate(std::size_t size)
{
    countAllocation();
    // malloc(0) may return null, which would look like exhausted memory, so an empty request takes
    // one byte.
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

ALLOCATOR_CODE void* allocateAligned(std::size_t size, std::align_val_t alignment)
{
    countAllocation();
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a multiple of the alignment: 40 bytes aligned to 32
    // become (40 + 31) / 32 * 32 = 64.
    const std::size_t rounded = (size + align - 1) / align * align;
    if (void* memory = std::aligned_alloc(align, rounded == 0 ? align : rounded))
        return memory;
    throw std::bad_alloc();
}

} // namespace

// Every allocation of the process goes through these, so the benchmark can count them.
ALLOCATOR_CODE void* operator new(std::size_t size) { return allocate(size); }
ALLOCATOR_CODE void* operator new[](std::size_t size) { return allocate(size); }
ALLOCATOR_CODE void* operator new(std::size_t size, std::align_val_t alignment) { return allocateAligned(size, alignment); }
ALLOCATOR_CODE void* operator new[](std::size_t size, std::align_val_t alignment) { return allocateAligned(size, alignment); }
// The replaced operators pair malloc with free; the compiler cannot see that pairing.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
#pragma GCC diagnostic pop

void startCountingAllocations()
{
    // The first backtrace loads its unwinder; do that before anything is counted.
    static const bool primed = [] {
        void* frames[4];
        return backtrace(frames, 4) > 0;
    }();
    (void)primed;
    allocations = {};
    countingAllocations = true;
}

AllocationCount stopCountingAllocations()
{
    countingAllocations = false;
    return allocations;
}

sf::RenderWindow& benchWindow(const BuildFlavour& flavour)
{
    // Made on the first call whatever the flavour and kept until the program ends, so asking for
    // the plain window leaves both open.
    static sf::RenderWindow antialiased(sf::VideoMode(800, 600, 32), "Lumivor bench",
                                        sf::Style::Titlebar | sf::Style::Close,
                                        sf::ContextSettings(0, 0, fullBuild.antialiasingLevel, 2, 0));
    if (flavour.antialiasingLevel == 0) {
        static sf::RenderWindow plain(sf::VideoMode(800, 600, 32), "Lumivor bench (quiet)",
                                      sf::Style::Titlebar | sf::Style::Close, sf::ContextSettings(0, 0, 0, 2, 0));
        plain.setFramerateLimit(0);
        plain.setActive(true);
        return plain;
    }
    antialiased.setFramerateLimit(0);
    antialiased.setActive(true);
    return antialiased;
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
    // Set last, so a load that throws is tried again on the next call.
    loaded = true;
}

double FrameSamples::percentile(double p) const
{
    if (samples_.empty())
        return 0.0;
    std::vector<double> sorted = samples_;
    std::sort(sorted.begin(), sorted.end());
    // Ranks count from 1: with 10 samples p50 gives rank 5 (index 4) and p99 gives ceil(9.9) = 10
    // (index 9); p0 gives rank 0, which is taken as the first sample.
    const auto rank = static_cast<std::size_t>(std::ceil(p / 100.0 * static_cast<double>(sorted.size())));
    return sorted[std::min(sorted.size() - 1, rank == 0 ? 0 : rank - 1)];
}

void playTo(ScopedManualTime& time, int level, GameState target, const BuildFlavour& flavour)
{
    loadPack();
    // The game measured next, through theGame, until the next one replaces it.
    static std::unique_ptr<Game> played;
    played = startGame(flavour);
    PlayerIntent skip;
    skip.kind = IntentKind::Skip;
    sf::Event release{};
    release.type = sf::Event::MouseButtonReleased;
    // The cap is about 333 seconds of virtual time; reaching it returns without an error, so
    // callers must check the state themselves.
    for (int frame = 0; frame < 20000; ++frame) {
        if (theGame->currentLevel() == level && theGame->currentState() == target)
            return;
        if (theGame->currentState() == StatePlay && theGame->currentLevel() != level)
            theGame->handleIntent(skip);
        if (theGame->currentState() == StateCutscene)
            theGame->handleEvent(release);
        time.advanceSeconds(frameStep);
        theGame->update(benchWindow(flavour), frameStep);
    }
}

void reportFrameTimes(benchmark::State& state, const char* name, const FrameSamples& samples)
{
    const double median = samples.percentile(50.0);
    const double p99 = samples.percentile(99.0);
    const std::string prefix(name);
    state.counters[prefix + "_median_ms"] = median;
    state.counters[prefix + "_p99_ms"] = p99;
    // A ratio above 1 means the p99 frame overran the budget: 25 ms over 16.67 ms gives 1.5.
    state.counters[prefix + "_p99_of_budget"] = p99 / frameBudgetMs;
}
