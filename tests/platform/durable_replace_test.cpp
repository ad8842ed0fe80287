// The finished file takes the old one's place in one step, in a folder with any letters.
#include "scratch_folder.h"

#include "app/settings.h"
#include "platform/durable_replace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace fs = std::filesystem;

namespace {

TEST(DurableReplace, PutsTheStagedFileInPlaceOfTheOldOne)
{
    const ScratchFolder folder("replace");
    folder.write("settings.ini", "old");
    folder.write("settings.ini.new", "new");
    std::error_code error;
    // The staged file is the first argument and the file to replace is the second.
    ASSERT_TRUE(replaceFileDurably(folder.path() / "settings.ini.new", folder.path() / "settings.ini", error))
        << error.message();
    EXPECT_EQ(folder.read("settings.ini"), "new");
    EXPECT_FALSE(fs::exists(folder.path() / "settings.ini.new"));
    // A first write has no old file to replace.
    folder.write("first.new", "first");
    // first.ini doesn't exist yet, so replacing must also work as a plain move.
    ASSERT_TRUE(replaceFileDurably(folder.path() / "first.new", folder.path() / "first.ini", error));
    EXPECT_EQ(folder.read("first.ini"), "first");
}

TEST(DurableReplace, AMissingStagedFileIsAnErrorAndTheOldFileStays)
{
    const ScratchFolder folder("replace-missing");
    folder.write("settings.ini", "old");
    std::error_code error;
    // The old content must survive, so the target can't be removed before the staged file is known
    // to be there.
    EXPECT_FALSE(replaceFileDurably(folder.path() / "gone.new", folder.path() / "settings.ini", error));
    EXPECT_TRUE(error);
    EXPECT_EQ(folder.read("settings.ini"), "old");
}

TEST(SettingsInAnyFolder, RoundTripWithNonAsciiLettersInThePath)
{
    const ScratchFolder folder("settings");
    // ScratchFolder creates only its own root, so writeSettings has to make both folders below it.
    // u8path reads the bytes as UTF-8 whatever the system's narrow encoding is.
    const fs::path file = folder.path() / fs::u8path("Zo\xc3\xab") / "Lumivor" / "settings.ini";
    std::ostringstream warnings;
    ASSERT_TRUE(writeSettings(file, Settings{true, true, 30}, warnings)) << warnings.str();
    EXPECT_EQ(readSettings(file, warnings), (Settings{true, true, 30}));
    // Writes over an existing file with other values, so a read that still returned the first
    // settings would fail.
    ASSERT_TRUE(writeSettings(file, Settings{false, true, 70}, warnings));
    EXPECT_EQ(readSettings(file, warnings), (Settings{false, true, 70}));
    EXPECT_EQ(warnings.str(), "");
    // Counts the folder's entries: settings.ini alone gives 1, and a leftover staged file would
    // give 2.
    EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1)
        << "no temporary is left behind";
}

} // namespace
