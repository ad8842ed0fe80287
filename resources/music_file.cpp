/*
 * Opens a tune in two steps, the file and then the decoder reading from it, and gives up at the
 * first one that fails.
 */
#include "resources/music_file.h"

#include "resources/sound_decoder.h"
#include "resources/sound_limits.h"

#include <iostream>

bool openMusicFile(sf::Music& music, AssetFile& file, const char* name)
{
    if (!file.open(assetPath(name))) {
        std::cerr << "Can't open music: " << name << " (" << file.failure() << ")\n";
        return false;
    }
    // An empty refusal means the music is open.
    if (const std::string refusal = openMusicDecoder(music, file, maxMusicSeconds); !refusal.empty()) {
        std::cerr << "Can't open music: " << name << " (" << refusal << ")\n";
        return false;
    }
    return true;
}
