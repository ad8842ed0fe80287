#pragma once

#include <filesystem>
#include <system_error>

// Puts the finished file `staged` in place of `file` in one step, after the staged bytes
// have reached the disk, so a crash or power cut leaves either the old file or the new one.
[[nodiscard]] bool replaceFileDurably(const std::filesystem::path& staged, const std::filesystem::path& file,
                                      std::error_code& error);
