#pragma once

#include <filesystem>
#include <string>

// The player's own folder for Lumivor's settings: $XDG_CONFIG_HOME/lumivor (or
// ~/.config/lumivor) on Linux, %APPDATA%\Lumivor on Windows; empty when nothing says where.
// A relative XDG_CONFIG_HOME is passed over, as the XDG base directory rules ask. `note` gets
// one sentence for the player when a value was passed over or no folder was found, else stays empty.
[[nodiscard]] std::filesystem::path settingsFolder(std::string& note);
