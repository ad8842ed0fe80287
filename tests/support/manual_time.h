#pragma once

#include "common/game_clock.h"

// A time source that only moves when told to: for tests and benchmarks.
class ManualTime final : public TimeSource {
public:
    [[nodiscard]] sf::Time now() const override { return time_; }
    void advance(sf::Time step) { time_ += step; }
    void advanceSeconds(float seconds) { time_ += sf::seconds(seconds); }

private:
    sf::Time time_ = sf::seconds(1000.f);
};

// Installs a ManualTime for the lifetime of this object (tests: one per test).
class ScopedManualTime final {
public:
    ScopedManualTime() : previous_(setTimeSource(&time_)) {}
    // Hands time back to whatever was installed before, so scopes nest.
    ~ScopedManualTime() { setTimeSource(previous_); }
    ScopedManualTime(const ScopedManualTime&) = delete;
    ScopedManualTime& operator=(const ScopedManualTime&) = delete;

    void advance(sf::Time step) { time_.advance(step); }
    void advanceSeconds(float seconds) { time_.advanceSeconds(seconds); }
    [[nodiscard]] const ManualTime& source() const { return time_; }

private:
    ManualTime time_;
    const TimeSource* previous_;
};
