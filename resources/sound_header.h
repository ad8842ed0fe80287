#pragma once

// Our own reading of a sound file's header, before any decoder sees the file: SFML's readers
// trust what a header declares (a rate of zero divides, 65535 channels size gigabytes of
// buffers), so whatever reaches them has been read here first.

#include <SFML/System/InputStream.hpp>

#include <cstdint>
#include <string>

// What a header declares.
struct SoundFormat {
    unsigned channels = 0;
    unsigned rate = 0;
    std::uint64_t frames = 0;
};

// Empty when `file` is a plain-PCM WAV or an Ogg Vorbis file whose chunks or pages are in
// order and whose channels, rate and length (at most `maxSeconds`) are within sound_limits.h;
// otherwise why not, in a few words. `format` receives what the header declares. The
// stream is left at its start.
[[nodiscard]] std::string soundHeaderRefusal(sf::InputStream& file, unsigned maxSeconds, SoundFormat& format);
