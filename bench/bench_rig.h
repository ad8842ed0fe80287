#pragma once

#include "common/game_clock.h"
#include "game/game.h"
#include "tests/support/manual_time.h"

#include <SFML/Graphics/RenderWindow.hpp>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

// Frame budget of a 60 Hz game.
inline constexpr double frameBudgetMs = 1000.0 / 60.0;
inline constexpr float frameStep = 1.f / 60.f;

// Heap allocations made by the calling thread between start and stop, split by who asked:
// the program's own code, or the graphics and audio libraries (SFML, GL, X, OpenAL).
// Other threads (audio streaming, the loader) are not counted.
struct AllocationCount {
    std::uint64_t game = 0;
    std::uint64_t library = 0;
};
void startCountingAllocations();
[[nodiscard]] AllocationCount stopCountingAllocations();

// The window the frame benchmarks draw into, as each program asks for it (antialiased or
// not), frame limiter off; made the current context.
[[nodiscard]] sf::RenderWindow& benchWindow(const BuildFlavour& flavour = fullBuild);

// Loads the generated pack into the asset store (working directory: the build folder).
void loadPack();

// Per-frame samples in milliseconds; percentiles by nearest rank.
class FrameSamples final {
public:
    explicit FrameSamples(std::size_t capacity) { samples_.reserve(capacity); }
    void add(double ms) { samples_.push_back(ms); }
    [[nodiscard]] double percentile(double p) const;

private:
    std::vector<double> samples_;
};

// A fresh game on virtual time, taken to roster entry `level` in `target` by skipping planets
// with S and clicking through the bubbles; frames are updated, not drawn.
void playTo(ScopedManualTime& time, int level, GameState target, const BuildFlavour& flavour = fullBuild);

// Reports a median and p99 in ms and their ratio to the frame budget as counters.
void reportFrameTimes(benchmark::State& state, const char* name, const FrameSamples& samples);
