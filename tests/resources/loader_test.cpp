/*
 * Runs the whole loader over folders that are empty, healthy or broken and checks its console
 * text, counters and tables. The work has two halves: loadAssets reads the files, raises
 * assetsLoaded and leaves pictures in pendingImages, then finishTextures turns those into
 * textures, which needs a current GL context. Lookups come last, through getTexture,
 * getSoundBuffer and getFrame. Many messages are compared word for word, so rewording one in the
 * loader means changing it here too.
 */
#include "asset_fixture.h"

#include "resources/asset_manifest.h"
#include "resources/asset_tables.h"
#include "resources/assets.h"
#include "resources/library_messages.h"
#include "support/console_capture.h"
#include "support/sfml_printers.h"

#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// The pictures in the order finishTextures reports them. textureFailures cuts at single spaces, so
// a doubled or trailing space would produce an empty name. The first literal ends in a space
// because adjacent literals are joined with nothing between them.
const char* const allImages =
    "lumivor-bg.png start-over.png start.png team-splash.png gaia_planet.png mushroom_planet.png "
    "lava_planet.png metal_planet.png tree_planet.png space-background.png cat_planet.png credits.png";

// The loader's stderr when no file at all can be read: one line per file, naming it.
std::string missingEverything()
{
    const std::string missing = " (No such file or directory)\n";
    std::string expected;
    // The loops follow the loader's own order: pictures, descriptions, cue sounds, then the
    // counted sounds. The result is compared as one string, so a changed order fails as surely as
    // a changed word.
    for (const char* name : imageFiles)
        expected += "Unable to load file: " + std::string(name) + missing;
    for (const char* name : spriteSheetFiles)
        expected += "Can't load json files: " + std::string(name) + missing;
    for (const char* name : cueSoundFiles)
        expected += "Can't load sound: " + std::string(name) + missing;
    for (const char* name : soundFiles)
        expected += "Can't load sound: " + std::string(name) + missing;
    return expected;
}

// Gives the text finishTextures prints when none of the pictures has pixels: one line per name in
// allImages, with no reason added, since the loader has already given it.
std::string textureFailures()
{
    std::string expected;
    std::string names = allImages;
    std::size_t start = 0;
    while (start < names.size()) {
        const std::size_t end = names.find(' ', start);
        // The last name has no space after it, so find gives npos and substr takes the rest. For
        // the first name the space is at 14, which gives the 14 characters of "lumivor-bg.png".
        const std::string name = names.substr(start, end == std::string::npos ? std::string::npos : end - start);
        expected += "Unable to creature texture from loaded image: " + name + "\n";
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return expected;
}

// Members are built in the order declared, so a GL context is current before dir resets the store,
// and a test body starts with both ready.
class LoaderTest : public ::testing::Test {
protected:
    const bool glReady = useGlContext();
    AssetFixtureDir dir;
};

TEST_F(LoaderTest, MissingFolderStillCountsEveryEntryAndLeavesEmptyEntries)
{
    {
        ConsoleCapture out(std::cout);
        ConsoleCapture err(std::cerr);
        loadAssets();
        EXPECT_EQ(out.text(), "loading images\nloading spritedata\nloading sounds\n");
        EXPECT_EQ(err.text(), missingEverything());
    }
    // The total covers the pictures, the descriptions and soundFiles. The cue sounds are loaded
    // and reported but stay out of it.
    EXPECT_EQ(assetsLoaded.load(), 32);
    EXPECT_EQ(assetsTotal.load(), 32);
    // Pictures that could not be read are queued too, without pixels, which is how finishTextures
    // comes to make an entry for each name.
    EXPECT_EQ(pendingImages.size(), 12u);

    {
        ConsoleCapture err(std::cerr);
        finishTextures();
        EXPECT_EQ(err.text(), textureFailures());
    }
    EXPECT_TRUE(pendingImages.empty());

    ConsoleCapture err(std::cerr);
    for (const char* name : imageFiles) {
        // A failed picture is an empty texture and not a null pointer, so drawing code can use the
        // result without a check for each name.
        const sf::Texture* texture = getTexture(name);
        ASSERT_NE(texture, nullptr) << name;
        EXPECT_EQ(texture->getSize(), sf::Vector2u(0, 0)) << name;
    }
    for (const char* name : soundFiles) {
        const sf::SoundBuffer* buffer = getSoundBuffer(name);
        ASSERT_NE(buffer, nullptr) << name;
        EXPECT_EQ(buffer->getSampleCount(), 0u) << name;
    }
    for (const char* name : cueSoundFiles)
        EXPECT_NE(getSoundBuffer(name), nullptr) << name << " is uncounted but still has its entry";
    // Looking up a name whose file failed is silent; the failure was reported when it was loaded.
    EXPECT_EQ(err.text(), "");
    // An unreadable description is loaded-but-empty: a miss names the frame, not the file.
    for (const char* name : spriteSheetFiles) {
        err.clear();
        EXPECT_EQ(getFrame(name, "gaia-planet.png"), sf::IntRect());
        EXPECT_EQ(err.text(), std::string("json ") + name + " does not contain: gaia-planet.png\n");
    }
}

// SFML writes its own line when the GPU refuses a texture; the player gets it inside the game's
// line naming the picture, and a picture refused earlier (its reason already said) adds nothing.
TEST_F(LoaderTest, APictureTheGpuRefusesIsOneLineWithSfmlsReasonAndSfmlSaysNothingOfItsOwn)
{
    // One more than this machine's GPU accepts, so the refusal happens whatever the hardware. A
    // height of 1 keeps the picture small in memory.
    const unsigned tooWide = sf::Texture::getMaximumSize() + 1;
    const auto wide = [tooWide] {
        auto image = std::make_unique<sf::Image>();
        image->create(tooWide, 1, sf::Color::Red);
        return image;
    };
    // Put straight into the queue, because the loader has a side limit of its own and could turn
    // such a picture away before the GPU is asked.
    pendingImages.push_back({"start.png", wide()});
    // An image without pixels, the same as the loader queues for a file it could not read.
    pendingImages.push_back({"credits.png", std::make_unique<sf::Image>()});
    pendingSharpImages.push_back({"start.png", wide()});
    ConsoleCapture err(std::cerr);
    std::string sfmlAlone;
    {
        // An outer catcher: whatever finishTextures let through to SFML's error stream on this
        // thread would end up here, so an empty text shows that it was caught further in.
        const LibraryMessages outside;
        finishTextures();
        sfmlAlone = outside.caught();
    }
    EXPECT_EQ(sfmlAlone, "");
    // The quote stops after the size asked for, such as 16385x1 where the GPU's limit is 16384.
    // What SFML says after that is not compared.
    const std::string refused = "(Failed to create texture, its internal size is too high (" + std::to_string(tooWide) + "x1";
    const std::string text = err.text();
    std::istringstream lines(text);
    std::string line;
    ASSERT_TRUE(std::getline(lines, line)) << text;
    EXPECT_EQ(line.rfind("Unable to creature texture from loaded image: start.png " + refused, 0), 0u) << line;
    // Only the start of the line was compared, so this shows that SFML's words close within the
    // same line.
    EXPECT_EQ(line.back(), ')') << line;
    ASSERT_TRUE(std::getline(lines, line)) << text;
    EXPECT_EQ(line, "Unable to creature texture from loaded image: credits.png");
    ASSERT_TRUE(std::getline(lines, line)) << text;
    EXPECT_EQ(line.rfind("Unable to creature texture from loaded image: 2x/start.png " + refused, 0), 0u) << line;
    EXPECT_NE(line.find("); the 1x picture stands in"), std::string::npos) << line;
    // Three pictures were queued and three lines are allowed, so a stray line from SFML would be a
    // fourth.
    EXPECT_FALSE(std::getline(lines, line)) << text;
    EXPECT_EQ(getTexture("start.png")->getSize(), sf::Vector2u(0, 0));
    // A refused sharp picture gives null, unlike the plain one with its empty texture, so a caller
    // can tell that it must use the 1x picture.
    EXPECT_EQ(getSharpTexture("start.png"), nullptr);
}

TEST_F(LoaderTest, ReadableFilesBecomeTexturesBuffersAndFrames)
{
    dir.writePng("start.png", 262, 52);
    dir.writePng("credits.png", 3, 2);
    dir.writeWav("tamsiel.wav", std::vector<std::int16_t>(441, 1000), 22050);
    dir.write("gaia_planet.json", R"({"frames": {
        "gaia-planet.png": {"frame": {"x": 0, "y": 0, "w": 512, "h": 512}, "rotated": false},
        "gaia-eye1-open.png": {"frame": {"x": 12.9, "y": -3.7, "w": 40, "h": 41}}
    }, "meta": {"image": "gaia_planet.png"}})");

    {
        ConsoleCapture err(std::cerr);
        loadAssets();
        finishTextures();
        const std::string text = err.text();
        EXPECT_EQ(text.find("Unable to load file: start.png"), std::string::npos) << text;
        EXPECT_EQ(text.find("Can't load sound: tamsiel.wav"), std::string::npos) << text;
        EXPECT_NE(text.find("Unable to load file: start-over.png"), std::string::npos) << text;
        // Five descriptions are missing, the one present parses.
        std::size_t jsonFailures = 0;
        // Each search starts one past the last hit; starting at the hit itself would find it again
        // for ever.
        for (std::size_t at = text.find("Can't load json files: "); at != std::string::npos;
             at = text.find("Can't load json files: ", at + 1))
            ++jsonFailures;
        EXPECT_EQ(jsonFailures, 5u);
    }

    ConsoleCapture err(std::cerr);
    ASSERT_NE(getTexture("start.png"), nullptr);
    EXPECT_EQ(getTexture("start.png")->getSize(), sf::Vector2u(262, 52));
    EXPECT_EQ(getTexture("credits.png")->getSize(), sf::Vector2u(3, 2));
    // Reads the pixels back from the GPU, so the upload is checked as well as the size. The marked
    // corner and the last pixel of the 3x2 picture, at (2, 1), must differ as they were written.
    const sf::Image pixels = getTexture("credits.png")->copyToImage();
    EXPECT_EQ(pixels.getPixel(0, 0), sf::Color(200, 100, 50));
    EXPECT_EQ(pixels.getPixel(2, 1), sf::Color(10, 20, 30));

    ASSERT_NE(getSoundBuffer("tamsiel.wav"), nullptr);
    EXPECT_EQ(getSoundBuffer("tamsiel.wav")->getSampleCount(), 441u);
    EXPECT_EQ(getSoundBuffer("tamsiel.wav")->getSampleRate(), 22050u);

    EXPECT_EQ(getFrame("gaia_planet.json", "gaia-planet.png"), sf::IntRect(0, 0, 512, 512));
    // Fractions are cut towards zero: 12.9 becomes 12 and -3.7 becomes -3, where rounding down
    // would give -4. The negative y is kept because gaia_planet.png is not in this folder, so
    // there is no picture to check the frame against.
    EXPECT_EQ(getFrame("gaia_planet.json", "gaia-eye1-open.png"), sf::IntRect(12, -3, 40, 41));
    EXPECT_EQ(err.text(), "");
}

TEST_F(LoaderTest, BrokenFilesAreReportedAndCountedLikeMissingOnes)
{
    dir.write("start.png", "\x89PNG\r\n\x1a\n but not really a picture");
    dir.write("team-splash.png", "");
    dir.write("tamsiel.wav", "RIFF....WAVEfmt ");
    // Starts from a good file and overwrites one field, as the two copies below do. In the header
    // wavBytes makes, the channel count is at byte 22, the bits per sample at 34 and the data size
    // at 40, so a change to that header would move these offsets.
    std::string hugeClaim = wavBytes(std::vector<std::int16_t>(16, 5), 44100);
    // The bytes are little-endian 0x7FFFFFF0, which is the 2147483632 in the expected message. The
    // 16 samples that really follow take 32 bytes.
    hugeClaim.replace(40, 4, "\xf0\xff\xff\x7f"); // data chunk claims 2 GB
    dir.write("test.wav", hugeClaim);
    std::string noChannels = wavBytes(std::vector<std::int16_t>(16, 5), 44100);
    // The length 2 must be given: as a plain C string "\0\0" is empty, and replace would then
    // remove the field and shift the rest of the header.
    noChannels.replace(22, 2, std::string("\0\0", 2));
    dir.write("01-mushroom.wav", noChannels);
    std::string zeroBits = wavBytes(std::vector<std::int16_t>(16, 5), 44100);
    zeroBits.replace(34, 2, std::string("\0\0", 2));
    dir.write("03-orbabsorb.wav", zeroBits);
    dir.write("04-eyeball-flying.wav", std::string(4096, '\0'));
    // The header is in order but there are no samples, so the refusal comes from SFML filling the
    // buffer and not from the header check.
    dir.write("02-planetorb-soulretract.wav", wavBytes({}, 44100));

    ConsoleCapture err(std::cerr);
    loadAssets();
    EXPECT_EQ(assetsLoaded.load(), 32);
    const std::string text = err.text();
    // Each text is searched for on its own, so the order and the missing-file lines of the other
    // names play no part. The last one stops early and leaves the rest of SFML's wording open.
    for (const char* expected :
         {"Unable to load file: start.png (cannot be decoded: Failed to load image from stream. Reason: Corrupt PNG)\n",
          "Unable to load file: team-splash.png (cannot be decoded: Failed to load image from stream. Reason: Image not "
          "of any known type, or corrupt)\n",
          "Can't load sound: tamsiel.wav (no fmt and no data chunk)\n",
          "Can't load sound: 01-mushroom.wav (0 channels; the game plays 1 (effects) or 2 (music))\n",
          "Can't load sound: 03-orbabsorb.wav (0-bit samples; 8, 16, 24 or 32 bits are taken)\n",
          "Can't load sound: 04-eyeball-flying.wav (not a WAV or Ogg Vorbis file)\n",
          "Can't load sound: test.wav (data chunk declares 2147483632 bytes, 32 follow)\n",
          "Can't load sound: 02-planetorb-soulretract.wav (cannot be decoded: Failed to load sound buffer from samples"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in " << text;
    // The library's own words come inside our line that names the file, never on a line alone.
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        EXPECT_TRUE(line.rfind("Unable to load file: ", 0) == 0 || line.rfind("Can't load sound: ", 0) == 0
                    || line.rfind("Can't load json files: ", 0) == 0)
            << line;
    finishTextures();
    ASSERT_NE(getTexture("start.png"), nullptr);
    EXPECT_EQ(getTexture("start.png")->getSize(), sf::Vector2u(0, 0));
    for (const char* name : soundFiles)
        ASSERT_NE(getSoundBuffer(name), nullptr) << name;
    // A header claiming more than the file holds must not leave the claimed size behind.
    EXPECT_EQ(getSoundBuffer("test.wav")->getSampleCount(), 0u);
}

TEST_F(LoaderTest, BadDescriptionsPrintTheParserErrorAndLeaveAnEmptySheet)
{
    const struct {
        const char* file;
        std::string contents;
        const char* error;
    } cases[] = {
        {"gaia_planet.json", "", "gaia_planet.json: syntax error at line 1 near: \n"},
        {"mushroom_planet.json", "{\"frames\": {\n\"a\": {\"frame\": {\"x\": 1,}}}}",
         "mushroom_planet.json: syntax error at line 2 near: }}}}\n"},
        {"lava_planet.json", "[1, 2,\n 3,, 4]", "lava_planet.json: syntax error at line 2 near: , 4]\n"},
        // Nesting far deeper than any description is refused instead of exhausting the stack.
        {"metal_planet.json", std::string(200000, '['), "metal_planet.json: nested deeper than 32 levels at line 1\n"},
        {"tree_planet.json", [] {
             // Objects are nested here where the case above nests arrays. The 200000 pieces of 5
             // characters make 1000000 bytes, which is under 1 MiB, so the depth is refused and
             // not the size.
             std::string deep;
             for (int i = 0; i < 200000; ++i)
                 deep += "{\"a\":";
             return deep;
         }(), "tree_planet.json: nested deeper than 32 levels at line 1\n"},
    };
    for (const auto& c : cases)
        dir.write(c.file, c.contents);
    // A number beyond a double's range must not throw out of the loader: that frame is skipped.
    dir.write("cat_planet.json", R"({"frames": {"ok.png": {"frame": {"x": 1, "y": 2, "w": 3, "h": 4}},
                                                "a": {"frame": {"x": 1e999, "y": 0, "w": 1, "h": 1}}}})");

    std::string text;
    {
        ConsoleCapture err(std::cerr);
        loadAssets();
        text = err.text();
    }
    EXPECT_EQ(assetsLoaded.load(), 32);
    for (const auto& c : cases) {
        EXPECT_NE(text.find(c.error), std::string::npos) << c.file << " in " << text;
        ConsoleCapture err(std::cerr);
        // In the mushroom file "a" stands before the error and is still not found: a description
        // that fails to parse leaves an empty sheet, not the part already read.
        EXPECT_EQ(getFrame(c.file, "a"), sf::IntRect()) << c.file;
        EXPECT_EQ(err.text(), std::string("json ") + c.file + " does not contain: a\n");
    }
    // All six descriptions exist in this folder and can be read, so the wording for unreadable
    // files must not appear.
    EXPECT_EQ(text.find("Can't load json files"), std::string::npos) << text;
    ConsoleCapture err(std::cerr);
    // Comes from the same file as the frame with 1e999, so losing one frame leaves its neighbour
    // in place.
    EXPECT_EQ(getFrame("cat_planet.json", "ok.png"), sf::IntRect(1, 2, 3, 4));
    EXPECT_EQ(getFrame("cat_planet.json", "a"), sf::IntRect());
    EXPECT_EQ(err.text(), "json cat_planet.json does not contain: a\n");
}

// The main thread may touch the tables once it has seen a complete count: by then
// every decoded image, description and sound buffer must already be in place.
TEST_F(LoaderTest, CompleteCountIsOnlySeenAfterEveryEntryIsStored)
{
    dir.writePng("start.png", 8, 8);
    dir.writeWav("test.wav", std::vector<std::int16_t>(64, 3), 8000);
    dir.write("cat_planet.json", R"({"frames": {"ok.png": {"frame": {"x": 1, "y": 2, "w": 3, "h": 4}}}})");

    ConsoleCapture out(std::cout);
    ConsoleCapture err(std::cerr);
    // The loader gets its own thread while this one plays the waiting main thread. Both captures
    // are made first and outlive the thread, which writes to the two streams.
    std::thread loader(loadAssets);
    std::vector<std::int32_t> seen;
    for (;;) {
        // Acquire is what lets this thread see the table entries written before the count it
        // reads. A relaxed load would leave the table reads below unordered with the loader's
        // writes.
        const std::int32_t loaded = assetsLoaded.load(std::memory_order_acquire);
        const std::int32_t total = assetsTotal.load(std::memory_order_acquire);
        seen.push_back(loaded);
        if (loaded >= total)
            break;
        std::this_thread::yield();
    }
    // Touch the tables before joining: only the counter orders these reads.
    EXPECT_EQ(pendingImages.size(), 12u);
    EXPECT_EQ(frameTable.size(), 6u);
    // The uncounted sounds too: they are stored before the counted ones.
    EXPECT_EQ(soundBufferTable.size(), std::size(soundFiles) + std::size(cueSoundFiles));
    EXPECT_EQ(frameTable.find("cat_planet.json")->second.size(), 1u);
    EXPECT_EQ(soundBufferTable.find("test.wav")->second->getSampleCount(), 64u);
    // Joined only after the tables have been read, since joining earlier would order those reads
    // by itself and hide a count that was raised too soon.
    loader.join();
    // The count may stand still but never fall. Polling sees the same value many times, hence less
    // or equal; the loop starts at 1 because each value is compared with the one before it.
    for (std::size_t i = 1; i < seen.size(); ++i)
        EXPECT_LE(seen[i - 1], seen[i]);
    EXPECT_EQ(seen.back(), 32);
    EXPECT_EQ(assetsLoaded.load(), 32);
}

} // namespace
