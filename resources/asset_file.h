#pragma once

// Where the pack is, and how its files are opened.

#include "platform/readable_file.h"

#include <SFML/System/InputStream.hpp>

#include <atomic>
#include <memory>
#include <string>

// The pack folder joined to a bare file name: the one place a file name meets the folder.
[[nodiscard]] std::string assetPath(const char* fileName);

// A pack file opened for reading that can never block: only a regular file opens,
// so a directory, FIFO, device or dangling link never reaches a decoder.
class AssetFile final : public sf::InputStream {
public:
    AssetFile() = default;
    ~AssetFile() override;
    AssetFile(const AssetFile&) = delete;
    AssetFile& operator=(const AssetFile&) = delete;

    // False when the path is missing or not a regular file; failure() then says which.
    [[nodiscard]] bool open(const std::string& path);
    void close();
    [[nodiscard]] bool isOpen() const { return file_.isOpen(); }
    [[nodiscard]] const std::string& failure() const { return failure_; }

    // Once `flag` is set, reads end as if the file ended, so a decoder gives up at once.
    void stopWhen(const std::atomic<bool>* flag) { stop_ = flag; }

    // Reads what is there; an error or a stop reads as the end of the file (decoders
    // given -1 through an unsigned callback would take it for a huge count).
    sf::Int64 read(void* data, sf::Int64 size) override;
    sf::Int64 seek(sf::Int64 position) override;
    sf::Int64 tell() override;
    sf::Int64 getSize() override;

private:
    // Small reads (a WAV decoder asks for one sample at a time) are served from a read-ahead
    // buffer: one system call per block instead of one per sample.
    static constexpr std::size_t readAhead = 64 << 10;
    [[nodiscard]] std::size_t fromBuffer(char* bytes, sf::Int64 wanted);

    ReadableFile file_;
    std::unique_ptr<char[]> buffer_;
    sf::Int64 bufferStart_ = 0;
    sf::Int64 bufferLength_ = 0;
    sf::Int64 position_ = 0;
    std::string failure_;
    const std::atomic<bool>* stop_ = nullptr;
};
