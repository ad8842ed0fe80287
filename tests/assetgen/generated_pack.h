#pragma once

// The generated pack as the game's loader sees it, plus small readers for its files.

#include "resources/asset_manifest.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Rect.hpp>

#include <picojson.h>

#include <filesystem>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace packtest {

inline const std::vector<std::string> kImages(std::begin(imageFiles), std::end(imageFiles));
inline const std::vector<std::string> kSheets(std::begin(spriteSheetFiles), std::end(spriteSheetFiles));
inline const std::vector<std::string> kSounds = [] {
    std::vector<std::string> sounds(std::begin(soundFiles), std::end(soundFiles));
    sounds.insert(sounds.end(), std::begin(cueSoundFiles), std::end(cueSoundFiles));
    return sounds;
}();

// The build's generated asset folder.
inline std::filesystem::path packDir() { return std::filesystem::path(LUMIVOR_BUILD_DIR) / "assets"; }

// Parses a JSON file; on failure returns a null value and sets `error`.
picojson::value readJson(const std::filesystem::path& path, std::string& error);

// Frame rectangles of a parsed description (only well-formed entries).
std::map<std::string, sf::IntRect> framesOf(const picojson::value& description);

// Loads a PNG; an empty image on failure.
sf::Image readImage(const std::filesystem::path& path);

// Mean Rec. 601 luma of the opaque-weighted pixels in `area` (0..255).
double meanLuma(const sf::Image& image, const sf::IntRect& area);

// Number of pixels in `area` with alpha above `threshold`.
int opaquePixels(const sf::Image& image, const sf::IntRect& area, int threshold = 8);

} // namespace packtest
