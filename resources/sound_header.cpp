/*
 * Sorts a sound stream by its first bytes and answers with a reason to refuse it, or an empty
 * string. soundHeaderRefusal hands the stream to the WAV or the Ogg walk, which fills the format,
 * and then checks the length itself.
 */
#include "resources/sound_header.h"

#include "resources/sound_header_parts.h"
#include "resources/sound_limits.h"

namespace sound_header {

std::string bytesAt(sf::InputStream& file, std::int64_t offset, std::int64_t count)
{
    std::string bytes;
    // A failed seek gives the same empty string as the end of the file, so callers need only
    // compare sizes.
    if (offset < 0 || count <= 0 || file.seek(offset) != offset)
        return bytes;
    bytes.resize(static_cast<std::size_t>(count));
    const sf::Int64 got = file.read(bytes.data(), count);
    bytes.resize(static_cast<std::size_t>(got > 0 ? got : 0));
    return bytes;
}

std::uint32_t littleEndian(const std::string& bytes, std::size_t at, int width)
{
    std::uint32_t value = 0;
    // Goes from the highest byte down: 44 AC 00 00 gives 0xAC44, which is 44100. The caller makes
    // sure that `width` bytes exist from `at`.
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

std::string channelsAndRateRefusal(unsigned channels, unsigned rate)
{
    if (channels == 0 || channels > maxSoundChannels)
        return std::to_string(channels) + " channels; the game plays 1 (effects) or 2 (music)";
    if (rate < minSoundRate || rate > maxSoundRate)
        return std::to_string(rate) + " Hz, outside " + std::to_string(minSoundRate) + " to "
            + std::to_string(maxSoundRate) + " Hz";
    return {};
}

} // namespace sound_header

std::string soundHeaderRefusal(sf::InputStream& file, unsigned maxSeconds, SoundFormat& format)
{
    using namespace sound_header;
    format = SoundFormat{};
    const std::string start = bytesAt(file, 0, 12);
    std::string refusal;
    if (start.size() == 12 && start.compare(0, 4, "RIFF") == 0 && start.compare(8, 4, "WAVE") == 0)
        refusal = wavRefusal(file, format);
    else if (start.compare(0, 4, "OggS") == 0)
        refusal = oggRefusal(file, format);
    else
        refusal = "not a WAV or Ogg Vorbis file";
    if (refusal.empty()) {
        // Whole seconds, rounded down: with a limit of 600, 600.9 s passes and 601 s is refused.
        const std::uint64_t seconds = format.frames / format.rate;
        if (seconds > maxSeconds)
            refusal = std::to_string(seconds) + " s long, over the limit of " + std::to_string(maxSeconds) + " s";
    }
    file.seek(0);
    return refusal;
}
