#pragma once

// The one way a pack sound reaches one of SFML's decoders: its header is read by our own
// reader first, and whatever SFML says about it comes back as the reason, to be reported on
// one line that names the file.

#include "resources/sound_header.h"

#include <SFML/Audio/InputSoundFile.hpp>
#include <SFML/Audio/Music.hpp>

#include <string>

// Empty when `stream` passed the header reader (at most `maxSeconds` long) and the decoder
// opened it; otherwise why not. `format` receives what the header declares.
[[nodiscard]] std::string openSoundDecoder(sf::InputSoundFile& decoder, sf::InputStream& stream, unsigned maxSeconds,
                                           SoundFormat& format);
[[nodiscard]] std::string openMusicDecoder(sf::Music& music, sf::InputStream& stream, unsigned maxSeconds);

// Test seam: how many files were handed to a decoder since the program started.
[[nodiscard]] int soundDecoderOpenings();
