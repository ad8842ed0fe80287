#pragma once

#include <filesystem>

// The player's own folder for Lumivor's settings: $XDG_CONFIG_HOME/lumivor (or
// ~/.config/lumivor) on Linux, %APPDATA%\Lumivor on Windows; empty when nothing says where.
[[nodiscard]] std::filesystem::path settingsFolder();
