/*
 * Builds a temporary folder, makes it the working directory and fills its assets subfolder with
 * whatever a test asks for. Construction and destruction both reset the asset store, so entries
 * loaded by one test do not reach the next. The working directory is shared by the whole process,
 * so threads a test starts see the same folder.
 */
#include "asset_fixture.h"

#include "resources/asset_store_testing.h"
#include "support/sound_bytes.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Window/Context.hpp>

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <sys/stat.h>

AssetFixtureDir::AssetFixtureDir() : previous_(std::filesystem::current_path())
{
    std::string pattern = (std::filesystem::temp_directory_path() / "lumivor-assets-XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, so it needs a writable buffer, and pattern
    // then holds the finished path.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    root_ = pattern;
    std::filesystem::current_path(root_);
    resetAssetStoreForTests();
}

AssetFixtureDir::~AssetFixtureDir()
{
    resetAssetStoreForTests();
    // Leaves the folder before deleting it, so the process is not left standing in a removed
    // directory.
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

void AssetFixtureDir::write(const std::string& name, const std::string& bytes) const
{
    std::filesystem::create_directories((root_ / "assets" / name).parent_path());
    std::ofstream file(root_ / "assets" / name, std::ios::binary);
    file << bytes;
}

void AssetFixtureDir::writePng(const std::string& name, unsigned width, unsigned height) const
{
    std::filesystem::create_directories((root_ / "assets" / name).parent_path());
    sf::Image image;
    image.create(width, height, sf::Color(10, 20, 30));
    // The odd corner pixel lets a test tell a correct picture from a plain fill.
    image.setPixel(0, 0, sf::Color(200, 100, 50));
    if (!image.saveToFile((root_ / "assets" / name).string()))
        throw std::runtime_error("could not write " + name);
}

void AssetFixtureDir::writeWav(const std::string& name, const std::vector<std::int16_t>& samples,
                               std::uint32_t sampleRate) const
{
    write(name, wavBytes(samples, sampleRate));
}

void AssetFixtureDir::makeDirectory(const std::string& name) const
{
    std::filesystem::create_directories(root_ / "assets" / name);
}

void AssetFixtureDir::makeFifo(const std::string& name) const
{
    std::filesystem::create_directories((root_ / "assets" / name).parent_path());
    if (mkfifo((root_ / "assets" / name).c_str(), 0600) != 0)
        throw std::runtime_error("mkfifo failed for " + name);
}

void AssetFixtureDir::makeLink(const std::string& name, const std::string& target) const
{
    std::filesystem::create_directories(root_ / "assets");
    // The target is stored as given: a relative one is resolved beside the link, inside assets,
    // and may name nothing.
    std::filesystem::create_symlink(target, root_ / "assets" / name);
}

bool useGlContext()
{
    static sf::Context context;
    return context.setActive(true);
}

std::string wavBytes(const std::vector<std::int16_t>& samples, std::uint32_t sampleRate)
{
    std::string pcm;
    // The cast keeps the bits of a negative sample, so -1 goes in as 0xFFFF.
    for (std::int16_t sample : samples)
        putLittleEndian(pcm, static_cast<std::uint16_t>(sample), 2);
    WavFields mono;
    mono.rate = sampleRate;
    return riffWave({fmtChunk(mono), riffChunk("data", pcm)});
}
