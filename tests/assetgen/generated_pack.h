#pragma once

// The generated pack as the game's loader sees it, plus small readers for its files.

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Rect.hpp>

#include <picojson.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace packtest {

inline const std::vector<std::string> kImages = {
    "lumivor-bg.png",      "start-over.png",   "start.png",      "team-splash.png",
    "gaia_planet.png",     "mushroom_planet.png", "lava_planet.png", "metal_planet.png",
    "tree_planet.png",     "space-background.png", "cat_planet.png", "credits.png",
};
inline const std::vector<std::string> kSheets = {
    "gaia_planet.json", "mushroom_planet.json", "lava_planet.json",
    "metal_planet.json", "tree_planet.json", "cat_planet.json",
};
inline const std::vector<std::string> kSounds = {
    "tamsiel.wav",
    "test.wav",
    "01-mushroom.wav",
    "02-planetorb-soulretract.wav",
    "03-orbabsorb.wav",
    "04-eyeball-flying.wav",
    "05-gargoyle-turn.wav",
    "06-gargoyle-lava.wav",
    "07-machine-button.wav",
    "08-machine-hatch.wav",
    "09-machine-ambient-LOOP.wav",
    "10-bunny-disappear.wav",
    "11-powerup.wav",
    "12-powerdown.wav",
};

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
