#pragma once

#include <cstddef>
#include <functional>

namespace assetgen {

// How many threads the generator may use; 1 runs everything one after another. Every output
// is the same either way: work is split only where the pieces do not share state.
void setThreadCount(unsigned count);
[[nodiscard]] unsigned threadCount();

// Calls body(0) .. body(count - 1), spread over the generator's threads, and returns when all
// are done. The first exception (by index) is rethrown after every call has finished.
void parallelFor(std::size_t count, const std::function<void(std::size_t)>& body);

} // namespace assetgen
