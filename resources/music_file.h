#pragma once

// Streamed music from the pack, opened through AssetFile so that a directory, FIFO or
// device in place of a tune never reaches the decoder (or blocks the thread opening it).

#include "resources/asset_file.h"

#include <SFML/Audio/Music.hpp>

// Opens assets/<name> into `file` and streams `music` from it; `file` must outlive `music`.
// A refusal is reported on standard error with the file's name and the reason.
bool openMusicFile(sf::Music& music, AssetFile& file, const char* name);
