/*
 * Empties the store, then resets the stop flag, texture limit and counters that releaseAssets
 * leaves alone.
 */
#include "resources/asset_store_testing.h"

#include "resources/assets.h"

void resetAssetStoreForTests()
{
    releaseAssets();
    clearLoaderStop();
    setLargestTextureSide(0);
    assetsLoaded.store(0, std::memory_order_release);
    assetsTotal.store(1, std::memory_order_release);
}
