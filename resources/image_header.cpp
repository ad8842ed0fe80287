/*
 * Lets stb_image pull a picture's header through an AssetFile by way of three callbacks, then
 * turns the result into a size or nothing.
 */
#include "resources/image_header.h"

#include <stb_image.h>

namespace {

// stb reads the header through the same file, so only a picture's size is known before decoding it.
int readForInfo(void* file, char* data, int size)
{
    return static_cast<int>(static_cast<AssetFile*>(file)->read(data, size));
}

void skipForInfo(void* file, int count)
{
    auto* assetFile = static_cast<AssetFile*>(file);
    // stb passes a negative count to step back over bytes it has read, so the move is relative to
    // the current position.
    assetFile->seek(assetFile->tell() + count);
}

int endForInfo(void* file)
{
    auto* assetFile = static_cast<AssetFile*>(file);
    return assetFile->tell() >= assetFile->getSize() ? 1 : 0;
}

} // namespace

std::optional<sf::Vector2u> imageHeaderSize(AssetFile& file)
{
    const stbi_io_callbacks callbacks{&readForInfo, &skipForInfo, &endForInfo};
    int width = 0;
    int height = 0;
    int channels = 0;
    const bool known = stbi_info_from_callbacks(&callbacks, &file, &width, &height, &channels) != 0;
    // Rewinding comes before the check, so a header stb does not know also leaves the file at its
    // start.
    file.seek(0);
    if (!known || width < 0 || height < 0)
        return std::nullopt;
    return sf::Vector2u(static_cast<unsigned>(width), static_cast<unsigned>(height));
}
