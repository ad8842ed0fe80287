#pragma once

#include <SFML/System/InputStream.hpp>

#include <vector>

// Reads another stream a block at a time, so a decoder asking for a few bytes per sample
// (SFML's WAV reader asks for two) costs one system call per block, not one per sample.
class ReadAheadStream final : public sf::InputStream {
public:
    static constexpr sf::Int64 blockBytes = 32 * 1024;

    ReadAheadStream() : block_(static_cast<std::size_t>(blockBytes)) {}
    ReadAheadStream(const ReadAheadStream&) = delete;
    ReadAheadStream& operator=(const ReadAheadStream&) = delete;

    // Reads from `source` from its start; it must outlive this stream's use.
    void attach(sf::InputStream& source);

    sf::Int64 read(void* data, sf::Int64 size) override;
    sf::Int64 seek(sf::Int64 position) override;
    sf::Int64 tell() override { return source_ ? position_ : -1; }
    sf::Int64 getSize() override { return source_ ? source_->getSize() : -1; }

private:
    sf::InputStream* source_ = nullptr;
    std::vector<char> block_;
    sf::Int64 blockStart_ = 0;
    sf::Int64 blockFill_ = 0;
    sf::Int64 position_ = 0;
};
