/*
 * Game time is the installed source's reading, or a steady clock's when none is installed, less
 * the total length of past pauses. Readings, pauses and source swaps share one lock; the source
 * pointer is atomic as well, because sourceTime reads it without that lock.
 */
#include "common/game_clock.h"

#include <atomic>
#include <chrono>
#include <mutex>

namespace {

class SteadyTime final : public TimeSource {
public:
    [[nodiscard]] sf::Time now() const override
    {
        const auto sinceStart = std::chrono::steady_clock::now() - start_;
        return sf::microseconds(std::chrono::duration_cast<std::chrono::microseconds>(sinceStart).count());
    }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

const SteadyTime& steadyTime()
{
    // Made on first use, so real time counts from the first reading that needs it.
    static const SteadyTime instance;
    return instance;
}

std::atomic<const TimeSource*> installedSource{nullptr};

} // namespace

sf::Time sourceTime()
{
    const TimeSource* source = installedSource.load(std::memory_order_acquire);
    return source ? source->now() : steadyTime().now();
}

namespace {

// Guarded by one lock: the loader thread may read the time while the shell pauses it.
struct Pause {
    std::mutex lock;
    bool paused = false;
    sf::Time pausedAt;
    sf::Time lost;
};

Pause& pauseState()
{
    static Pause instance;
    return instance;
}

} // namespace

const TimeSource* setTimeSource(const TimeSource* source)
{
    Pause& pause = pauseState();
    const std::lock_guard<std::mutex> hold(pause.lock);
    pause.paused = false;
    pause.lost = sf::Time::Zero;
    return installedSource.exchange(source, std::memory_order_acq_rel);
}

sf::Time currentTime()
{
    Pause& pause = pauseState();
    const std::lock_guard<std::mutex> hold(pause.lock);
    // Paused at 10 s with 3 s lost, this stays at 7 s; resumed at 15 s, lost becomes 8 s and time
    // runs on from 7 s.
    return (pause.paused ? pause.pausedAt : sourceTime()) - pause.lost;
}

void pauseGameTime()
{
    Pause& pause = pauseState();
    const std::lock_guard<std::mutex> hold(pause.lock);
    // A second pause must not move pausedAt on, or game time would jump forward by the gap between
    // the calls.
    if (pause.paused)
        return;
    pause.paused = true;
    pause.pausedAt = sourceTime();
}

void resumeGameTime()
{
    Pause& pause = pauseState();
    const std::lock_guard<std::mutex> hold(pause.lock);
    if (!pause.paused)
        return;
    pause.paused = false;
    pause.lost += sourceTime() - pause.pausedAt;
}

bool gameTimePaused()
{
    Pause& pause = pauseState();
    const std::lock_guard<std::mutex> hold(pause.lock);
    return pause.paused;
}
