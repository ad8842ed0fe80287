#pragma once

// The asset store's tables, keyed by bare file name. Written by the loader thread
// (frames, sound buffers, pending images) and finishTextures (textures); read on the
// main thread only after the loader's count is complete.

#include "resources/sprite_frames.h"

#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// A decoded image waiting for the main thread to turn it into a texture.
struct PendingImage {
    std::string name;
    std::unique_ptr<sf::Image> image;
};

// std::less<> lets lookups by const char* find entries without building a string.
using TextureTable = std::map<std::string, std::unique_ptr<sf::Texture>, std::less<>>;
using SoundBufferTable = std::map<std::string, std::unique_ptr<sf::SoundBuffer>, std::less<>>;
using FrameTable = std::map<std::string, FrameMap, std::less<>>;

// The tables themselves are never destroyed, so a lookup after their contents are freed is a
// miss, not a crash; their contents are freed once, by releaseAssets (the shell does it at its end).
extern TextureTable& textureTable;
// The sharp copies that loaded and fit their plain picture; a name without one is absent.
extern TextureTable& sharpTextureTable;
extern SoundBufferTable& soundBufferTable;
extern FrameTable& frameTable;

extern std::vector<PendingImage> pendingImages;
extern std::vector<PendingImage> pendingSharpImages;
