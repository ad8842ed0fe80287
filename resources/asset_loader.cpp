#include "resources/asset_file.h"
#include "resources/asset_limits.h"
#include "resources/asset_manifest.h"
#include "resources/asset_tables.h"
#include "resources/image_header.h"
#include "resources/message_text.h"
#include "resources/assets.h"
#include "resources/library_messages.h"
#include "resources/sound_decoder.h"

#include <picojson.h>

#include <SFML/Audio/InputSoundFile.hpp>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

std::atomic<std::int32_t> assetsLoaded{0};
std::atomic<std::int32_t> assetsTotal{1};

namespace {

std::atomic<bool> stopRequested{false};
std::atomic<unsigned> largestTextureSide{0};

[[nodiscard]] bool stopping()
{
    return stopRequested.load(std::memory_order_relaxed);
}

// Opens a pack file for the loader: reads end early once a stop is requested.
bool openForLoader(AssetFile& file, const char* name)
{
    file.stopWhen(&stopRequested);
    return file.open(assetPath(name));
}

// The reason a file was refused, as it follows the file's name in a message.
std::string because(const std::string& why)
{
    return " (" + why + ")\n";
}

std::string mebibytes(std::int64_t bytes)
{
    return std::to_string(bytes >> 20) + " MiB";
}

unsigned imageSideLimit()
{
    const unsigned gpu = largestTextureSide.load(std::memory_order_relaxed);
    return gpu == 0 ? maxImageSide : std::min(maxImageSide, gpu);
}

// Empty when the image may be decoded, otherwise why not.
std::string imageRefusal(AssetFile& file)
{
    if (file.getSize() > maxImageBytes)
        return "larger than " + mebibytes(maxImageBytes);
    const std::optional<sf::Vector2u> size = imageHeaderSize(file);
    // An unknown header is left to the decoder, which refuses it in its own words.
    const unsigned limit = imageSideLimit();
    if (size && (size->x > limit || size->y > limit))
        return std::to_string(size->x) + "x" + std::to_string(size->y) + " pixels, over the limit of "
            + std::to_string(limit) + " a side";
    return {};
}

// Decodes the picture file `name` into `image`. False when it did not: `why` says why, or is
// empty when a stop was asked for during the decode (nothing is said then).
bool readPicture(const char* name, sf::Image& image, std::string& why)
{
    AssetFile file;
    if (!openForLoader(file, name)) {
        why = file.failure();
        return false;
    }
    if (why = imageRefusal(file); !why.empty())
        return false;
    const LibraryMessages messages;
    if (image.loadFromStream(file) && !stopping())
        return true;
    why = stopping() ? std::string() : messages.explain("cannot be decoded");
    return false;
}

void loadImage(const char* name)
{
    auto image = std::make_unique<sf::Image>();
    if (std::string why; !readPicture(name, *image, why)) {
        image = std::make_unique<sf::Image>();
        if (!why.empty())
            std::cerr << "Unable to load file: " << name << because(why);
    }
    pendingImages.push_back({name, std::move(image)});
}

// The plain picture `name` as decoded just before; null when it did not load.
const sf::Image* decodedPicture(const std::string& name)
{
    for (const PendingImage& pending : pendingImages)
        if (pending.name == name && pending.image && pending.image->getSize().x > 0)
            return pending.image.get();
    return nullptr;
}

// Whether the pack has a sharp set at all: a pack made without it is a plain pack, not a damaged
// one. A folder that is there but cannot be opened is said once, instead of once per picture.
bool packHasSharpFolder()
{
    AssetFile folder;
    const std::string path = assetPath(sharpFolder);
    if (folder.open(path.substr(0, path.size() - 1)) || folder.failure() == "is a directory")
        return !folder.isOpen();
    if (folder.failure() != "No such file or directory" && folder.failure() != "Not a directory")
        std::cerr << "Unable to load folder: " << sharpFolder << " (" << folder.failure()
                  << "); the 1x pictures stand in\n";
    return false;
}

// Set once per load, before the pictures: the sharp folder is looked for once.
bool sharpFolderPresent = false;

// Empty when the sharp copy fits its plain picture, otherwise why not.
std::string sharpMisfit(const sf::Image& sharp, const sf::Image& plain)
{
    const sf::Vector2u want(plain.getSize().x * sharpScale, plain.getSize().y * sharpScale);
    if (sharp.getSize() == want)
        return {};
    return std::to_string(sharp.getSize().x) + "x" + std::to_string(sharp.getSize().y) + " pixels, not "
        + std::to_string(want.x) + "x" + std::to_string(want.y);
}

// The sharp copy of a picture that loaded; a missing or refused one leaves the plain picture in its place.
void loadSharpImage(const char* name)
{
    const sf::Image* plain = decodedPicture(name);
    if (!sharpFolderPresent || plain == nullptr || stopping())
        return;
    const std::string sharpName = std::string(sharpFolder) + name;
    const auto refused = [&sharpName](const std::string& why) {
        std::cerr << "Unable to load file: " << sharpName << " (" << why << "); the 1x picture stands in\n";
    };
    auto image = std::make_unique<sf::Image>();
    if (std::string why; !readPicture(sharpName.c_str(), *image, why)) {
        if (!why.empty())
            refused(why);
        return;
    }
    if (const std::string misfit = sharpMisfit(*image, *plain); !misfit.empty())
        return refused(misfit);
    pendingSharpImages.push_back({name, std::move(image)});
}

// A picture and then its sharp copy, each guarded on its own.
void loadPicture(const char* name)
{
    loadImage(name);
    try {
        loadSharpImage(name);
    } catch (...) {
        // Out of memory for the copy: the plain picture stands in, as for any refused copy.
    }
}

// The picture a sheet's frames lie in: the image of the same stem, decoded just before.
sf::Vector2u atlasSizeOf(const std::string& sheetName)
{
    const std::string imageName = sheetName.substr(0, sheetName.rfind('.')) + ".png";
    for (const PendingImage& pending : pendingImages)
        if (pending.name == imageName && pending.image)
            return pending.image->getSize();
    return {0, 0};
}

// Empty when the whole description was read into `text`, otherwise why not.
std::string readDescription(AssetFile& file, std::string& text)
{
    const sf::Int64 size = file.getSize();
    if (size > maxSheetBytes)
        return "larger than " + mebibytes(maxSheetBytes);
    text.resize(static_cast<std::size_t>(size));
    const sf::Int64 got = file.read(text.data(), size);
    if (stopping())
        return "stopped";
    text.resize(static_cast<std::size_t>(std::max<sf::Int64>(got, 0)));
    return {};
}

void loadSpriteSheet(const char* name)
{
    FrameMap frames;
    AssetFile file;
    std::string text;
    std::string refusal;
    if (!openForLoader(file, name)) {
        std::cerr << "Can't load json files: " << name << because(file.failure());
    } else if (refusal = readDescription(file, text); !refusal.empty()) {
        if (!stopping())
            std::cerr << "Can't load json files: " << name << because(refusal);
    } else {
        picojson::value description;
        std::string error;
        MessageBudget lines(std::cerr, maxMessagesPerFile);
        const auto skipped = [name, &lines](const std::string& frame, const std::string& why) {
            lines.say(std::string(name) + ": frame \"" + excerpt(frame) + "\" skipped: " + why);
        };
        if (!parseDescription(text, description, error)) {
            std::cerr << name << ": " << error << "\n";
        } else {
            collectFrames(description, frames, skipped);
            // A sheet whose picture did not load shows nothing anyway: one message for that is enough.
            const sf::Vector2u atlas = atlasSizeOf(name);
            if (atlas.x > 0 && atlas.y > 0)
                keepFramesInside(frames, atlas, skipped);
            lines.sayHeldBack(std::string(name) + ": ", "frames skipped");
        }
    }
    frameTable[name] = std::move(frames);
}

// Decodes in slices, so a header that claims more samples than the file holds costs
// only what is really there (a whole-file load would reserve the claimed size up front),
// and a stop request is seen between slices.
bool decodeSound(sf::InputSoundFile& file, sf::SoundBuffer& buffer)
{
    const sf::Uint64 claimed = file.getSampleCount();
    constexpr sf::Uint64 slice = 1 << 16;
    std::vector<sf::Int16> samples;
    while (samples.size() < claimed) {
        if (stopping())
            return false;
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
    AssetFile file;
    sf::InputSoundFile decoder;
    SoundFormat format;
    std::string refusal;
    if (!openForLoader(file, name)) {
        std::cerr << "Can't load sound: " << name << because(file.failure());
    } else if (refusal = openSoundDecoder(decoder, file, maxSoundSeconds, format); !refusal.empty()) {
        if (!stopping())
            std::cerr << "Can't load sound: " << name << because(refusal);
    } else {
        const LibraryMessages messages;
        if (!decodeSound(decoder, *buffer)) {
            buffer = std::make_unique<sf::SoundBuffer>();
            if (!stopping())
                std::cerr << "Can't load sound: " << name << because(messages.explain("cannot be decoded"));
        }
    }
    soundBufferTable[name] = std::move(buffer);
}

// What is left when loading an entry threw (out of memory): the usual failure text,
// and an empty entry if one can still be made.
void imageFailed(const char* name)
{
    std::cerr << "Unable to load file: " << name << "\n";
    pendingImages.push_back({name, std::make_unique<sf::Image>()});
}

void spriteSheetFailed(const char* name)
{
    std::cerr << "Can't load json files: " << name << "\n";
    frameTable[name] = FrameMap();
}

void soundFailed(const char* name)
{
    std::cerr << "Can't load sound: " << name << "\n";
    soundBufferTable[name] = std::make_unique<sf::SoundBuffer>();
}

// Whatever a file holds, an entry is left in its table.
void loadGuarded(const char* name, void (*load)(const char*), void (*failed)(const char*))
{
    try {
        load(name);
    } catch (...) {
        try {
            failed(name);
        } catch (...) {
        }
    }
}

// One section of the manifest; false once a stop was requested (the rest is left unread).
// Counted entries always move the count on, so the main loop always leaves loading.
template <std::size_t count>
bool loadSection(const char* const (&names)[count], void (*load)(const char*), void (*failed)(const char*),
                 bool counted = true)
{
    for (const char* name : names) {
        if (stopping())
            return false;
        loadGuarded(name, load, failed);
        if (counted)
            assetsLoaded.fetch_add(1, std::memory_order_release);
    }
    return true;
}

} // namespace

void requestLoaderStop()
{
    stopRequested.store(true, std::memory_order_relaxed);
}

bool loaderStopRequested()
{
    return stopping();
}

void clearLoaderStop()
{
    stopRequested.store(false, std::memory_order_relaxed);
}

void setLargestTextureSide(unsigned side)
{
    largestTextureSide.store(side, std::memory_order_relaxed);
}

void loadAssets()
{
    assetsLoaded.store(0, std::memory_order_release);
    assetsTotal.store(manifestSize, std::memory_order_release);

    std::cout << "loading images\n" << std::flush;
    sharpFolderPresent = packHasSharpFolder();
    if (!loadSection(imageFiles, loadPicture, imageFailed))
        return;

    std::cout << "loading spritedata\n" << std::flush;
    if (!loadSection(spriteSheetFiles, loadSpriteSheet, spriteSheetFailed))
        return;

    std::cout << "loading sounds\n" << std::flush;
    // Loaded before the counted sounds, so the last count published them to the main thread.
    if (!loadSection(cueSoundFiles, loadSound, soundFailed, false))
        return;
    loadSection(soundFiles, loadSound, soundFailed);
}

namespace {

// Makes `texture` from `image`; false when the GPU refused it, SFML's reason then in `why`.
// An image that did not load was reported already and only keeps its empty texture.
bool makeTexture(sf::Texture& texture, const sf::Image& image, std::string& why)
{
    if (image.getSize().x == 0 || image.getSize().y == 0)
        return false;
    const LibraryMessages messages;
    if (texture.loadFromImage(image, sf::IntRect()))
        return true;
    why = messages.firstLine();
    return false;
}

std::string sayingWhy(const std::string& why)
{
    return why.empty() ? std::string() : " (" + why + ")";
}

} // namespace

void finishTextures()
{
    for (PendingImage& pending : pendingImages) {
        auto texture = std::make_unique<sf::Texture>();
        if (std::string why; !pending.image || !makeTexture(*texture, *pending.image, why))
            std::cerr << "Unable to creature texture from loaded image: " << pending.name << sayingWhy(why) << "\n";
        textureTable[pending.name] = std::move(texture);
        pending.image.reset();
    }
    pendingImages.clear();
    for (PendingImage& pending : pendingSharpImages) {
        auto texture = std::make_unique<sf::Texture>();
        // A copy the GPU will not take leaves the plain picture in its place.
        if (std::string why; pending.image && makeTexture(*texture, *pending.image, why)) {
            texture->setSmooth(true);
            texture->generateMipmap();
            sharpTextureTable[pending.name] = std::move(texture);
        } else {
            std::cerr << "Unable to creature texture from loaded image: " << sharpFolder << pending.name
                      << sayingWhy(why) << "; the 1x picture stands in\n";
        }
        pending.image.reset();
    }
    pendingSharpImages.clear();
}
