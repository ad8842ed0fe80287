#include "resources/asset_tables.h"

TextureTable& textureTable = *new TextureTable;
SoundBufferTable& soundBufferTable = *new SoundBufferTable;
FrameTable& frameTable = *new FrameTable;

std::vector<PendingImage> pendingImages;
