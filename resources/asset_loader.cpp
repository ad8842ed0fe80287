#include "resources/asset_file.h"
#include "resources/asset_manifest.h"
#include "resources/asset_tables.h"
#include "resources/assets.h"

#include <picojson.h>

#include <SFML/Audio/InputSoundFile.hpp>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

std::atomic<std::int32_t> assetsLoaded{0};
std::atomic<std::int32_t> assetsTotal{1};

namespace {

void loadImage(const char* name)
{
    auto image = std::make_unique<sf::Image>();
    if (!image->loadFromFile(assetPath(name)))
        std::cerr << "Unable to load file: " << name;
    pendingImages.push_back({name, std::move(image)});
}

void loadSpriteSheet(const char* name)
{
    FrameMap frames;
    std::ifstream file(assetPath(name));
    if (!file.is_open()) {
        std::cerr << "Can't load json files\n";
    } else {
        picojson::value description;
        std::string error;
        if (!parseDescription(file, description, error))
            std::cerr << error << std::endl;
        else
            collectFrames(description, frames);
    }
    frameTable[name] = std::move(frames);
}

// Decodes in slices, so a header that claims more samples than the file holds costs
// only what is really there (a whole-file load would reserve the claimed size up front).
bool decodeSound(const std::string& path, sf::SoundBuffer& buffer)
{
    sf::InputSoundFile file;
    if (!file.openFromFile(path))
        return false;
    const sf::Uint64 claimed = file.getSampleCount();
    constexpr sf::Uint64 slice = 1 << 16;
    std::vector<sf::Int16> samples;
    while (samples.size() < claimed) {
        const std::size_t at = samples.size();
        const auto wanted = static_cast<std::size_t>(std::min(slice, claimed - at));
        samples.resize(at + wanted);
        const auto read = static_cast<std::size_t>(file.read(samples.data() + at, wanted));
        samples.resize(at + read);
        if (read < wanted)
            return false; // the file ends before its header says it does
    }
    return buffer.loadFromSamples(samples.data(), samples.size(), file.getChannelCount(), file.getSampleRate());
}

void loadSound(const char* name)
{
    auto buffer = std::make_unique<sf::SoundBuffer>();
    if (!decodeSound(assetPath(name), *buffer))
        std::cerr << "Can't load sound: " << name;
    soundBufferTable[name] = std::move(buffer);
}

// What is left when loading an entry threw (out of memory): the usual failure text,
// and an empty entry if one can still be made.
void imageFailed(const char* name)
{
    std::cerr << "Unable to load file: " << name;
    pendingImages.push_back({name, std::make_unique<sf::Image>()});
}

void spriteSheetFailed(const char* name)
{
    std::cerr << "Can't load json files\n";
    frameTable[name] = FrameMap();
}

void soundFailed(const char* name)
{
    std::cerr << "Can't load sound: " << name;
    soundBufferTable[name] = std::make_unique<sf::SoundBuffer>();
}

// Whatever a file holds, the entry is counted, so the main loop always leaves loading.
void loadAndCount(const char* name, void (*load)(const char*), void (*failed)(const char*))
{
    try {
        load(name);
    } catch (...) {
        try {
            failed(name);
        } catch (...) {
        }
    }
    assetsLoaded.fetch_add(1, std::memory_order_release);
}

} // namespace

void loadAssets()
{
    assetsLoaded.store(0, std::memory_order_release);
    assetsTotal.store(manifestSize, std::memory_order_release);

    std::cout << "loading images\n" << std::flush;
    for (const char* name : imageFiles)
        loadAndCount(name, loadImage, imageFailed);

    std::cout << "loading spritedata\n" << std::flush;
    for (const char* name : spriteSheetFiles)
        loadAndCount(name, loadSpriteSheet, spriteSheetFailed);

    std::cout << "loading sounds\n" << std::flush;
    for (const char* name : soundFiles)
        loadAndCount(name, loadSound, soundFailed);
}

void finishTextures()
{
    for (PendingImage& pending : pendingImages) {
        auto texture = std::make_unique<sf::Texture>();
        if (!pending.image || !texture->loadFromImage(*pending.image, sf::IntRect()))
            std::cerr << "Unable to creature texture from loaded image: " << pending.name << "\n";
        textureTable[pending.name] = std::move(texture);
        pending.image.reset();
    }
    pendingImages.clear();
}
