// Which folder the game reads its pack from, whatever the working directory.
#include "asset_fixture.h"

#include "resources/asset_file.h"
#include "resources/assets.h"
#include "resources/pack_folder.h"
#include "support/console_capture.h"
#include "support/sfml_printers.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A scratch tree with every place a pack may be: work/assets, data/assets,
// prefix/games/assets (beside the program) and prefix/share/games/lumivor/assets.
class PackPlacesTree final {
public:
    // Creates only the working and program directories. The data and installed folders stay absent
    // until a test asks for them, so a place without a folder is covered too.
    PackPlacesTree()
    {
        std::string pattern = (fs::temp_directory_path() / "lumivor-places-XXXXXX").string();
        // mkdtemp replaces the X's inside the string itself, so afterwards the pattern is the path
        // of the new folder.
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        root_ = pattern;
        fs::create_directories(work());
        fs::create_directories(programDirectory());
    }
    ~PackPlacesTree()
    {
        // The overload with an error code reports failure without throwing for file system errors,
        // which matters because an exception leaving a destructor ends the program.
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    // The destructor deletes the folder, so a copy would delete it while the other object still
    // uses it.
    PackPlacesTree(const PackPlacesTree&) = delete;
    PackPlacesTree& operator=(const PackPlacesTree&) = delete;

    [[nodiscard]] fs::path work() const { return root_ / "work"; }
    [[nodiscard]] fs::path data() const { return root_ / "data"; }
    [[nodiscard]] fs::path programDirectory() const { return root_ / "prefix" / "games"; }
    [[nodiscard]] fs::path besideProgram() const { return programDirectory() / "assets"; }
    [[nodiscard]] fs::path installed() const { return root_ / "prefix" / "share" / "games" / "lumivor" / "assets"; }

    // A folder holds the pack once the manifest's first picture is in it.
    static void putPack(const fs::path& folder)
    {
        fs::create_directories(folder);
        // These three bytes are not a picture. The search tests need only the file's presence; the
        // test that really loads the pack writes its own image.
        std::ofstream(folder / "lumivor-bg.png") << "png";
    }

    // Gives the search the parent folders, without "assets" at the end. With dataSet false the
    // data folder stays without a value, which stands for the unset variable.
    [[nodiscard]] PackPlaces places(bool dataSet) const
    {
        PackPlaces places;
        places.workingDirectory = work();
        if (dataSet)
            places.dataDirectory = data().string();
        places.programDirectory = programDirectory();
        return places;
    }

private:
    fs::path root_;
};

// The search reports folders with a closing slash, so expected paths need one as well.
std::string slashed(const fs::path& folder)
{
    return folder.string() + "/";
}

// Each place is a separate bit, so several fit in one int: BesideProgram | Installed is 4 + 8 =
// 12, and testing it with & DataDirectory gives 0.
enum Place { WorkingDirectory = 1, DataDirectory = 2, BesideProgram = 4, Installed = 8 };

struct SearchCase {
    const char* name;
    int holding;    // places that hold a pack
    bool dataSet;   // whether $LUMIVOR_DATA_DIR is set
    Place expected; // where the answer must be
};

// The first four rows show that each place is found alone. The next three drop the winner one at a
// time, which pins the order. In the last row the data folder does hold a pack, but with the
// variable unset the search must pass it by and answer Installed.
const SearchCase searchCases[] = {
    {"working directory only", WorkingDirectory, true, WorkingDirectory},
    {"data folder only", DataDirectory, true, DataDirectory},
    {"beside the program only", BesideProgram, true, BesideProgram},
    {"installed prefix only", Installed, true, Installed},
    {"working directory beats all", WorkingDirectory | DataDirectory | BesideProgram | Installed, true, WorkingDirectory},
    {"data folder beats the program's", DataDirectory | BesideProgram | Installed, true, DataDirectory},
    {"beside the program beats installed", BesideProgram | Installed, true, BesideProgram},
    {"unset variable skips the data folder", DataDirectory | Installed, false, Installed},
};

} // namespace

TEST(PackFolderSearch, TakesTheFirstPlaceHoldingThePack)
{
    for (const SearchCase& c : searchCases) {
        SCOPED_TRACE(c.name);
        // A new tree for each row, so packs from an earlier row cannot answer for a later one.
        const PackPlacesTree tree;
        if (c.holding & WorkingDirectory)
            PackPlacesTree::putPack(tree.work() / "assets");
        if (c.holding & DataDirectory)
            PackPlacesTree::putPack(tree.data() / "assets");
        if (c.holding & BesideProgram)
            PackPlacesTree::putPack(tree.besideProgram());
        if (c.holding & Installed)
            PackPlacesTree::putPack(tree.installed());

        const PackSearch search = searchPackFolder(tree.places(c.dataSet));
        EXPECT_TRUE(search.found);
        switch (c.expected) {
        // The working directory's pack keeps today's relative name, so file messages read as before.
        case WorkingDirectory: EXPECT_EQ(search.folder, "assets/"); break;
        case DataDirectory: EXPECT_EQ(search.folder, slashed(tree.data() / "assets")); break;
        case BesideProgram: EXPECT_EQ(search.folder, slashed(tree.besideProgram())); break;
        case Installed: EXPECT_EQ(search.folder, slashed(tree.installed())); break;
        }
    }
}

TEST(PackFolderSearch, NowhereNamesEveryPlaceInOneLineAndFallsBackToAssets)
{
    const PackPlacesTree tree;
    // Folders without the pack's first file, or with a folder in its place, do not count.
    fs::create_directories(tree.work() / "assets");
    fs::create_directories(tree.data() / "assets" / "lumivor-bg.png");
    // Here a regular file stands where the folder should be, and the installed folder does not
    // exist at all, so the four places fail in four different ways.
    std::ofstream(tree.besideProgram()) << "a file, not a folder";

    const PackSearch search = searchPackFolder(tree.places(true));
    EXPECT_FALSE(search.found);
    EXPECT_EQ(search.folder, "assets/");
    // All four are listed in search order without a reason in brackets, because a pack that is
    // simply absent is not an error of the system.
    EXPECT_EQ(packNotFoundLine(search),
              "Lumivor cannot find its asset pack; looked in: " + slashed(tree.work() / "assets") + ", "
                  + slashed(tree.data() / "assets") + ", " + slashed(tree.besideProgram()) + ", "
                  + slashed(tree.installed()));

    const PackSearch unset = searchPackFolder(tree.places(false));
    // The unset variable keeps its position in the list, so the line still accounts for four
    // places.
    EXPECT_EQ(unset.searched.at(1), "$LUMIVOR_DATA_DIR/assets (not set)");
    EXPECT_EQ(unset.searched.size(), 4u);
}

// $LUMIVOR_DATA_DIR may hold anything: the line shows it, never obeys it.
TEST(PackFolderSearch, AFolderNameWithEscapesOrBytesThatAreNotUtf8IsShownPrintably)
{
    const PackPlacesTree tree;
    PackPlaces places = tree.places(false);
    // The literal is split after \x07 because a hex escape takes every hex digit that follows, and
    // c, a and f are all hex digits. ESC, BEL and the lone byte E9 each become one '?', while the
    // valid two-byte letter at the end stays.
    places.dataDirectory = "/tmp/\x1b]2;owned\x07" "caf\xe9" "/zo\xc3\xab";
    const std::string line = packNotFoundLine(searchPackFolder(places));
    EXPECT_NE(line.find(", /tmp/?]2;owned?caf?/zo\xc3\xab/assets/, "), std::string::npos) << line;
}

TEST(PackFolderSearch, APlaceTheSystemCannotReadIsNamedWithTheSystemsReason)
{
    const PackPlacesTree tree;
    fs::create_directories(tree.work() / "assets");
    // A relative link target is resolved from the link's own folder, so this link points to itself
    // and following it fails with a loop error.
    fs::create_symlink("lumivor-bg.png", tree.work() / "assets" / "lumivor-bg.png");
    fs::create_directories(tree.data() / "assets");
    const bool permissionsHold = ::geteuid() != 0; // the superuser reads everything
    if (permissionsHold) {
        PackPlacesTree::putPack(tree.data() / "assets");
        // The pack is really there, so only the missing permissions can make this place fail. For
        // the superuser the folder is left empty instead, which gives an ordinary miss with no
        // reason.
        fs::permissions(tree.data() / "assets", fs::perms::none);
    }
    const PackSearch search = searchPackFolder(tree.places(true));
    // The permissions come back before any check and before the tree is destroyed, since its
    // destructor could not empty a folder it may not open.
    if (permissionsHold)
        fs::permissions(tree.data() / "assets", fs::perms::owner_all);
    EXPECT_FALSE(search.found);
    EXPECT_EQ(search.searched.at(0), slashed(tree.work() / "assets") + " (Too many levels of symbolic links)");
    EXPECT_EQ(search.searched.at(1),
              slashed(tree.data() / "assets") + (permissionsHold ? " (Permission denied)" : ""));
}

TEST(PackFolderSearch, ThisProcessPlacesComeFromTheEnvironmentAndTheProgramPath)
{
    ::setenv("LUMIVOR_DATA_DIR", "/somewhere/data", 1);
    // The places are read while the variable is set, and it is removed again before the checks so
    // that the last one can see it unset.
    const PackPlaces places = currentPackPlaces();
    ::unsetenv("LUMIVOR_DATA_DIR");
    EXPECT_EQ(places.dataDirectory.value_or(""), "/somewhere/data");
    EXPECT_EQ(places.workingDirectory, fs::current_path());
    // The test program sits in the build's tests/ folder.
    EXPECT_TRUE(fs::exists(places.programDirectory / "test_resources")) << places.programDirectory;
    EXPECT_FALSE(currentPackPlaces().dataDirectory.has_value());
}

class ChosenPackFolder : public ::testing::Test {
protected:
    // This body runs before the members are destroyed, so the folder choice is put back while the
    // tree still exists. Otherwise later tests in this process could be sent to a deleted pack.
    ~ChosenPackFolder() override
    {
        ::unsetenv("LUMIVOR_DATA_DIR");
        usePackFolder("assets/");
    }
    const bool glReady = useGlContext();
    AssetFixtureDir workingDirectory; // an empty working directory, no assets/ in it
    PackPlacesTree tree;
};

TEST_F(ChosenPackFolder, TheLoaderReadsThePackFoundThroughTheVariable)
{
    ASSERT_TRUE(glReady);
    const fs::path pack = tree.data() / "assets";
    fs::create_directories(pack);
    sf::Image image;
    // The size of 4 by 3 is checked at the end, to show that the texture came from this file.
    image.create(4, 3, sf::Color::Red);
    ASSERT_TRUE(image.saveToFile((pack / "lumivor-bg.png").string()));
    ::setenv("LUMIVOR_DATA_DIR", tree.data().c_str(), 1);

    ConsoleCapture err(std::cerr);
    choosePackFolder();
    EXPECT_EQ(err.text(), "");
    // The pack has no start.png: the path is built from the chosen folder and the name, whether or
    // not the file exists.
    EXPECT_EQ(assetPath("start.png"), slashed(pack) + "start.png");

    // The error capture above is still active, so from here both streams of the loader are kept
    // out of the test output.
    ConsoleCapture out(std::cout);
    loadAssets();
    finishTextures();
    const sf::Texture* texture = getTexture("lumivor-bg.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getSize(), sf::Vector2u(4, 3));
}

TEST_F(ChosenPackFolder, NoPackAnywhereWritesOneLineThenReadsAssetsAsBefore)
{
    ConsoleCapture err(std::cerr);
    choosePackFolder();
    const std::string text = err.text();
    // rfind with position 0 can only match at the very start, so this checks that the text begins
    // with the message.
    EXPECT_EQ(text.rfind("Lumivor cannot find its asset pack; looked in: ", 0), 0u) << text;
    EXPECT_NE(text.find("$LUMIVOR_DATA_DIR/assets (not set)"), std::string::npos) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    // With no pack found, paths are relative to the working directory again.
    EXPECT_EQ(assetPath("start.png"), "assets/start.png");
}
