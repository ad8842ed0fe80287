#pragma once

#include "common/pack_names.h"

// The fixed list of files the loader reads from "assets/", in loading order.
// The bare names are the keys of the asset tables.

inline constexpr const char* imageFiles[] = {
    "lumivor-bg.png",
    "start-over.png",
    "start.png",
    "team-splash.png",
    "gaia_planet.png",
    "mushroom_planet.png",
    "lava_planet.png",
    "metal_planet.png",
    "tree_planet.png",
    "space-background.png",
    "cat_planet.png",
    "credits.png",
};

inline constexpr const char* spriteSheetFiles[] = {
    "gaia_planet.json",
    "mushroom_planet.json",
    "lava_planet.json",
    "metal_planet.json",
    "tree_planet.json",
    "cat_planet.json",
};

// The sounds and the cue sounds, named in common/pack_names.h, which the generator writes from.
inline constexpr const auto& soundFiles = pack::sounds;
inline constexpr const auto& cueSoundFiles = pack::cueSounds;

inline constexpr int imageFileCount = static_cast<int>(sizeof(imageFiles) / sizeof(imageFiles[0]));
inline constexpr int spriteSheetFileCount = static_cast<int>(sizeof(spriteSheetFiles) / sizeof(spriteSheetFiles[0]));
inline constexpr int soundFileCount = static_cast<int>(sizeof(soundFiles) / sizeof(soundFiles[0]));
inline constexpr int manifestSize = imageFileCount + spriteSheetFileCount + soundFileCount;

// The folder inside the pack that holds the sharp copy of every picture, under the same names.
inline constexpr const char* sharpFolder = "2x/";

// Where every asset is opened from, relative to the working directory.
inline constexpr const char* assetFolder = "assets/";
