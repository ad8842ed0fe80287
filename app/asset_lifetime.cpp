/*
 * Frees the asset tables at most once, and only when owned.
 */
#include "app/asset_lifetime.h"

#include "resources/assets.h"

void AssetLifetime::release()
{
    if (!owned_)
        return;
    owned_ = false;
    releaseAssets();
}
