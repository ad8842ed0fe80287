// The Ogg Vorbis walk: the first page must begin the Vorbis stream (as the decoder library
// takes it), and the last whole page of that stream gives the declared length.

#include "resources/sound_header_parts.h"
#include "resources/sound_limits.h"

#include <algorithm>
#include <array>

namespace sound_header {

namespace {

constexpr std::size_t pageHeaderBytes = 27;
constexpr unsigned char beginsStream = 0x02;
constexpr std::uint64_t noGranule = ~std::uint64_t{0};
// A page: its header, up to 255 lacing values of up to 255 bytes each.
constexpr std::int64_t largestPage = pageHeaderBytes + 255 + 255 * 255;
constexpr std::size_t vorbisIdBytes = 30;

struct Page {
    unsigned char flags = 0;
    std::uint64_t granule = 0;
    std::uint32_t serial = 0;
    std::size_t bodyAt = 0;
    std::size_t firstPacketBytes = 0;
};

// Ogg's checksum: CRC-32 with polynomial 0x04c11db7, unreflected, over the page with its
// checksum field as zeros.
std::uint32_t pageChecksum(const std::string& bytes, std::size_t at, std::size_t length)
{
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> entries{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t r = i << 24;
            for (int bit = 0; bit < 8; ++bit)
                r = (r & 0x80000000u) ? (r << 1) ^ 0x04c11db7u : r << 1;
            entries[i] = r;
        }
        return entries;
    }();
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const bool inChecksum = i >= 22 && i < 26;
        const auto byte = inChecksum ? 0u : static_cast<unsigned char>(bytes[at + i]);
        crc = (crc << 8) ^ table[((crc >> 24) ^ byte) & 0xff];
    }
    return crc;
}

// True when a whole page with a good checksum starts at `at` in `bytes`, as the decoder
// library would accept it.
bool readPage(const std::string& bytes, std::size_t at, Page& page)
{
    if (bytes.size() < at + pageHeaderBytes || bytes.compare(at, 4, "OggS") != 0 || bytes[at + 4] != 0)
        return false;
    const auto segments = static_cast<unsigned char>(bytes[at + 26]);
    const std::size_t tableAt = at + pageHeaderBytes;
    if (bytes.size() < tableAt + segments)
        return false;
    std::size_t body = 0;
    std::size_t firstPacket = 0;
    bool firstPacketEnded = false;
    for (std::size_t i = 0; i < segments; ++i) {
        const auto lacing = static_cast<unsigned char>(bytes[tableAt + i]);
        body += lacing;
        if (!firstPacketEnded)
            firstPacket += lacing;
        firstPacketEnded = firstPacketEnded || lacing < 255;
    }
    const std::size_t length = pageHeaderBytes + segments + body;
    if (bytes.size() < at + length || pageChecksum(bytes, at, length) != littleEndian(bytes, at + 22, 4))
        return false;
    page.flags = static_cast<unsigned char>(bytes[at + 5]);
    page.granule = littleEndian(bytes, at + 6, 4) | (std::uint64_t{littleEndian(bytes, at + 10, 4)} << 32);
    page.serial = littleEndian(bytes, at + 14, 4);
    page.bodyAt = tableAt + segments;
    page.firstPacketBytes = firstPacket;
    return true;
}

// Empty when the stream's last whole page, within the searched tail, gives its length.
std::string lengthRefusal(sf::InputStream& file, std::uint32_t serial, SoundFormat& format)
{
    const std::int64_t size = file.getSize();
    const std::int64_t from = std::max<std::int64_t>(0, size - oggLengthSearchBytes - largestPage);
    const std::int64_t searchFrom = std::max<std::int64_t>(0, size - oggLengthSearchBytes);
    const std::string tail = bytesAt(file, from, size - from);
    for (std::size_t at = tail.rfind("OggS"); at != std::string::npos && static_cast<std::int64_t>(at) + from >= searchFrom;
         at = at == 0 ? std::string::npos : tail.rfind("OggS", at - 1)) {
        Page page;
        if (!readPage(tail, at, page) || page.granule == noGranule)
            continue;
        if (page.serial != serial)
            return "another stream after the sound";
        format.frames = page.granule;
        return {};
    }
    return "no length in its last " + std::to_string(oggLengthSearchBytes >> 10) + " KiB";
}

} // namespace

std::string oggRefusal(sf::InputStream& file, SoundFormat& format)
{
    const std::string first = bytesAt(file, 0, largestPage);
    Page page;
    if (!readPage(first, 0, page))
        return "first Ogg page damaged";
    if (!(page.flags & beginsStream))
        return "first Ogg page begins no stream";
    if (page.firstPacketBytes < vorbisIdBytes || first.compare(page.bodyAt, 7, "\x01vorbis") != 0)
        return "an Ogg file without Vorbis sound";
    const std::uint32_t version = littleEndian(first, page.bodyAt + 7, 4);
    if (version != 0)
        return "Vorbis version " + std::to_string(version);
    const unsigned channels = static_cast<unsigned char>(first[page.bodyAt + 11]);
    const unsigned rate = littleEndian(first, page.bodyAt + 12, 4);
    if (std::string refusal = channelsAndRateRefusal(channels, rate); !refusal.empty())
        return refusal;
    format.channels = channels;
    format.rate = rate;
    return lengthRefusal(file, page.serial, format);
}

} // namespace sound_header
