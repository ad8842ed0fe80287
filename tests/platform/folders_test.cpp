// Where the program is and where the player's settings go, as the system says.
#include "scratch_folder.h"

#include "platform/process.h"
#include "platform/program_folder.h"
#include "platform/settings_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace fs = std::filesystem;

namespace {

// Restores an environment variable when the test ends.
class SavedVariable final {
public:
    explicit SavedVariable(const char* name) : name_(name), value_(environmentValue(name)) {}
    ~SavedVariable() { setEnvironment(name_, value_ ? value_->c_str() : nullptr); }
    SavedVariable(const SavedVariable&) = delete;
    SavedVariable& operator=(const SavedVariable&) = delete;

private:
    const char* name_;
    std::optional<std::string> value_;
};

TEST(ProgramFolder, HoldsTheRunningTestProgram)
{
    const fs::path folder = programFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(fs::exists(folder / "test_platform") || fs::exists(folder / "test_platform.exe")) << folder;
}

TEST(EnvironmentValue, ReadsWhatWasSetWithItsLettersWhole)
{
    const SavedVariable saved("LUMIVOR_TEST_VALUE");
    setEnvironment("LUMIVOR_TEST_VALUE", "C:\\Users\\Zo\xc3\xab\\Lumi v\xc3\xb6r");
    EXPECT_EQ(environmentValue("LUMIVOR_TEST_VALUE").value_or(""), "C:\\Users\\Zo\xc3\xab\\Lumi v\xc3\xb6r");
    setEnvironment("LUMIVOR_TEST_VALUE", nullptr);
    EXPECT_FALSE(environmentValue("LUMIVOR_TEST_VALUE").has_value());
}

#ifdef _WIN32
TEST(SettingsFolder, IsLumivorInTheRoamingApplicationData)
{
    const SavedVariable saved("APPDATA");
    setEnvironment("APPDATA", "C:\\Users\\Zo\xc3\xab\\AppData\\Roaming");
    EXPECT_EQ(settingsFolder().u8string(), "C:\\Users\\Zo\xc3\xab\\AppData\\Roaming\\Lumivor");
    // Without the variable the shell still knows the folder.
    setEnvironment("APPDATA", nullptr);
    EXPECT_EQ(settingsFolder().filename(), fs::path("Lumivor"));
    EXPECT_TRUE(fs::exists(settingsFolder().parent_path())) << settingsFolder();
}
#else
TEST(SettingsFolder, FollowsXdgConfigHomeThenHome)
{
    const SavedVariable savedConfig("XDG_CONFIG_HOME");
    const SavedVariable savedHome("HOME");
    setEnvironment("XDG_CONFIG_HOME", "/tmp/zo\xc3\xab config");
    setEnvironment("HOME", "/home/zo\xc3\xab");
    EXPECT_EQ(settingsFolder(), fs::path("/tmp/zo\xc3\xab config/lumivor"));
    setEnvironment("XDG_CONFIG_HOME", "");
    EXPECT_EQ(settingsFolder(), fs::path("/home/zo\xc3\xab/.config/lumivor"));
    setEnvironment("HOME", nullptr);
    setEnvironment("XDG_CONFIG_HOME", nullptr);
    EXPECT_EQ(settingsFolder(), fs::path());
}
#endif

} // namespace
