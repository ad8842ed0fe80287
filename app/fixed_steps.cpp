/*
 * Adds each frame's time to a running balance, pays it out in whole steps and carries the
 * remainder.
 */
#include "app/fixed_steps.h"

#include <cstdlib>

namespace {

constexpr std::int64_t step = 1'000'000;
constexpr std::int64_t snapTolerance = 2'000 * 60; // 2 ms

} // namespace

int FixedSteps::stepsFor(sf::Time sinceLastFrame)
{
    std::int64_t elapsed = sinceLastFrame.asMicroseconds() * 60;
    if (elapsed < 0)
        elapsed = 0;
    const std::int64_t nearest = (elapsed + step / 2) / step;
    // A 17 ms frame is 1'020'000, within 120'000 of one step, so it counts as exactly 1'000'000.
    if (nearest >= 1 && std::llabs(elapsed - nearest * step) <= snapTolerance)
        elapsed = nearest * step;
    owed_ += elapsed;
    // Rounded, so the carried time stays within half a step either way.
    const std::int64_t due = (owed_ + step / 2) / step;
    if (due > maxStepsPerFrame) {
        // Drops the whole backlog, so later frames do not pay for the stall.
        owed_ = 0;
        return maxStepsPerFrame;
    }
    owed_ -= due * step;
    return static_cast<int>(due);
}
