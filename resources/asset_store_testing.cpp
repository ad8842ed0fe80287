#include "resources/asset_store_testing.h"

#include "resources/asset_tables.h"
#include "resources/assets.h"

void resetAssetStoreForTests()
{
    pendingImages.clear();
    textureTable.clear();
    soundBufferTable.clear();
    frameTable.clear();
    assetsLoaded.store(0, std::memory_order_release);
    assetsTotal.store(1, std::memory_order_release);
}
