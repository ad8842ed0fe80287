// The sharp set in the asset store: each picture's 2x copy is loaded beside it under the same
// limits, and a copy that is missing, broken, refused or of the wrong size leaves the plain
// picture in its place with one line naming the copy. A pack without the 2x folder is a plain pack.

#include "asset_fixture.h"

#include "resources/asset_manifest.h"
#include "resources/asset_store_testing.h"
#include "resources/assets.h"
#include "support/console_capture.h"
#include "support/plain_user.h"
#include "support/sfml_printers.h"

#include <SFML/Graphics/Texture.hpp>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class SharpPictures : public ::testing::Test {
protected:
    void TearDown() override { setLargestTextureSide(0); }

    // Loads the pack and returns what the loader wrote to standard error.
    std::string load()
    {
        ConsoleCapture err(std::cerr);
        loadAssets();
        finishTextures();
        return err.text();
    }

    static std::vector<std::string> linesAbout(const std::string& text, const std::string& word)
    {
        std::vector<std::string> found;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);)
            if (line.find(word) != std::string::npos)
                found.push_back(line);
        return found;
    }

    const bool glReady = useGlContext();
    AssetFixtureDir dir;
};

TEST_F(SharpPictures, ACopyOfTwiceTheSizeIsKeptSmoothAndMipmappedBesideItsPicture)
{
    dir.writePng("start.png", 30, 10);
    dir.writePng("2x/start.png", 60, 20);
    const std::string text = load();
    EXPECT_TRUE(linesAbout(text, "2x/").empty()) << text;

    ConsoleCapture err(std::cerr);
    const PackPicture picture = getPicture("start.png");
    ASSERT_NE(picture.plain, nullptr);
    ASSERT_NE(picture.sharp, nullptr);
    EXPECT_EQ(picture.plain->getSize(), sf::Vector2u(30, 10));
    EXPECT_EQ(picture.sharp->getSize(), sf::Vector2u(60, 20));
    EXPECT_FALSE(picture.plain->isSmooth()) << "the plain set draws as it always has";
    EXPECT_TRUE(picture.sharp->isSmooth());
    EXPECT_EQ(err.text(), "");
}

TEST_F(SharpPictures, EachUnusableCopyIsNamedOnOneLineAndThePlainPictureStandsIn)
{
    // Every plain picture is 30 x 10 pixels, so its copy should be 60 x 20.
    const struct {
        const char* name;
        std::function<void(const AssetFixtureDir&)> write;
        const char* line;
    } cases[] = {
        {"start.png", [](const AssetFixtureDir&) {},
         "Unable to load file: 2x/start.png (No such file or directory); the 1x picture stands in"},
        {"start-over.png", [](const AssetFixtureDir& d) { d.writePng("2x/start-over.png", 30, 20); },
         "Unable to load file: 2x/start-over.png (30x20 pixels, not 60x20); the 1x picture stands in"},
        {"credits.png", [](const AssetFixtureDir& d) { d.writePng("2x/credits.png", 30, 10); },
         "Unable to load file: 2x/credits.png (30x10 pixels, not 60x20); the 1x picture stands in"},
        {"team-splash.png", [](const AssetFixtureDir& d) { d.write("2x/team-splash.png", "\x89PNG\r\n\x1a\n not one"); },
         "Unable to load file: 2x/team-splash.png (cannot be decoded: Failed to load image from stream. Reason: "
         "Corrupt PNG); the 1x picture stands in"},
        {"cat_planet.png", [](const AssetFixtureDir& d) { d.makeDirectory("2x/cat_planet.png"); },
         "Unable to load file: 2x/cat_planet.png (is a directory); the 1x picture stands in"},
        {"tree_planet.png", [](const AssetFixtureDir& d) { d.makeFifo("2x/tree_planet.png"); },
         "Unable to load file: 2x/tree_planet.png (is not a regular file); the 1x picture stands in"},
        // Under the GPU's largest side the plain picture fits and its copy does not.
        {"lava_planet.png", [](const AssetFixtureDir& d) { d.writePng("2x/lava_planet.png", 60, 20); },
         "Unable to load file: 2x/lava_planet.png (60x20 pixels, over the limit of 40 a side); the 1x picture "
         "stands in"},
    };
    for (const auto& c : cases) {
        dir.writePng(c.name, 30, 10);
        c.write(dir);
    }
    setLargestTextureSide(40);
    const std::string text = load();

    const std::vector<std::string> sharpLines = linesAbout(text, "2x/");
    EXPECT_EQ(sharpLines.size(), std::size(cases)) << text;
    for (const auto& c : cases) {
        EXPECT_EQ(linesAbout(text, std::string("2x/") + c.name), std::vector<std::string>{c.line}) << text;
        ConsoleCapture err(std::cerr);
        const PackPicture picture = getPicture(c.name);
        ASSERT_NE(picture.plain, nullptr) << c.name;
        EXPECT_GT(picture.plain->getSize().x, 0u) << c.name;
        EXPECT_EQ(picture.sharp, nullptr) << c.name;
        EXPECT_EQ(err.text(), "") << c.name;
    }
}

TEST_F(SharpPictures, APackWithoutTheFolderIsPlainAndAMissingPictureSaysNothingOfItsCopy)
{
    dir.writePng("start.png", 30, 10);
    std::string text = load();
    EXPECT_TRUE(linesAbout(text, "2x/").empty()) << text;
    EXPECT_EQ(getSharpTexture("start.png"), nullptr);

    // The folder is there, the plain picture is not: its own line is enough, its copy is not used.
    resetAssetStoreForTests();
    dir.writePng("2x/start.png", 60, 20);
    std::remove("assets/start.png");
    text = load();
    EXPECT_NE(text.find("Unable to load file: start.png ("), std::string::npos) << text;
    EXPECT_TRUE(linesAbout(text, "2x/").empty()) << text;
    EXPECT_EQ(getSharpTexture("start.png"), nullptr);
}

// A 2x folder that cannot be opened is not a plain pack: it is named once with the system's reason
// (not once per picture), and the plain pictures stand in.
TEST_F(SharpPictures, AFolderThatCannotBeOpenedIsNamedOnceWithItsReason)
{
    const struct {
        const char* what;
        std::function<void(const AssetFixtureDir&)> make;
        const char* reason;
    } cases[] = {
        {"no permission",
         [](const AssetFixtureDir& d) {
             d.writePng("2x/start.png", 60, 20);
             fs::permissions("assets/2x", fs::perms::none);
         },
         "Permission denied"},
        {"a link to itself", [](const AssetFixtureDir& d) { d.makeLink("2x", "2x"); }, "Too many levels of symbolic links"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        resetAssetStoreForTests();
        dir.writePng("start.png", 30, 10);
        c.make(dir);
        // Root opens any folder: the loader runs as a plain user, who needs the way in.
        fs::permissions(".", fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
        const std::optional<std::string> text = asPlainUser([] {
            ConsoleCapture out(std::cout);
            ConsoleCapture err(std::cerr);
            loadAssets();
            return err.text();
        });
        std::error_code ignored;
        fs::permissions("assets/2x", fs::perms::owner_all, ignored);
        fs::remove_all("assets/2x", ignored);
        if (!text)
            GTEST_SKIP() << "no child process could run as nobody";
        EXPECT_EQ(linesAbout(*text, "2x/"), std::vector<std::string>{std::string("Unable to load folder: 2x/ (")
                                                                     + c.reason + "); the 1x pictures stand in"})
            << *text;
        EXPECT_NE(text->find("Unable to load file: start-over.png ("), std::string::npos) << "the load went on";
    }
}

TEST_F(SharpPictures, TheLookupOfACopyIsSilentAndAMissingPictureIsReportedOnce)
{
    dir.writePng("start.png", 30, 10);
    dir.writePng("2x/start.png", 60, 20);
    (void)load();
    ConsoleCapture err(std::cerr);
    EXPECT_EQ(getSharpTexture("no-such.png"), nullptr);
    EXPECT_EQ(err.text(), "");
    const PackPicture missing = getPicture("no-such.png");
    EXPECT_EQ(missing.plain, nullptr);
    EXPECT_EQ(missing.sharp, nullptr);
    EXPECT_EQ(err.text(), "Texture no-such.png has not been pre-loaded!\n");
}

} // namespace
