// A pack damaged in every way a packager or a disk can manage: each file is reported on one
// line that names it, loading always finishes, and the rest of the pack still loads.

#include "asset_fixture.h"

#include "resources/asset_limits.h"
#include "resources/asset_tables.h"
#include "resources/assets.h"
#include "resources/music_file.h"
#include "resources/sound_decoder.h"
#include "support/sound_bytes.h"
#include "support/console_capture.h"
#include "support/png_header.h"
#include "support/sfml_printers.h"

#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <string>
#include <vector>

namespace {

// Puts depth opening brackets before as many closing ones, so nested(2) gives "[[]]". The result
// is well-formed JSON, which leaves the depth as the one thing to refuse.
std::string nested(int depth)
{
    return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']');
}

// Runs the loader, failing loudly instead of hanging the suite if it never returns.
std::string loadAndReport()
{
    // Both captures are in place before the loader's thread starts. Only the text of err is
    // returned; out just keeps the progress lines off the console.
    ConsoleCapture out(std::cout);
    ConsoleCapture err(std::cerr);
    // The async policy matters: a deferred call would not start by itself, and wait_for would
    // answer "deferred" at once, which the check below would take for a hang.
    std::future<void> done = std::async(std::launch::async, loadAssets);
    if (done.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
        // Goes through C stdio because std::cerr is captured at this point. The abort is needed
        // because the destructor of a future from std::async waits for its thread, so returning or
        // throwing would hang as well.
        std::fprintf(stderr, "the loader hung\n");
        std::abort();
    }
    return err.text();
}

// The lines of `text` except the missing-file lines of the files a case leaves out
// (those not among `expected`).
std::vector<std::string> reportedLines(const std::string& text, const std::vector<std::string>& expected = {})
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        // A last piece without a line break is kept with a marker, so it cannot equal an expected
        // line and the comparison fails visibly.
        if (end == std::string::npos) {
            lines.push_back(text.substr(start) + " <- no line break");
            break;
        }
        const std::string line = text.substr(start, end - start);
        const std::string absent = "(No such file or directory)";
        // Three conditions drop a line: it is long enough, it ends in the missing-file text, and
        // the case did not ask for it. The length test must come first, since a shorter line would
        // make the subtraction wrap round and compare would throw. The dangling link
        // team-splash.png ends in the same text but stays, because its line is in expected.
        const bool otherFileAbsent = line.size() >= absent.size()
            && line.compare(line.size() - absent.size(), absent.size(), absent) == 0
            && std::find(expected.begin(), expected.end(), line) == expected.end();
        if (!otherFileAbsent)
            lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

class DamagedPack : public ::testing::Test {
protected:
    // Being a member, this is set before a test body runs, so a context is current by the time
    // finishTextures makes textures.
    const bool glReady = useGlContext();
};

// Plants one kind of damage at a time in an otherwise empty folder, loads everything and compares
// the remaining lines with the case's list. The vectors are compared whole, so a second report of
// the same file fails too, and an empty list means the planted file was accepted without a word.
TEST_F(DamagedPack, EachDamagedFileIsReportedOnceByNameAndLoadingFinishes)
{
    const std::string notRegular = " (is not a regular file)";
    const std::string directory = " (is a directory)";
    const std::string missing = " (No such file or directory)";
    // Limits are tried from both sides. "{}" with maxSheetBytes - 1 spaces is one byte over, and
    // with maxSheetBytes - 2 it fits exactly. At 8000 Hz, 61 * 8000 samples last 61 s and are
    // refused, while 60 * 8000 last 60 s and load.
    const struct {
        const char* what;
        // Runs after the fixture has reset the store and before the load, so a case can change a
        // loader setting as well as write files.
        std::function<void(const AssetFixtureDir&)> damage;
        std::vector<std::string> lines;
    } cases[] = {
        {"directory for a picture", [](auto& d) { d.makeDirectory("start.png"); },
         {"Unable to load file: start.png" + directory}},
        {"FIFO for a picture", [](auto& d) { d.makeFifo("credits.png"); },
         {"Unable to load file: credits.png" + notRegular}},
        {"device for a picture", [](auto& d) { d.makeLink("lumivor-bg.png", "/dev/zero"); },
         {"Unable to load file: lumivor-bg.png" + notRegular}},
        {"dangling link for a picture", [](auto& d) { d.makeLink("team-splash.png", "gone.png"); },
         {"Unable to load file: team-splash.png" + missing}},
        {"directory for a description", [](auto& d) { d.makeDirectory("gaia_planet.json"); },
         {"Can't load json files: gaia_planet.json" + directory}},
        {"FIFO for a description", [](auto& d) { d.makeFifo("lava_planet.json"); },
         {"Can't load json files: lava_planet.json" + notRegular}},
        {"device for a description", [](auto& d) { d.makeLink("tree_planet.json", "/dev/zero"); },
         {"Can't load json files: tree_planet.json" + notRegular}},
        {"directory for a sound", [](auto& d) { d.makeDirectory("tamsiel.wav"); },
         {"Can't load sound: tamsiel.wav" + directory}},
        {"FIFO for a sound", [](auto& d) { d.makeFifo("test.wav"); }, {"Can't load sound: test.wav" + notRegular}},
        {"device for a sound", [](auto& d) { d.makeLink("01-mushroom.wav", "/dev/zero"); },
         {"Can't load sound: 01-mushroom.wav" + notRegular}},
        {"dangling link for a sound", [](auto& d) { d.makeLink("03-orbabsorb.wav", "gone.wav"); },
         {"Can't load sound: 03-orbabsorb.wav" + missing}},
        {"picture of 9000 x 9000", [](auto& d) { d.write("gaia_planet.png", pngHeader(9000, 9000)); },
         {"Unable to load file: gaia_planet.png (9000x9000 pixels, over the limit of 4096 a side)"}},
        {"picture one pixel too wide", [](auto& d) { d.writePng("start.png", maxImageSide + 1, 1); },
         {"Unable to load file: start.png (4097x1 pixels, over the limit of 4096 a side)"}},
        {"picture at the limit", [](auto& d) { d.writePng("start.png", maxImageSide, 2); }, {}},
        {"picture over the GPU's limit",
         [](auto& d) {
             // Lowered before the load because the loader itself applies it: 65 is one over 64,
             // and the message quotes 64 in place of 4096.
             setLargestTextureSide(64);
             d.writePng("start.png", 65, 10);
         },
         {"Unable to load file: start.png (65x10 pixels, over the limit of 64 a side)"}},
        {"description over the size limit",
         [](auto& d) { d.write("cat_planet.json", "{}" + std::string(maxSheetBytes - 1, ' ')); },
         {"Can't load json files: cat_planet.json (larger than 1 MiB)"}},
        {"description at the size limit",
         [](auto& d) { d.write("cat_planet.json", "{}" + std::string(maxSheetBytes - 2, ' ')); }, {}},
        {"description nested too deep", [](auto& d) { d.write("metal_planet.json", "\n" + nested(40)); },
         {"metal_planet.json: nested deeper than 32 levels at line 2"}},
        {"one-line description that does not parse",
         [](auto& d) { d.write("mushroom_planet.json", "{\"frames\": " + std::string(500 << 10, 'q') + "}"); },
         {"mushroom_planet.json: syntax error at line 1 near: " + std::string(60, 'q') + "..."}},
        {"sound longer than a minute",
         [](auto& d) { d.writeWav("tamsiel.wav", std::vector<std::int16_t>(61 * 8000, 100), 8000); },
         {"Can't load sound: tamsiel.wav (61 s long, over the limit of 60 s)"}},
        {"sound of a minute", [](auto& d) { d.writeWav("tamsiel.wav", std::vector<std::int16_t>(60 * 8000, 100), 8000); },
         {}},
    };
    for (const auto& c : cases) {
        AssetFixtureDir dir;
        c.damage(dir);
        const std::string text = loadAndReport();
        // A refused file counts like a loaded one. Code that waits for the full count would
        // otherwise never get past a damaged pack.
        EXPECT_EQ(assetsLoaded.load(), 32) << c.what;
        EXPECT_EQ(reportedLines(text, c.lines), c.lines) << c.what;
        // finishTextures has its own lines for pictures without pixels. They are caught and
        // dropped, as this test judges the loader's lines alone.
        ConsoleCapture err(std::cerr);
        finishTextures();
    }
}

// Hostile sound headers, as an effect and as a tune: each refused by name before any decoder
// sees it (a decoder would divide by a zero rate or size buffers by 65535 channels).
TEST_F(DamagedPack, HostileSoundHeadersAreRefusedByNameBeforeAnyDecoderSeesThem)
{
    const WavFields mono = wavLayout(1, 44100);
    // Holds the same two chunks as the healthy file in the other order, so the order is the only
    // thing to refuse.
    const std::string dataBeforeFmt = riffWave({silentDataChunk(mono, 4410), fmtChunk(mono)});
    const std::string manyChannels = riffWave({fmtChunk(wavLayout(65535, 44100)), silentDataChunk(wavLayout(65535, 44100), 2)});
    const std::string noChannels = riffWave({fmtChunk(wavLayout(0, 44100)), silentDataChunk(wavLayout(0, 44100), 2)});
    // Just the fmt chunk declares 0 Hz; the data chunk is made from the ordinary mono layout.
    const std::string zeroRate = riffWave({fmtChunk(wavLayout(1, 0)), silentDataChunk(mono, 2)});
    // The control case. One channel and 4410 frames give the 4410 samples checked after loading,
    // which shows that the header check does not refuse good files.
    const std::string healthy = riffWave({fmtChunk(mono), silentDataChunk(mono, 4410)});
    const std::string channelsWhy = "65535 channels; the game plays 1 (effects) or 2 (music)";
    const struct {
        const char* what;
        const char* file;
        std::string bytes;
        std::string refusal;
    } cases[] = {
        {"data before fmt", "test.wav", dataBeforeFmt, "data chunk before the fmt chunk"},
        {"65535 channels", "01-mushroom.wav", manyChannels, channelsWhy},
        {"0 channels", "03-orbabsorb.wav", noChannels, "0 channels; the game plays 1 (effects) or 2 (music)"},
        {"zero rate", "tamsiel.wav", zeroRate, "0 Hz, outside 8000 to 192000 Hz"},
        {"a healthy effect", "tamsiel.wav", healthy, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The same bytes go through both paths, the effect loader and openMusicFile. As a tune
        // they are named intro.ogg although they are WAV data, and the healthy one must still
        // open, so the content decides the format and not the extension.
        for (const bool asTune : {false, true}) {
            AssetFixtureDir dir;
            const std::string name = asTune ? "intro.ogg" : c.file;
            dir.write(name, c.bytes);
            // The count runs on from one case to the next, so only the difference is checked: 0
            // for a refused header and 1 for the healthy file. The other sounds are absent from
            // the folder and add nothing.
            const int decodersBefore = soundDecoderOpenings();
            std::string text;
            if (asTune) {
                ConsoleCapture err(std::cerr);
                // The file outlives the music: a closing music seeks its stream back to the start.
                AssetFile file;
                sf::Music music;
                EXPECT_EQ(openMusicFile(music, file, "intro.ogg"), c.refusal.empty());
                text = err.text();
            } else {
                text = loadAndReport();
                ConsoleCapture err(std::cerr);
                finishTextures();
                // A refused effect keeps an empty buffer under its name, so the pointer can be
                // followed and gives 0 samples.
                EXPECT_EQ(getSoundBuffer(c.file)->getSampleCount(), c.refusal.empty() ? 4410u : 0u);
            }
            const std::string prefix = asTune ? "Can't open music: " : "Can't load sound: ";
            const std::vector<std::string> expected =
                c.refusal.empty() ? std::vector<std::string>{} : std::vector<std::string>{prefix + name + " (" + c.refusal + ")"};
            EXPECT_EQ(reportedLines(text, expected), expected);
            EXPECT_EQ(soundDecoderOpenings() - decodersBefore, c.refusal.empty() ? 1 : 0) << name;
        }
    }
}

TEST_F(DamagedPack, FramesOutsideTheirPictureAreSkippedByNameAndLaterMissed)
{
    AssetFixtureDir dir;
    // The size decides which frames fit. ok.png ends at 90 + 10 = 100 and 40 + 10 = 50, exactly on
    // the edges, and is kept; outside.png ends at 95 + 10 = 105 and is skipped.
    dir.writePng("gaia_planet.png", 100, 50);
    dir.write("gaia_planet.json", R"({"frames": {
        "ok.png": {"frame": {"x": 90, "y": 40, "w": 10, "h": 10}},
        "negative.png": {"frame": {"x": 5, "y": 5, "w": -3, "h": 4}},
        "empty.png": {"frame": {"x": 5, "y": 5, "w": 0, "h": 4}},
        "outside.png": {"frame": {"x": 95, "y": 0, "w": 10, "h": 10}},
        "left.png": {"frame": {"x": -1, "y": 0, "w": 10, "h": 10}},
        "huge.png": {"frame": {"x": 0, "y": 0, "w": 2147483647, "h": 2147483647}},
        "text.png": {"frame": "everywhere"}
    }})");
    // Without its picture a sheet's frames cannot be checked: they are kept, unchecked.
    dir.write("lava_planet.json", R"({"frames": {"far.png": {"frame": {"x": 5000, "y": 0, "w": 10, "h": 10}}}})");
    const std::string text = loadAndReport();
    const std::string sheet = "gaia_planet.json: frame \"";
    // The order is part of the check and is not that of the file: text.png, which has no rectangle
    // at all, comes first though it is written last, and the others follow by name.
    EXPECT_EQ(reportedLines(text),
              (std::vector<std::string>{
                  sheet + "text.png\" skipped: has no \"frame\" object",
                  sheet + "empty.png\" skipped: (5, 5, 0, 4) is empty or negative",
                  sheet + "huge.png\" skipped: (0, 0, 2147483647, 2147483647) is not inside the 100x50 picture",
                  sheet + "left.png\" skipped: (-1, 0, 10, 10) is not inside the 100x50 picture",
                  sheet + "negative.png\" skipped: (5, 5, -3, 4) is empty or negative",
                  sheet + "outside.png\" skipped: (95, 0, 10, 10) is not inside the 100x50 picture",
              }));
    ConsoleCapture err(std::cerr);
    finishTextures();
    // Throws away what finishTextures said about the missing pictures, so the checks below see the
    // lookups' own messages and nothing else.
    err.clear();
    EXPECT_EQ(getFrame("gaia_planet.json", "ok.png"), sf::IntRect(90, 40, 10, 10));
    EXPECT_EQ(getFrame("lava_planet.json", "far.png"), sf::IntRect(5000, 0, 10, 10));
    EXPECT_EQ(err.text(), "");
    // A skipped frame is not stored with its bad numbers. Looking it up gives an empty rectangle
    // and a line naming the sheet and the frame.
    EXPECT_EQ(getFrame("gaia_planet.json", "huge.png"), sf::IntRect());
    EXPECT_EQ(err.text(), "json gaia_planet.json does not contain: huge.png\n");
}

TEST_F(DamagedPack, ASheetOfAHundredThousandBadFramesSaysAFewAndCountsTheRest)
{
    AssetFixtureDir dir;
    constexpr int badFrames = 100000;
    std::string frames;
    // Produces "0":0,"1":0 and so on. A comma goes before each entry but the first, and the number
    // 0 stands where a frame object belongs, so all 100000 are bad.
    for (int frame = 0; frame < badFrames; ++frame)
        frames += (frame ? ",\"" : "\"") + std::to_string(frame) + "\":0";
    dir.write("cat_planet.json", "{\"frames\": {" + frames + "}}");
    const std::vector<std::string> lines = reportedLines(loadAndReport());
    // One line per named frame up to the limit, plus the closing count. It has to be an ASSERT,
    // because the loop below would index past the end of a shorter list.
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(maxMessagesPerFile) + 1);
    for (int line = 0; line < maxMessagesPerFile; ++line)
        EXPECT_EQ(lines[static_cast<std::size_t>(line)].rfind("cat_planet.json: frame \"", 0), 0u) << lines[line];
    // The closing line counts the frames that were not named, so the named ones and this number
    // add up to 100000.
    EXPECT_EQ(lines.back(), "cat_planet.json: ... and " + std::to_string(badFrames - maxMessagesPerFile)
                                + " more frames skipped");
    ConsoleCapture err(std::cerr);
    finishTextures();
}

// Asked to stop, the loader reads no further file and leaves the count where it was.
TEST_F(DamagedPack, AStoppedLoaderReadsNothingMore)
{
    AssetFixtureDir dir;
    dir.writePng("start.png", 4, 4);
    // Asked for before loadAssets is called, so the outcome does not hang on timing. It comes
    // after the fixture, whose constructor resets the store. The readable start.png is there so
    // that a loader that carried on would leave a picture behind.
    requestLoaderStop();
    ASSERT_TRUE(loaderStopRequested());
    ConsoleCapture out(std::cout);
    ConsoleCapture err(std::cerr);
    loadAssets();
    EXPECT_EQ(assetsLoaded.load(), 0);
    // The first heading still appears, so the stop takes effect after it and before the first
    // file. The empty stderr below shows that files passed over are not reported as missing.
    EXPECT_EQ(out.text(), "loading images\n");
    EXPECT_EQ(err.text(), "");
    EXPECT_TRUE(pendingImages.empty());
    // The request is not tied to an object of this test, so it is taken back here; otherwise a
    // later test in the process could start with a loader told to stop.
    clearLoaderStop();
}

} // namespace
