#include "resources/sound_decoder.h"

#include "resources/library_messages.h"

#include <atomic>

namespace {

std::atomic<int> openings{0};

// Checks, then opens with `open` while SFML's messages are caught.
template <typename Open>
std::string checkedOpen(sf::InputStream& stream, unsigned maxSeconds, SoundFormat& format, Open open)
{
    if (std::string refusal = soundHeaderRefusal(stream, maxSeconds, format); !refusal.empty())
        return refusal;
    openings.fetch_add(1, std::memory_order_relaxed);
    const LibraryMessages messages;
    if (!open())
        return messages.explain("cannot be decoded");
    return {};
}

} // namespace

std::string openSoundDecoder(sf::InputSoundFile& decoder, sf::InputStream& stream, unsigned maxSeconds,
                             SoundFormat& format)
{
    return checkedOpen(stream, maxSeconds, format, [&] { return decoder.openFromStream(stream); });
}

std::string openMusicDecoder(sf::Music& music, sf::InputStream& stream, unsigned maxSeconds)
{
    SoundFormat format;
    return checkedOpen(stream, maxSeconds, format, [&] { return music.openFromStream(stream); });
}

int soundDecoderOpenings()
{
    return openings.load(std::memory_order_relaxed);
}
