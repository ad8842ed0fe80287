// The RIFF/WAVE walk, chunk by chunk exactly as SFML's reader walks it (no pad bytes, the
// first data chunk ends the walk), so the chunks checked here are the ones it will use.

#include "resources/sound_header_parts.h"
#include "resources/sound_limits.h"

namespace sound_header {

namespace {

constexpr std::uint32_t plainPcm = 1;

// True when an Ogg page could start within the first bytes: SFML tries its Ogg reader before
// its WAV reader, and that one would decode the page under a header never checked here.
bool holdsOggCapture(sf::InputStream& file)
{
    return bytesAt(file, 0, oggCaptureSearchBytes).find("OggS") != std::string::npos;
}

// Empty when the 16 bytes of a fmt chunk describe sound the game plays; fills `format`
// and `sampleBytes`.
std::string fmtRefusal(const std::string& fields, SoundFormat& format, unsigned& sampleBytes)
{
    const std::uint32_t code = littleEndian(fields, 0, 2);
    const unsigned channels = littleEndian(fields, 2, 2);
    const unsigned rate = littleEndian(fields, 4, 4);
    const unsigned blockAlign = littleEndian(fields, 12, 2);
    const unsigned bits = littleEndian(fields, 14, 2);
    if (code != plainPcm)
        return "sample format " + std::to_string(code) + ", not plain PCM";
    if (std::string refusal = channelsAndRateRefusal(channels, rate); !refusal.empty())
        return refusal;
    if (bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return std::to_string(bits) + "-bit samples; 8, 16, 24 or 32 bits are taken";
    if (blockAlign != channels * bits / 8)
        return "blocks of " + std::to_string(blockAlign) + " bytes for " + std::to_string(channels)
            + " channels of " + std::to_string(bits) + " bits";
    format.channels = channels;
    format.rate = rate;
    sampleBytes = bits / 8;
    return {};
}

} // namespace

std::string wavRefusal(sf::InputStream& file, SoundFormat& format)
{
    if (holdsOggCapture(file))
        return "an Ogg page inside a WAV file";
    const std::int64_t fileSize = file.getSize();
    std::int64_t at = 12;
    unsigned sampleBytes = 0;
    for (int chunk = 0; chunk < maxWavChunksBeforeData; ++chunk) {
        const std::string head = bytesAt(file, at, 8);
        if (head.size() < 8)
            return sampleBytes == 0 ? "no fmt and no data chunk" : "no data chunk";
        const std::string id = head.substr(0, 4);
        const std::uint32_t size = littleEndian(head, 4, 4);
        const std::int64_t body = at + 8;
        if (id == "fmt ") {
            if (sampleBytes != 0)
                return "two fmt chunks";
            if (size < 16)
                return "fmt chunk of " + std::to_string(size) + " bytes, too short";
            const std::string fields = bytesAt(file, body, 16);
            if (fields.size() < 16)
                return "fmt chunk cut short";
            if (std::string refusal = fmtRefusal(fields, format, sampleBytes); !refusal.empty())
                return refusal;
        } else if (id == "data") {
            if (sampleBytes == 0)
                return "data chunk before the fmt chunk";
            if (size > fileSize - body)
                return "data chunk declares " + std::to_string(size) + " bytes, "
                    + std::to_string(fileSize - body) + " follow";
            // A partial frame at the end would leave the decoder's count between two frame counts.
            const std::uint32_t frameBytes = sampleBytes * format.channels;
            if (size % frameBytes != 0)
                return "data chunk of " + std::to_string(size) + " bytes, not whole frames of "
                    + std::to_string(frameBytes) + " bytes";
            format.frames = size / frameBytes;
            return {};
        }
        at = body + size;
    }
    return "more than " + std::to_string(maxWavChunksBeforeData) + " chunks before the data chunk";
}

} // namespace sound_header
