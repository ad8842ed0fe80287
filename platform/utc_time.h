#pragma once

#include <ctime>

// The calendar time of `when` in UTC, safe to call from several threads at once.
[[nodiscard]] std::tm utcTime(std::time_t when);
