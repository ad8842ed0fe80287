#pragma once

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

namespace assetgen::audio {

// Wall and processor time of one generator job, so slow music shows up in the build log.
class JobTimer final {
public:
    explicit JobTimer(const char* job) : job_(job) {}

    void report(const std::string& what) const
    {
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_).count();
        const double cpu = double(std::clock() - cpuStart_) / CLOCKS_PER_SEC;
        std::printf("assetgen: %s: %s in %.2f s (cpu %.2f s)\n", job_, what.c_str(), wall, cpu);
    }

private:
    const char* job_;
    std::chrono::steady_clock::time_point wallStart_ = std::chrono::steady_clock::now();
    std::clock_t cpuStart_ = std::clock();
};

} // namespace assetgen::audio
