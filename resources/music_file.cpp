#include "resources/music_file.h"

#include <iostream>

bool openMusicFile(sf::Music& music, AssetFile& file, const char* name)
{
    if (!file.open(assetPath(name))) {
        std::cerr << "Can't open music: " << name << " (" << file.failure() << ")\n";
        return false;
    }
    if (!music.openFromStream(file)) {
        std::cerr << "Can't open music: " << name << " (cannot be decoded)\n";
        return false;
    }
    return true;
}
