#pragma once

// The asset store as the rest of the game sees it: the loader, its progress
// counters and the lookups by bare file name. Lookups run on the main thread,
// only after the loader has finished and finishTextures has run.

#include "resources/pack_sprite.h"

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

// Body of the loader thread: decodes every manifest file under "assets/", and the sharp copy
// of each picture under "assets/2x/". Only regular files are read; anything else, or a file
// over a limit, is reported like a missing file. A pack without the 2x folder is a plain pack;
// in one that has it, a sharp copy missing, refused or not exactly sharpScale times its plain
// picture is reported in one line naming it, and the plain picture is drawn in its place.
void loadAssets();
// Asks a running loadAssets to stop soon: it checks between files and inside long reads
// and decodes, and returns without counting the rest. Safe from any thread.
void requestLoaderStop();
// Whether a stop was requested: a loader checks it between files and inside long work.
[[nodiscard]] bool loaderStopRequested();
// Withdraws a stop request, before the loader is launched again.
void clearLoaderStop();
// The GPU's largest texture side (0: unknown); images larger than it are refused while loading.
void setLargestTextureSide(unsigned side);
// Main thread, once the count is complete: turns the decoded images into textures (the
// sharp ones smooth and mipmapped, as they are mostly drawn smaller than their pixels).
void finishTextures();

// At exit, once nothing draws or plays any more: frees every texture, buffer and frame
// map while the graphics and audio libraries are still up (after this, lookups miss).
void releaseAssets();

// Lookups; a miss writes its message to standard error and returns null / an empty rectangle.
[[nodiscard]] sf::Texture* getTexture(const char* fileName);
[[nodiscard]] sf::SoundBuffer* getSoundBuffer(const char* fileName);
[[nodiscard]] sf::IntRect getFrame(const char* sheetFileName, const char* frameName);

// The sharp copy of a pack picture (null, silently, when the pack has none that fits), and
// both copies together; a miss of the plain one is reported as getTexture reports it.
[[nodiscard]] const sf::Texture* getSharpTexture(const char* fileName);
[[nodiscard]] PackPicture getPicture(const char* fileName);

// How many pixels back each picture pixel in the pictures sprites draw: 1, or sharpScale for
// the sharp set. The shell sets it from the size the window shows the picture at.
inline constexpr int sharpScale = 2;
void setPictureScale(int scale);
[[nodiscard]] int pictureScale();
