/*
 * Builds WAV files in memory and edits Ogg files made through SFML. A WAV grows from the inside
 * out: a WavFields feeds fmtChunk and silentDataChunk, and riffWave wraps the finished chunks,
 * with riffChunk writing each size. For Ogg, oggVorbisFile yields the bytes, lastOggPage finds a
 * page, and resealOggPage must run after the last edit to that page.
 */
#include "support/sound_bytes.h"

#include <SFML/Audio/OutputSoundFile.hpp>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

void putLittleEndian(std::string& out, std::uint32_t value, int bytes)
{
    // Lowest byte first: 44100 (0xAC44) in 4 bytes becomes 44 AC 00 00. With 2 bytes, the upper
    // half of the value is dropped.
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

WavFields wavLayout(std::uint32_t channels, std::uint32_t rate, std::uint32_t bits)
{
    WavFields f;
    f.channels = channels;
    f.rate = rate;
    f.bits = bits;
    return f;
}

std::string riffChunk(const std::string& id, const std::string& body)
{
    std::string chunk = id;
    // The size counts the body alone, not the 8 bytes of id and size before it.
    putLittleEndian(chunk, static_cast<std::uint32_t>(body.size()), 4);
    return chunk + body;
}

std::string fmtChunk(const WavFields& fields)
{
    std::string body;
    putLittleEndian(body, fields.format, 2);
    putLittleEndian(body, fields.channels, 2);
    putLittleEndian(body, fields.rate, 4);
    // Stereo at 16 bits gives 2 * 16 / 8 = 4 bytes per frame. An explicit alignment also changes
    // the byte rate written below.
    const std::uint32_t blockAlign = fields.blockAlign ? fields.blockAlign : fields.channels * fields.bits / 8;
    putLittleEndian(body, fields.rate * blockAlign, 4);
    putLittleEndian(body, blockAlign, 2);
    putLittleEndian(body, fields.bits, 2);
    return riffChunk("fmt ", body);
}

std::string silentDataChunk(const WavFields& fields, std::uint32_t frames)
{
    // Unsigned 8-bit samples are silent at 128, the wider signed ones at 0.
    const char silence = fields.bits == 8 ? '\x80' : '\0';
    // The length follows channels and bits, so an overridden blockAlign leaves it alone: 100
    // stereo 16-bit frames take 400 bytes.
    return riffChunk("data", std::string(std::size_t{frames} * fields.channels * fields.bits / 8, silence));
}

std::string riffWave(const std::vector<std::string>& chunks)
{
    std::string body = "WAVE";
    for (const std::string& chunk : chunks)
        body += chunk;
    return riffChunk("RIFF", body);
}

std::string oggVorbisFile(unsigned channels, unsigned rate, std::size_t frames)
{
    // The process id keeps test processes running in parallel from overwriting each other's file.
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("lumivor-ogg-" + std::to_string(::getpid()) + ".ogg");
    std::vector<std::int16_t> samples(frames * channels);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(3000 * std::sin(static_cast<double>(i / channels) * 0.05));
    {
        // The inner scope destroys the writer, which finishes and closes the file before it is
        // read back.
        sf::OutputSoundFile file;
        if (!file.openFromFile(path.string(), rate, channels))
            throw std::runtime_error("cannot write " + path.string());
        file.write(samples.data(), samples.size());
    }
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    return bytes;
}

std::size_t lastOggPage(const std::string& bytes)
{
    return bytes.rfind("OggS");
}

void resealOggPage(std::string& bytes, std::size_t at)
{
    // Byte 26 holds the number of segments, and the table after the 27-byte header holds their
    // lengths. Segments of 255 and 10 bytes give 27 + 2 + 265 = 294.
    const auto segments = static_cast<unsigned char>(bytes[at + 26]);
    std::size_t length = 27 + segments;
    for (std::size_t i = 0; i < segments; ++i)
        length += static_cast<unsigned char>(bytes[at + 27 + i]);
    // The checksum is defined over the page with its own four bytes set to zero, so they are
    // cleared before the sum is taken.
    bytes.replace(at + 22, 4, 4, '\0');
    // Bit by bit, most significant first, as Ogg defines it (polynomial 0x04c11db7).
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < length; ++i) {
        crc ^= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04c11db7u : crc << 1;
    }
    std::string sealed;
    putLittleEndian(sealed, crc, 4);
    bytes.replace(at + 22, 4, sealed);
}
