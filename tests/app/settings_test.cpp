#include "app/settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A fresh folder per test, removed afterwards.
class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() /
                 ("lumivor-settings-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        file = folder / "lumivor" / "settings.ini";
    }
    void TearDown() override
    {
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(folder);
    }

    void writeText(const std::string& text)
    {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    [[nodiscard]] std::string fileText() const
    {
        std::ifstream in(file);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    [[nodiscard]] int filesInFolder() const
    {
        return static_cast<int>(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()));
    }

    fs::path folder;
    fs::path file;
    std::ostringstream warnings;
};

int lineCount(const std::string& text)
{
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

} // namespace

TEST_F(SettingsFile, EveryCombinationRoundTrips)
{
    for (const bool fullscreen : {false, true})
        for (const bool muted : {false, true})
            for (const int volume : {0, 10, 70, 100}) {
                const Settings settings{fullscreen, muted, volume};
                ASSERT_TRUE(writeSettings(file, settings, warnings));
                EXPECT_EQ(readSettings(file, warnings), settings) << fileText();
            }
    EXPECT_EQ(warnings.str(), "");
    EXPECT_EQ(filesInFolder(), 1) << "no temporary is left behind";
}

TEST_F(SettingsFile, WhatIsWrongGetsItsDefaultAndOneWarningLineNamingTheFile)
{
    const struct {
        const char* text;
        Settings expected;
        bool warns;
    } cases[] = {
        {"", Settings{}, false},
        {"# only a comment\n\n[lumivor]\n", Settings{}, false},
        {"fullscreen = true\n", Settings{true, false, 100}, false},
        {"  volume=40  \r\nmuted=true\r\n", Settings{false, true, 40}, false},
        {"volume = 101\nmuted = true\n", Settings{false, true, 100}, true},
        {"volume = -10\nfullscreen = true\n", Settings{true, false, 100}, true},
        {"volume = 50%\n", Settings{}, true},
        {"volume = \n", Settings{}, true},
        {"fullscreen = yes\nvolume = 30\n", Settings{false, false, 30}, true},
        {"muted = TRUE\n", Settings{}, true},
        {"\x01\xff garbage \x7f\nfullscreen = true\n", Settings{true, false, 100}, true},
        {"brightness = 3\n", Settings{}, true},
        {"volume = 99999999999999999999\nmuted = maybe\nwhat\n", Settings{}, true},
    };
    for (const auto& c : cases) {
        writeText(c.text);
        warnings.str("");
        EXPECT_EQ(readSettings(file, warnings), c.expected) << c.text;
        if (c.warns) {
            EXPECT_EQ(lineCount(warnings.str()), 1) << c.text << " gave: " << warnings.str();
            EXPECT_NE(warnings.str().find(file.string()), std::string::npos) << warnings.str();
        } else {
            EXPECT_EQ(warnings.str(), "") << c.text;
        }
    }
}

TEST_F(SettingsFile, MissingGivesTheDefaultsSilentlyAndUnreadableWithAWarning)
{
    EXPECT_EQ(readSettings(file, warnings), Settings{});
    EXPECT_EQ(warnings.str(), "");
    fs::create_directories(file); // a folder where the file should be
    EXPECT_EQ(readSettings(file, warnings), Settings{});
    EXPECT_EQ(lineCount(warnings.str()), 1);
    EXPECT_NE(warnings.str().find(file.string()), std::string::npos);
}

TEST_F(SettingsFile, ACrashBetweenWriteAndRenameLeavesTheOldFileWhole)
{
    const Settings before{true, false, 60};
    ASSERT_TRUE(writeSettings(file, before, warnings));
    const std::string oldText = fileText();
    const std::optional<fs::path> staged = stageSettings(file, Settings{false, true, 0}, warnings);
    ASSERT_TRUE(staged);
    // The program dies here: the rename never happens.
    EXPECT_EQ(fileText(), oldText);
    EXPECT_EQ(readSettings(file, warnings), before);
    // The next run's write still lands.
    ASSERT_TRUE(writeSettings(file, Settings{false, true, 0}, warnings));
    EXPECT_EQ(readSettings(file, warnings), (Settings{false, true, 0}));
    EXPECT_EQ(warnings.str(), "");
}

TEST_F(SettingsFile, AnUnwritableFolderIsReportedOnceAndTheGameKeepsTheNewValues)
{
    std::vector<fs::path> unwritable = {"/proc/lumivor-nowhere/lumivor/settings.ini"};
    // Root writes through permissions; anyone else cannot.
    if (::geteuid() != 0) {
        fs::create_directories(file.parent_path());
        fs::permissions(file.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
        unwritable.push_back(file);
    }
    for (const fs::path& place : unwritable) {
        warnings.str("");
        SettingsKeeper keeper(place, warnings);
        keeper.change(Settings{false, true, 100});
        keeper.change(Settings{false, true, 90});
        keeper.change(Settings{true, true, 90});
        EXPECT_EQ(keeper.current(), (Settings{true, true, 90}));
        EXPECT_EQ(lineCount(warnings.str()), 1) << warnings.str();
        EXPECT_NE(warnings.str().find(place.string()), std::string::npos) << warnings.str();
    }
}

TEST_F(SettingsFile, AFileInPlaceOfTheFolderIsReportedOnce)
{
    std::ofstream(folder / "lumivor") << "not a folder";
    SettingsKeeper keeper(file, warnings);
    keeper.change(Settings{false, true, 100});
    keeper.change(Settings{false, false, 100});
    EXPECT_EQ(keeper.current(), Settings{});
    EXPECT_EQ(lineCount(warnings.str()), 1) << warnings.str();
}

TEST_F(SettingsFile, TheKeeperWritesOnlyWhenSomethingChanges)
{
    SettingsKeeper keeper(file, warnings);
    keeper.change(Settings{});
    EXPECT_FALSE(fs::exists(file)) << "the defaults unchanged write nothing";
    keeper.change(Settings{false, false, 80});
    ASSERT_TRUE(fs::exists(file));
    const auto written = fs::last_write_time(file);
    fs::last_write_time(file, written - std::chrono::hours(1));
    keeper.change(Settings{false, false, 80});
    EXPECT_EQ(fs::last_write_time(file), written - std::chrono::hours(1)) << "same values, no write";
    EXPECT_EQ(SettingsKeeper(file, warnings).current(), (Settings{false, false, 80}));
}

TEST(SettingsPath, FollowsXdgConfigHomeAndFallsBackToDotConfig)
{
    const char* savedXdg = std::getenv("XDG_CONFIG_HOME");
    const std::string xdg = savedXdg ? savedXdg : "";
    ::setenv("XDG_CONFIG_HOME", "/tmp/elsewhere", 1);
    EXPECT_EQ(settingsFilePath(), fs::path("/tmp/elsewhere/lumivor/settings.ini"));
    ::setenv("XDG_CONFIG_HOME", "", 1);
    EXPECT_EQ(settingsFilePath(), fs::path(std::getenv("HOME")) / ".config/lumivor/settings.ini");
    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(settingsFilePath(), fs::path(std::getenv("HOME")) / ".config/lumivor/settings.ini");
    if (savedXdg)
        ::setenv("XDG_CONFIG_HOME", xdg.c_str(), 1);
}
