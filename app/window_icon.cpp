/*
 * Reads the window's icon picture and hands its pixels to the window, which keeps its default icon
 * when that fails. An opened file is held to a byte limit, then to a pixel limit taken from its
 * header, and is decoded last, so a picture refused by either limit costs no decoding.
 */
#include "app/window_icon.h"

#include "resources/asset_file.h"
#include "resources/asset_limits.h"
#include "resources/image_header.h"
#include "resources/library_messages.h"

#include <iostream>

namespace {
// The same picture as the desktop menu's icon, drawn by the generator.
constexpr const char* iconFile = "lumivor-icon.png";
} // namespace

std::optional<sf::Image> readWindowIcon(const std::string& path, std::ostream& warnings)
{
    AssetFile file;
    // A file that does not open is given up without a warning, unlike one that is refused or fails
    // to decode.
    if (!file.open(path))
        return std::nullopt;
    const std::optional<sf::Vector2u> size = imageHeaderSize(file);
    std::string refusal;
    if (file.getSize() > maxImageBytes)
        refusal = "larger than " + std::to_string(maxImageBytes >> 20) + " MiB";
    // A header stb does not know is left to the decoder, which shares stb's formats and refuses it.
    else if (size && (size->x > maxIconSide || size->y > maxIconSide))
        refusal = std::to_string(size->x) + "x" + std::to_string(size->y) + " pixels, over the limit of "
            + std::to_string(maxIconSide) + " a side";
    if (!refusal.empty()) {
        warnings << "Unable to load file: " << iconFile << " (" << refusal << "); the window keeps the default icon\n";
        return std::nullopt;
    }
    sf::Image icon;
    // Must exist before the load, since it gathers what SFML says while decoding for the warning
    // to explain.
    const LibraryMessages messages;
    if (!icon.loadFromStream(file) || icon.getSize().x == 0) {
        warnings << "Unable to load file: " << iconFile << " (" << messages.explain("cannot be decoded")
                 << "); the window keeps the default icon\n";
        return std::nullopt;
    }
    return icon;
}

void setWindowIcon(sf::Window& window)
{
    const std::optional<sf::Image> icon = readWindowIcon(assetPath(iconFile), std::cerr);
    if (icon)
        window.setIcon(icon->getSize().x, icon->getSize().y, icon->getPixelsPtr());
}
