#pragma once

#include <filesystem>

// The folder holding the running program, or empty when the system does not say.
[[nodiscard]] std::filesystem::path programFolder();
