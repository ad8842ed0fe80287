#pragma once

// The pieces of the sound-header reader: each container's walk, and what they share.

#include "resources/sound_header.h"

#include <cstdint>
#include <string>

namespace sound_header {

// Up to `count` bytes of `file` from `offset` (fewer at its end).
[[nodiscard]] std::string bytesAt(sf::InputStream& file, std::int64_t offset, std::int64_t count);

[[nodiscard]] std::uint32_t littleEndian(const std::string& bytes, std::size_t at, int width);

// Empty when the channels and rate are ones the game plays, otherwise why not.
[[nodiscard]] std::string channelsAndRateRefusal(unsigned channels, unsigned rate);

// The walks, once the file's first bytes named its container.
[[nodiscard]] std::string wavRefusal(sf::InputStream& file, SoundFormat& format);
[[nodiscard]] std::string oggRefusal(sf::InputStream& file, SoundFormat& format);

} // namespace sound_header
