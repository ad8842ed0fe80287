#pragma once

// What the system says about this process.

#include <optional>
#include <string>

// An environment variable as UTF-8, or nothing when it is not set.
[[nodiscard]] std::optional<std::string> environmentValue(const char* name);
// This process's id, to keep two running copies' temporary files apart.
[[nodiscard]] unsigned long processId();
// Whether a process with this id is running now (one we may not signal still counts).
[[nodiscard]] bool processAlive(unsigned long id);
