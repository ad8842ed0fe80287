#include "resources/asset_tables.h"
#include "resources/assets.h"

TextureTable& textureTable = *new TextureTable;
SoundBufferTable& soundBufferTable = *new SoundBufferTable;
FrameTable& frameTable = *new FrameTable;

std::vector<PendingImage> pendingImages;

void releaseAssets()
{
    pendingImages.clear();
    textureTable.clear();
    soundBufferTable.clear();
    frameTable.clear();
}
