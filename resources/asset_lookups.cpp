/*
 * Finds loaded assets by name in the tables that the loader and finishTextures fill. The tables
 * keep ownership, so a returned pointer lasts only as long as its entry. A missing texture, sound
 * or frame is reported on the error stream, while a missing sharp copy is silent because the plain
 * picture can stand in.
 */
#include "resources/asset_tables.h"
#include "resources/assets.h"

#include <iostream>
#include <string_view>

namespace {

int shownScale = 1;

// A null name is looked up (and reported) as the empty name.
std::string_view nameOf(const char* name)
{
    // Building a string_view from a null pointer is undefined, hence the test.
    return name ? std::string_view(name) : std::string_view();
}

} // namespace

sf::Texture* getTexture(const char* fileName)
{
    const std::string_view name = nameOf(fileName);
    const auto entry = textureTable.find(name);
    if (entry == textureTable.end()) {
        std::cerr << "Texture " << name << " has not been pre-loaded!\n";
        return nullptr;
    }
    // Not null is no proof of a loaded picture: finishTextures stores an empty texture for one
    // that failed.
    return entry->second.get();
}

sf::SoundBuffer* getSoundBuffer(const char* fileName)
{
    const std::string_view name = nameOf(fileName);
    const auto entry = soundBufferTable.find(name);
    if (entry == soundBufferTable.end()) {
        std::cerr << "Soundbuffer " << name << " has not been pre-loaded!\n";
        return nullptr;
    }
    return entry->second.get();
}

sf::IntRect getFrame(const char* sheetFileName, const char* frameName)
{
    const std::string_view sheet = nameOf(sheetFileName);
    const auto frames = frameTable.find(sheet);
    if (frames == frameTable.end()) {
        std::cerr << "json " << sheet << " has not been loaded!\n";
        // The empty rectangle is the only sign of a miss the caller gets.
        return {};
    }
    const std::string_view frame = nameOf(frameName);
    const auto rect = frames->second.find(frame);
    if (rect == frames->second.end()) {
        std::cerr << "json " << sheet << " does not contain: " << frame << "\n";
        return {};
    }
    return rect->second;
}

const sf::Texture* getSharpTexture(const char* fileName)
{
    const auto entry = sharpTextureTable.find(nameOf(fileName));
    return entry == sharpTextureTable.end() ? nullptr : entry->second.get();
}

PackPicture getPicture(const char* fileName)
{
    const sf::Texture* plain = getTexture(fileName);
    // The sharp copy is looked up only when the plain one exists, so it never comes alone.
    return {plain, plain != nullptr ? getSharpTexture(fileName) : nullptr};
}

void setPictureScale(int scale)
{
    // Any scale other than sharpScale counts as 1.
    shownScale = scale == sharpScale ? sharpScale : 1;
}

int pictureScale()
{
    return shownScale;
}
