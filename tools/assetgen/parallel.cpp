/*
 * Runs an indexed loop on the calling thread and its helper threads, which all take the next index
 * from one shared counter until none are left. A failing index does not stop the others.
 */
#include "parallel.h"

#include "kit/pack_scale.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>
#include <vector>

namespace assetgen {

namespace {
std::atomic<unsigned> threads{1};
} // namespace

void setThreadCount(unsigned count)
{
    threads = std::max(1u, count);
}

unsigned threadCount()
{
    return threads;
}

void parallelFor(std::size_t count, const std::function<void(std::size_t)>& body)
{
    std::vector<std::exception_ptr> failures(count);
    std::atomic<std::size_t> next{0};
    // Helpers draw at the caller's pack scale.
    const int scale = packScale();
    const auto work = [&] {
        const PackScale same(scale);
        for (std::size_t i = next++; i < count; i = next++) {
            try {
                body(i);
            } catch (...) {
                // Each index has its own slot, so threads store failures without a lock.
                failures[i] = std::current_exception();
            }
        }
    };
    // The caller works too: 8 threads and 3 items need 2 helpers. With no items nothing is
    // subtracted, as 0 - 1 would wrap round.
    const std::size_t helpers = std::min<std::size_t>(threadCount(), count) - (count > 0 ? 1 : 0);
    std::vector<std::thread> pool;
    pool.reserve(helpers);
    for (std::size_t i = 0; i < helpers; ++i)
        pool.emplace_back(work);
    work();
    for (std::thread& thread : pool)
        thread.join();
    for (const std::exception_ptr& failure : failures)
        if (failure)
            std::rethrow_exception(failure);
}

} // namespace assetgen
