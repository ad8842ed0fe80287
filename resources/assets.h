#pragma once

// The asset store as the rest of the game sees it: the loader, its progress
// counters and the lookups by bare file name. Lookups run on the main thread,
// only after the loader has finished and finishTextures has run.

#include <SFML/Graphics/Rect.hpp>

#include <atomic>
#include <cstdint>

namespace sf {
class Texture;
class SoundBuffer;
} // namespace sf

// Manifest entries processed so far (loaded or not); written by the loader thread.
extern std::atomic<std::int32_t> assetsLoaded;
// Manifest size; 1 until the loader starts, so a complete count is never seen early.
extern std::atomic<std::int32_t> assetsTotal;

// Body of the loader thread: decodes every manifest file under "assets/".
void loadAssets();
// Main thread, once the count is complete: turns the decoded images into textures.
void finishTextures();

// At exit, once nothing draws or plays any more: frees every texture, buffer and frame
// map while the graphics and audio libraries are still up (after this, lookups miss).
void releaseAssets();

// Lookups; a miss writes its message to standard error and returns null / an empty rectangle.
[[nodiscard]] sf::Texture* getTexture(const char* fileName);
[[nodiscard]] sf::SoundBuffer* getSoundBuffer(const char* fileName);
[[nodiscard]] sf::IntRect getFrame(const char* sheetFileName, const char* frameName);
