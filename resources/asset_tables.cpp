/*
 * Holds the storage that the loader, finishTextures and the lookups share, and empties it on
 * request.
 */
#include "resources/asset_tables.h"
#include "resources/assets.h"

TextureTable& textureTable = *new TextureTable;
TextureTable& sharpTextureTable = *new TextureTable;
SoundBufferTable& soundBufferTable = *new SoundBufferTable;
FrameTable& frameTable = *new FrameTable;

std::vector<PendingImage> pendingImages;
std::vector<PendingImage> pendingSharpImages;

// Pointers handed out by the lookups dangle after this.
void releaseAssets()
{
    pendingImages.clear();
    pendingSharpImages.clear();
    textureTable.clear();
    sharpTextureTable.clear();
    soundBufferTable.clear();
    frameTable.clear();
}
