#pragma once

// The largest settings file read: ours is under a hundred bytes, and one far larger is not
// ours (or is damaged), so it is never read whole, however large (or sparse) it claims to be.

#include <cstdint>

inline constexpr std::int64_t maxSettingsBytes = std::int64_t{64} << 10;
