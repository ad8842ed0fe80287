/*
 * Checks how loaded textures, sounds and sheet frames are looked up by name. The fixture writes a
 * small pack, loads it with both output streams captured, and each test then queries the loaded
 * pack. A miss must return a null pointer or an empty rectangle and write one line to standard
 * error, while a hit must write nothing. The tests compare that text whole, so each starts its own
 * capture before its first lookup.
 */
#include "asset_fixture.h"

#include "resources/assets.h"
#include "support/console_capture.h"
#include "support/sfml_printers.h"

#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

class LookupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir.writePng("start.png", 4, 4);
        dir.writeWav("03-orbabsorb.wav", std::vector<std::int16_t>(100, 7), 44100);
        // The second frame has four different numbers, so a loader that swaps x with y or width
        // with height cannot pass the check for (520, 4, 64, 48).
        dir.write("gaia_planet.json", R"({"frames": {
            "gaia-planet.png": {"frame": {"x": 0, "y": 0, "w": 512, "h": 512}},
            "gaia-eye1-open.png": {"frame": {"x": 520, "y": 4, "w": 64, "h": 48}}}})");
        // Both captures end with SetUp, so what loading writes never mixes into the text a test
        // compares.
        ConsoleCapture out(std::cout);
        ConsoleCapture err(std::cerr);
        loadAssets();
        finishTextures();
    }

    // Members are initialised in this order and before SetUp runs, so the GL context is asked for
    // before anything is loaded.
    const bool glReady = useGlContext();
    AssetFixtureDir dir;
};

TEST_F(LookupTest, MissesWriteTheirMessageAndReturnEmpty)
{
    ConsoleCapture err(std::cerr);
    EXPECT_EQ(getTexture("nope.png"), nullptr);
    EXPECT_EQ(err.text(), "Texture nope.png has not been pre-loaded!\n");

    // Without the clear, the next comparison would also see the texture line above.
    err.clear();
    EXPECT_EQ(getSoundBuffer("nope.wav"), nullptr);
    EXPECT_EQ(err.text(), "Soundbuffer nope.wav has not been pre-loaded!\n");

    err.clear();
    EXPECT_EQ(getFrame("nope.json", "gaia-planet.png"), sf::IntRect());
    EXPECT_EQ(err.text(), "json nope.json has not been loaded!\n");

    err.clear();
    EXPECT_EQ(getFrame("gaia_planet.json", "gaia-eye9-open.png"), sf::IntRect());
    EXPECT_EQ(err.text(), "json gaia_planet.json does not contain: gaia-eye9-open.png\n");

    // Names compare byte for byte: case and the folder prefix matter.
    err.clear();
    EXPECT_EQ(getTexture("Start.png"), nullptr);
    EXPECT_EQ(getTexture("assets/start.png"), nullptr);
    EXPECT_EQ(getFrame("gaia_planet.json", "Gaia-Planet.png"), sf::IntRect());
    EXPECT_EQ(err.text(), "Texture Start.png has not been pre-loaded!\n"
                          "Texture assets/start.png has not been pre-loaded!\n"
                          "json gaia_planet.json does not contain: Gaia-Planet.png\n");
}

TEST_F(LookupTest, AMissInsertsNothingSoEveryRepeatReportsAgain)
{
    ConsoleCapture err(std::cerr);
    // If a miss stored an empty entry, the second pass would find it and stay silent, and the text
    // would be one copy of the lines instead of two.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(getTexture("ghost.png"), nullptr);
        EXPECT_EQ(getFrame("gaia_planet.json", "ghost.png"), sf::IntRect());
        EXPECT_EQ(getFrame("ghost.json", "ghost.png"), sf::IntRect());
    }
    const std::string once = "Texture ghost.png has not been pre-loaded!\n"
                             "json gaia_planet.json does not contain: ghost.png\n"
                             "json ghost.json has not been loaded!\n";
    EXPECT_EQ(err.text(), once + once);
}

TEST_F(LookupTest, EqualNamesInDifferentArraysFindTheSameEntry)
{
    char textureName[] = "start.png";
    std::string textureCopy = "start.png";
    char sheet[] = "gaia_planet.json";
    // std::end of a literal lies past its terminating zero, so the vector holds that zero too and
    // data() is a complete C string.
    std::vector<char> frame(std::begin("gaia-eye1-open.png"), std::end("gaia-eye1-open.png"));
    char sound[32];
    std::strcpy(sound, "03-orbabsorb.wav");

    ConsoleCapture err(std::cerr);
    sf::Texture* literal = getTexture("start.png");
    ASSERT_NE(literal, nullptr);
    // The same characters sit at another address here, so a lookup that compared pointers instead
    // of text would miss.
    EXPECT_EQ(getTexture(textureName), literal);
    EXPECT_EQ(getTexture(textureCopy.c_str()), literal);
    EXPECT_EQ(getSoundBuffer(sound), getSoundBuffer("03-orbabsorb.wav"));
    // Two misses would also compare equal above, as null with null, so this rules them out.
    EXPECT_NE(getSoundBuffer(sound), nullptr);
    const sf::IntRect first = getFrame(sheet, frame.data());
    EXPECT_EQ(first, sf::IntRect(520, 4, 64, 48));
    EXPECT_EQ(getFrame("gaia_planet.json", "gaia-eye1-open.png"), first);
    EXPECT_EQ(getFrame(sheet, frame.data()), first);
    EXPECT_EQ(err.text(), "");
}

TEST_F(LookupTest, FoundEntriesAreTheLoadedOnes)
{
    ConsoleCapture err(std::cerr);
    ASSERT_NE(getTexture("start.png"), nullptr);
    EXPECT_EQ(getTexture("start.png")->getSize(), sf::Vector2u(4, 4));
    ASSERT_NE(getSoundBuffer("03-orbabsorb.wav"), nullptr);
    EXPECT_EQ(getSoundBuffer("03-orbabsorb.wav")->getSampleCount(), 100u);
    EXPECT_EQ(getFrame("gaia_planet.json", "gaia-planet.png"), sf::IntRect(0, 0, 512, 512));
    EXPECT_EQ(err.text(), "");
}

TEST_F(LookupTest, NullNamesAreReportedAsMisses)
{
    ConsoleCapture err(std::cerr);
    EXPECT_EQ(getTexture(nullptr), nullptr);
    EXPECT_EQ(getFrame("gaia_planet.json", nullptr), sf::IntRect());
    // A null name is written as an empty one, which leaves two spaces after "Texture" and nothing
    // after "contain: ".
    EXPECT_EQ(err.text(), "Texture  has not been pre-loaded!\njson gaia_planet.json does not contain: \n");
}

} // namespace
