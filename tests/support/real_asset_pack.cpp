#include "support/real_asset_pack.h"

#include "resources/assets.h"

#include <SFML/Window/Context.hpp>

#include <filesystem>

void useRealAssetPack()
{
    static bool loaded = false;
    if (loaded)
        return;
    // Textures need a current GL context for the rest of the process.
    static sf::Context context;
    std::filesystem::current_path(LUMIVOR_BUILD_DIR);
    loadAssets();
    finishTextures();
    loaded = true;
}
