#pragma once

// A scratch working directory for asset-store tests: each test writes the files it
// needs under ./assets/ and starts from an empty store.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class AssetFixtureDir final {
public:
    AssetFixtureDir();
    ~AssetFixtureDir();
    AssetFixtureDir(const AssetFixtureDir&) = delete;
    AssetFixtureDir& operator=(const AssetFixtureDir&) = delete;

    // Writes assets/<name> (creating its folders first, so a name may be "2x/start.png").
    void write(const std::string& name, const std::string& bytes) const;
    void writePng(const std::string& name, unsigned width, unsigned height) const;
    void writeWav(const std::string& name, const std::vector<std::int16_t>& samples, std::uint32_t sampleRate) const;
    // Things that are not regular files, in place of assets/<name>.
    void makeDirectory(const std::string& name) const;
    void makeFifo(const std::string& name) const;
    void makeLink(const std::string& name, const std::string& target) const;

private:
    std::filesystem::path previous_;
    std::filesystem::path root_;
};

// Makes a GL context current for the rest of the process (textures need one).
// One for the whole process: tearing X connections down and up again trips Xvfb's server reset.
bool useGlContext();

// A canonical 16-bit PCM mono WAV file, as bytes.
[[nodiscard]] std::string wavBytes(const std::vector<std::int16_t>& samples, std::uint32_t sampleRate);
