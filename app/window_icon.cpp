#include "app/window_icon.h"

#include "resources/asset_file.h"

#include <SFML/Graphics/Image.hpp>

namespace {
// The same picture as the desktop menu's icon, drawn by the generator.
constexpr const char* iconFile = "lumivor-icon.png";
} // namespace

void setWindowIcon(sf::Window& window)
{
    // Opened first so a missing icon stays quiet: it is cosmetic, unlike the pack's other files.
    AssetFile file;
    if (!file.open(assetPath(iconFile)))
        return;
    sf::Image icon;
    if (!icon.loadFromStream(file) || icon.getSize().x == 0)
        return;
    window.setIcon(icon.getSize().x, icon.getSize().y, icon.getPixelsPtr());
}
