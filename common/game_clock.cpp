#include "common/game_clock.h"

#include <atomic>
#include <chrono>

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
    static const SteadyTime instance;
    return instance;
}

std::atomic<const TimeSource*> installedSource{nullptr};

} // namespace

const TimeSource* setTimeSource(const TimeSource* source)
{
    return installedSource.exchange(source, std::memory_order_acq_rel);
}

sf::Time currentTime()
{
    const TimeSource* source = installedSource.load(std::memory_order_acquire);
    return source ? source->now() : steadyTime().now();
}
