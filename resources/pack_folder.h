#pragma once

// Where the asset pack is: decided once at start-up, before the loader starts, and read
// by assetPath for every file name.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The places that may hold the pack, in the order they are tried.
struct PackPlaces {
    // assets/ here is tried first; a pack found there keeps the relative name "assets/".
    std::filesystem::path workingDirectory;
    // $LUMIVOR_DATA_DIR; its assets/ subfolder is tried second.
    std::optional<std::string> dataDirectory;
    // The running program's folder: assets/ beside it (a build folder), then the
    // installed data folder (../share/games/lumivor/assets). Empty when unknown.
    std::filesystem::path programDirectory;
};

struct PackSearch {
    // Ends with the system's separator. "assets/" when no place held the pack, as if it were simply missing.
    std::string folder;
    bool found = false;
    // Every place looked at, in order, as the player should read it.
    std::vector<std::string> searched;
};

// A folder holds the pack when the manifest's first file is a regular file in it.
[[nodiscard]] PackSearch searchPackFolder(const PackPlaces& places);
// The one stderr line for a pack found nowhere, naming every place searched.
[[nodiscard]] std::string packNotFoundLine(const PackSearch& search);
// This process's places: the working directory, the environment and the program's folder.
[[nodiscard]] PackPlaces currentPackPlaces();

// Searches this process's places, reports a pack found nowhere on stderr and remembers
// the answer. Called once, before the loader starts.
void choosePackFolder();
// The folder every pack file name is joined to ("assets/" until choosePackFolder runs).
[[nodiscard]] const std::string& packFolder();
// Points the game at a folder (ending with '/'); for start-up and tests only.
void usePackFolder(std::string folder);
