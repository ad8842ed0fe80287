#include "resources/sound_decoder.h"

#include "resources/library_messages.h"

#include <atomic>
#include <cstdint>
#include <string>

namespace {

std::atomic<int> openings{0};

// The caps were judged on the header: a decoder that finds another layout or a longer sound
// (a stream that hides pages from the header reader) is refused rather than trusted.
std::string disagreement(const SoundFormat& header, unsigned channels, unsigned rate, std::uint64_t frames)
{
    if (channels != header.channels || rate != header.rate)
        return "the decoder reads " + std::to_string(channels) + " channels at " + std::to_string(rate)
            + " Hz, the header " + std::to_string(header.channels) + " at " + std::to_string(header.rate) + " Hz";
    if (frames > header.frames)
        return "the decoder finds " + std::to_string(frames) + " frames, the header "
            + std::to_string(header.frames);
    return {};
}

// Checks, then opens with `open` while SFML's messages are caught, then holds the decoder to
// what the header said.
template <typename Open, typename Layout>
std::string checkedOpen(sf::InputStream& stream, unsigned maxSeconds, SoundFormat& format, Open open, Layout layout)
{
    if (std::string refusal = soundHeaderRefusal(stream, maxSeconds, format); !refusal.empty())
        return refusal;
    openings.fetch_add(1, std::memory_order_relaxed);
    const LibraryMessages messages;
    if (!open())
        return messages.explain("cannot be decoded");
    return layout(format);
}

} // namespace

std::string openSoundDecoder(sf::InputSoundFile& decoder, sf::InputStream& stream, unsigned maxSeconds,
                             SoundFormat& format)
{
    return checkedOpen(stream, maxSeconds, format, [&] { return decoder.openFromStream(stream); },
                       [&](const SoundFormat& header) {
                           const unsigned channels = decoder.getChannelCount();
                           return disagreement(header, channels, decoder.getSampleRate(),
                                               channels == 0 ? 0 : decoder.getSampleCount() / channels);
                       });
}

std::string openMusicDecoder(sf::Music& music, sf::InputStream& stream, unsigned maxSeconds)
{
    SoundFormat format;
    return checkedOpen(stream, maxSeconds, format, [&] { return music.openFromStream(stream); },
                       [&](const SoundFormat& header) {
                           const unsigned rate = music.getSampleRate();
                           // SFML keeps a tune's length as a float of seconds: allow it 10 ms of rounding.
                           const std::uint64_t slack = rate / 100u;
                           const auto frames = static_cast<std::uint64_t>(music.getDuration().asMicroseconds())
                               * rate / 1000000u;
                           return disagreement(header, music.getChannelCount(), rate, frames > slack ? frames - slack : 0);
                       });
}

int soundDecoderOpenings()
{
    return openings.load(std::memory_order_relaxed);
}
