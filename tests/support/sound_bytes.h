#pragma once

// Sound files as bytes, built field by field so a test can damage exactly one of them.

#include <cstdint>
#include <string>
#include <vector>

void putLittleEndian(std::string& out, std::uint32_t value, int bytes);

// The fields of a WAV fmt chunk; a block alignment of 0 is filled in from the others.
struct WavFields {
    std::uint32_t format = 1;
    std::uint32_t channels = 1;
    std::uint32_t rate = 44100;
    std::uint32_t bits = 16;
    std::uint32_t blockAlign = 0;
};

[[nodiscard]] WavFields wavLayout(std::uint32_t channels, std::uint32_t rate, std::uint32_t bits = 16);

[[nodiscard]] std::string riffChunk(const std::string& id, const std::string& body);
[[nodiscard]] std::string fmtChunk(const WavFields& fields);
// A data chunk of `frames` frames of silence in the given layout.
[[nodiscard]] std::string silentDataChunk(const WavFields& fields, std::uint32_t frames);
// "RIFF", its size, "WAVE", then the chunks as given.
[[nodiscard]] std::string riffWave(const std::vector<std::string>& chunks);

// An Ogg Vorbis file of `frames` frames of a quiet tone, written by SFML (through libvorbis).
[[nodiscard]] std::string oggVorbisFile(unsigned channels, unsigned rate, std::size_t frames);
// Where the last page starts.
[[nodiscard]] std::size_t lastOggPage(const std::string& bytes);
// Recomputes the checksum of the page at `at` after a test changed it.
void resealOggPage(std::string& bytes, std::size_t at);
