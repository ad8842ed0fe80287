// libFuzzer target for the sound-header reader and the checked open the game uses: whatever the
// bytes, reading never crashes, a refusal is one short line, and a file the game takes is within
// the limits and decodes with the channels and rate read here and no more samples than declared.

#include "fuzz_require.h"
#include "resources/sound_decoder.h"
#include "resources/sound_header.h"
#include "resources/sound_limits.h"

#include <SFML/Audio/InputSoundFile.hpp>
#include <SFML/System/Err.hpp>
#include <SFML/System/MemoryInputStream.hpp>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

constexpr unsigned maxSeconds = 60;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The decoder's complaints about what it refuses are not what is tested here.
    static const bool quiet = [] {
        sf::err().rdbuf(nullptr);
        return true;
    }();
    (void)quiet;
    sf::MemoryInputStream stream;
    stream.open(data, size);
    SoundFormat format;
    const std::string refusal = soundHeaderRefusal(stream, maxSeconds, format);
    require(stream.tell() == 0);
    if (!refusal.empty()) {
        require(refusal.size() < 120 && refusal.find('\n') == std::string::npos);
        return 0;
    }
    require(format.channels >= 1 && format.channels <= maxSoundChannels);
    require(format.rate >= minSoundRate && format.rate <= maxSoundRate);
    require(format.frames / format.rate <= maxSeconds);
    // The game's own open: the header again, the decoder, and the decoder held to the header.
    sf::InputSoundFile decoder;
    SoundFormat checked;
    if (!openSoundDecoder(decoder, stream, maxSeconds, checked).empty())
        return 0;
    require(checked.channels == format.channels && checked.rate == format.rate && checked.frames == format.frames);
    require(decoder.getChannelCount() == format.channels);
    require(decoder.getSampleRate() == format.rate);
    require(decoder.getSampleCount() <= format.frames * format.channels);
    // A little decoding, so what the header reader let through is also read past its header.
    sf::Int16 samples[4096];
    decoder.read(samples, 4096);
    return 0;
}
