// The sound-header reader against damaged and hostile headers, and against SFML's own decoders
// on every file it lets through: what it reads must be what the decoder will use.

#include "resources/sound_header.h"
#include "resources/sound_limits.h"
#include "support/sound_bytes.h"

#include <SFML/Audio/InputSoundFile.hpp>
#include <SFML/System/MemoryInputStream.hpp>

#include <gtest/gtest.h>

#include <string>

namespace {

// Default limit for check. The refusal text "over the limit of 60 s" and the case of exactly 60 *
// 8000 frames both depend on this value.
constexpr unsigned effectSeconds = 60;

// An empty refusal means the file was let through. Only then do the tests look at format, so
// nothing here fixes what the reader leaves in it after refusing a file.
struct Verdict {
    std::string refusal;
    SoundFormat format;
};

// The memory stream reads straight from bytes without copying them, so the string must stay alive
// and unchanged until the reader returns.
Verdict check(const std::string& bytes, unsigned maxSeconds = effectSeconds)
{
    sf::MemoryInputStream stream;
    stream.open(bytes.data(), bytes.size());
    Verdict verdict;
    verdict.refusal = soundHeaderRefusal(stream, maxSeconds, verdict.format);
    // Checked for refused files as well as accepted ones: whoever opens the stream next must not
    // start in the middle of it.
    EXPECT_EQ(stream.tell(), 0) << "the stream is handed back at its start";
    return verdict;
}

// A file let through must open in SFML's decoder with the channels, rate and length read here.
void expectDecoderAgrees(const std::string& bytes, const SoundFormat& format, const char* what)
{
    sf::MemoryInputStream stream;
    stream.open(bytes.data(), bytes.size());
    sf::InputSoundFile decoder;
    // A failed ASSERT leaves only this helper, so the caller's loop still goes on to its remaining
    // cases.
    ASSERT_TRUE(decoder.openFromStream(stream)) << what;
    EXPECT_EQ(decoder.getChannelCount(), format.channels) << what;
    EXPECT_EQ(decoder.getSampleRate(), format.rate) << what;
    // SFML counts samples over all channels together, while the reader counts frames. The 77
    // stereo frames below must therefore give 154 samples.
    EXPECT_EQ(decoder.getSampleCount(), format.frames * format.channels) << what;
}

// Builds the plain layout: 12 bytes of RIFF and WAVE, a fmt chunk of 8 + 16 bytes, then the data
// chunk, whose size field therefore sits at byte 40.
std::string wav(const WavFields& f, std::uint32_t frames)
{
    return riffWave({fmtChunk(f), silentDataChunk(f, frames)});
}

// The starting point that the altered headers copy: 16-bit mono, two bytes to a frame.
const WavFields mono = wavLayout(1, 44100);

} // namespace

TEST(SoundHeader, WavFilesAreTakenOnlyWithTheirChunksInOrderAndTheirFieldsInBounds)
{
    WavFields extensible = mono;
    extensible.format = 0xfffe;
    WavFields floats = wavLayout(1, 44100, 32);
    floats.format = 3;
    // One channel of 16 bits needs blocks of 2 bytes, so 3 contradicts the other fields although
    // each field is acceptable by itself.
    WavFields misaligned = mono;
    misaligned.blockAlign = 3;
    std::string shortFmt = fmtChunk(mono);
    // Drops the 8 bytes of id and size, keeps 12 of the body and wraps them again with a matching
    // size. The chunk is whole but too short, unlike the case whose fmt chunk is cut off by the
    // end of the file.
    shortFmt = riffChunk("fmt ", shortFmt.substr(8, 12));
    std::string overclaim = wav(mono, 100);
    // Overwrites the data size with little-endian 0x7ffffff0, which is 2147483632, while only 100
    // frames of 2 bytes follow. The refusal quotes both numbers.
    overclaim.replace(40, 4, "\xf0\xff\xff\x7f", 4);
    // With the limit at 64, the junk chunks alone use it up, and the fmt chunk makes 65 before the
    // data.
    std::vector<std::string> manyChunks(maxWavChunksBeforeData, riffChunk("junk", "xy"));
    manyChunks.push_back(fmtChunk(mono));
    manyChunks.push_back(silentDataChunk(mono, 10));
    // Leaves out two junk chunks: 62 of them and the fmt chunk stand before the data, 64 chunks in
    // all.
    std::vector<std::string> enoughChunks(manyChunks.begin() + 2, manyChunks.end());
    // Found by the fuzzer: 22 bytes of 24-bit stereo, three frames and a half.
    const WavFields stereo24 = wavLayout(2, 48000, 24);
    const std::string partialFrame = riffWave({fmtChunk(stereo24), riffChunk("data", std::string(22, '\0'))});
    // The fmt and data chunks are in order here, so the four letters that begin an Ogg page must
    // be enough for a refusal, even inside a tag chunk.
    std::string oggInside = riffWave({riffChunk("LIST", "OggS"), fmtChunk(mono), silentDataChunk(mono, 10)});

    // Formats are given as channels, rate and frames. At 8000 Hz, 60 * 8000 frames last exactly 60
    // s and pass, while 61 * 8000 are refused. The fmt chunk cut off by the end keeps 30 bytes of
    // the file: 12 of RIFF header, 8 of chunk header and 10 of the 16 in the body.
    const struct {
        const char* what;
        std::string bytes;
        std::string refusal;
        SoundFormat format;
    } cases[] = {
        {"mono, 16 bits", wav(mono, 100), "", {1, 44100, 100}},
        {"stereo, 16 bits", wav(wavLayout(2, 48000), 77), "", {2, 48000, 77}},
        {"8 bits at the lowest rate", wav(wavLayout(1, 8000, 8), 30), "", {1, 8000, 30}},
        {"24 bits at the highest rate", wav(wavLayout(2, 192000, 24), 30), "", {2, 192000, 30}},
        {"32 bits", wav(wavLayout(1, 22050, 32), 30), "", {1, 22050, 30}},
        {"tags before and between", riffWave({riffChunk("LIST", "INFOabc"), fmtChunk(mono), riffChunk("fact", "1234"),
                                              silentDataChunk(mono, 5)}), "", {1, 44100, 5}},
        {"a minute, at the limit", wav(wavLayout(1, 8000, 8), 60 * 8000), "", {1, 8000, 60 * 8000}},
        {"chunks up to the limit", riffWave(enoughChunks), "", {1, 44100, 10}},
        {"data before fmt", riffWave({silentDataChunk(mono, 10), fmtChunk(mono)}), "data chunk before the fmt chunk", {}},
        {"no fmt at all", riffWave({silentDataChunk(mono, 10)}), "data chunk before the fmt chunk", {}},
        {"no data", riffWave({fmtChunk(mono)}), "no data chunk", {}},
        {"nothing after WAVE", riffWave({}), "no fmt and no data chunk", {}},
        {"two fmt", riffWave({fmtChunk(mono), fmtChunk(mono), silentDataChunk(mono, 1)}), "two fmt chunks", {}},
        {"fmt too short", riffWave({shortFmt, silentDataChunk(mono, 1)}), "fmt chunk of 12 bytes, too short", {}},
        {"fmt cut off by the end", riffWave({fmtChunk(mono)}).substr(0, 30), "fmt chunk cut short", {}},
        {"65535 channels", wav(wavLayout(65535, 44100), 1), "65535 channels; the game plays 1 (effects) or 2 (music)", {}},
        {"0 channels", wav(wavLayout(0, 44100), 0), "0 channels; the game plays 1 (effects) or 2 (music)", {}},
        {"3 channels", wav(wavLayout(3, 44100), 1), "3 channels; the game plays 1 (effects) or 2 (music)", {}},
        {"zero rate", wav(wavLayout(1, 0), 1), "0 Hz, outside 8000 to 192000 Hz", {}},
        {"rate just under", wav(wavLayout(1, 7999), 1), "7999 Hz, outside 8000 to 192000 Hz", {}},
        {"rate just over", wav(wavLayout(1, 192001), 1), "192001 Hz, outside 8000 to 192000 Hz", {}},
        {"12-bit samples", wav(wavLayout(1, 44100, 12), 0), "12-bit samples; 8, 16, 24 or 32 bits are taken", {}},
        {"0-bit samples", wav(wavLayout(1, 44100, 0), 0), "0-bit samples; 8, 16, 24 or 32 bits are taken", {}},
        {"floating point", wav(floats, 4), "sample format 3, not plain PCM", {}},
        {"extensible", wav(extensible, 4), "sample format 65534, not plain PCM", {}},
        {"block alignment", wav(misaligned, 4), "blocks of 3 bytes for 1 channels of 16 bits", {}},
        {"data longer than the file", overclaim, "data chunk declares 2147483632 bytes, 200 follow", {}},
        {"a minute and a second", wav(wavLayout(1, 8000, 8), 61 * 8000), "61 s long, over the limit of 60 s", {}},
        {"too many chunks", riffWave(manyChunks), "more than 64 chunks before the data chunk", {}},
        {"a partial frame at the end", partialFrame, "data chunk of 22 bytes, not whole frames of 6 bytes", {}},
        {"an Ogg page inside", oggInside, "an Ogg page inside a WAV file", {}},
        {"empty", "", "not a WAV or Ogg Vorbis file", {}},
        {"FLAC", "fLaC" + std::string(100, '\0'), "not a WAV or Ogg Vorbis file", {}},
        {"RIFF but not WAVE", "RIFF\x10\0\0\0AVI " + std::string(16, '\0'), "not a WAV or Ogg Vorbis file", {}},
    };
    for (const auto& c : cases) {
        const Verdict verdict = check(c.bytes);
        EXPECT_EQ(verdict.refusal, c.refusal) << c.what;
        // Refused files carry an empty format in the table, so there is nothing more to compare.
        if (!c.refusal.empty())
            continue;
        EXPECT_EQ(verdict.format.channels, c.format.channels) << c.what;
        EXPECT_EQ(verdict.format.rate, c.format.rate) << c.what;
        EXPECT_EQ(verdict.format.frames, c.format.frames) << c.what;
        expectDecoderAgrees(c.bytes, verdict.format, c.what);
    }
}

TEST(SoundHeader, TheTestsOwnOggChecksumMatchesTheEncoders)
{
    // Every damaged Ogg case below is resealed with this checksum, so it must be libogg's.
    std::string bytes = oggVorbisFile(2, 44100, 4410);
    const std::string original = bytes;
    // Reseals every page found in the file, not just the first. The search resumes one byte
    // further on, as it would otherwise find the same page forever.
    for (std::size_t at = bytes.find("OggS"); at != std::string::npos; at = bytes.find("OggS", at + 1))
        resealOggPage(bytes, at);
    // Resealing undamaged pages must change nothing, so the encoder's own checksums are the
    // reference.
    EXPECT_EQ(bytes, original);
}

TEST(SoundHeader, OggVorbisFilesAreTakenOnlyWithAWholeFirstPageAndAFoundLength)
{
    // One second of sound, from which the damaged files below are made.
    const std::string stereo = oggVorbisFile(2, 44100, 44100);
    // The identification header follows the first page's 27-byte header and its one lacing value.
    constexpr std::size_t idHeader = 28;
    // Overwrites bytes in place, so the file keeps its size and its page positions. Resealing lets
    // the checksum pass, so the refusal comes from the changed field and not from a damaged page.
    const auto patched = [&stereo](std::size_t at, const std::string& bytes, std::size_t page = 0) {
        std::string copy = stereo;
        copy.replace(at, bytes.size(), bytes);
        resealOggPage(copy, page);
        return copy;
    };
    // Makes the file claim another length by changing only its last page, since an Ogg Vorbis
    // length is read from the final granule position.
    const auto granule = [&stereo](std::uint32_t frames) {
        std::string copy = stereo;
        const std::size_t last = lastOggPage(copy);
        std::string value;
        putLittleEndian(value, frames, 4);
        // The granule position is 8 bytes long at offset 6 of the page header: frames fills the
        // low four and zeros the high four. With 0xffffff00 frames at 44100 Hz the length is
        // 97391.5 s, reported as 97391.
        copy.replace(last + 6, 8, value + std::string(4, '\0'));
        resealOggPage(copy, last);
        return copy;
    };
    std::string flipped = stereo;
    // Left without resealing on purpose: the flipped bit lies beyond the version, channels and
    // rate, so only the checksum can reveal it.
    flipped[idHeader + 20] = static_cast<char>(flipped[idHeader + 20] ^ 1);
    std::string anotherStream = stereo;
    {
        std::string page = stereo.substr(lastOggPage(stereo));
        // Byte 14 begins the stream's serial number. Changing it and resealing yields a sound page
        // that belongs to a different stream.
        page[14] = static_cast<char>(page[14] ^ 0x55);
        resealOggPage(page, 0);
        anotherStream += page;
    }
    // The sound is cut without regard to page borders, so the length must come from the last page
    // that is still usable.
    const std::string cut = stereo.substr(0, stereo.size() * 6 / 10);

    // Accepted files have no expected format here; the decoder's answer is the reference. Within
    // the identification header the version is at byte 7, the channels at 11 and the rate at 12.
    // The last case adds 10 bytes more than the searched tail, which pushes every real page out of
    // it.
    const struct {
        const char* what;
        std::string bytes;
        unsigned maxSeconds;
        std::string refusal;
    } cases[] = {
        {"stereo", stereo, effectSeconds, ""},
        {"mono at 22 kHz", oggVorbisFile(1, 22050, 5000), effectSeconds, ""},
        {"cut short: the length of what is left", cut, effectSeconds, ""},
        {"a damaged first page", flipped, effectSeconds, "first Ogg page damaged"},
        {"a first page that begins nothing", patched(5, std::string(1, '\0')), effectSeconds,
         "first Ogg page begins no stream"},
        {"not Vorbis", patched(idHeader + 1, "vorbiz"), effectSeconds, "an Ogg file without Vorbis sound"},
        {"Vorbis version 1", patched(idHeader + 7, std::string("\1", 1)), effectSeconds, "Vorbis version 1"},
        {"0 channels", patched(idHeader + 11, std::string(1, '\0')), effectSeconds,
         "0 channels; the game plays 1 (effects) or 2 (music)"},
        {"255 channels", patched(idHeader + 11, "\xff"), effectSeconds,
         "255 channels; the game plays 1 (effects) or 2 (music)"},
        {"zero rate", patched(idHeader + 12, std::string(4, '\0')), effectSeconds, "0 Hz, outside 8000 to 192000 Hz"},
        {"an hour declared", granule(3600 * 44100), maxMusicSeconds, "3600 s long, over the limit of 600 s"},
        {"a length beyond any file", granule(0xffffff00), maxMusicSeconds, "97391 s long, over the limit of 600 s"},
        {"another stream after", anotherStream, effectSeconds, "another stream after the sound"},
        {"no page in the searched tail", stereo + std::string(oggLengthSearchBytes + 10, 'x'), effectSeconds,
         "no length in its last 256 KiB"},
    };
    for (const auto& c : cases) {
        // The limit belongs to the case: the two altered lengths run under the music limit, hence
        // 600 s in their refusals.
        const Verdict verdict = check(c.bytes, c.maxSeconds);
        EXPECT_EQ(verdict.refusal, c.refusal) << c.what;
        if (c.refusal.empty())
            expectDecoderAgrees(c.bytes, verdict.format, c.what);
    }
}
