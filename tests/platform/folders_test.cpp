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
    // Reads the current value at once, so it must be constructed before the test changes the
    // variable. Only the pointer to the name is kept, so the name must outlive this object; the
    // tests pass literals.
    explicit SavedVariable(const char* name) : name_(name), value_(environmentValue(name)) {}
    // An empty optional means the variable was unset, and passing nullptr removes it again.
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
    // Stops here because an empty folder would make the paths below relative to the working
    // directory, where they might exist by chance.
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(fs::exists(folder / "test_platform") || fs::exists(folder / "test_platform.exe")) << folder;
}

TEST(EnvironmentValue, ReadsWhatWasSetWithItsLettersWhole)
{
    const SavedVariable saved("LUMIVOR_TEST_VALUE");
    setEnvironment("LUMIVOR_TEST_VALUE", "C:\\Users\\Zo\xc3\xab\\Lumi v\xc3\xb6r");
    // value_or turns a missing value into an ordinary mismatch instead of an exception.
    EXPECT_EQ(environmentValue("LUMIVOR_TEST_VALUE").value_or(""), "C:\\Users\\Zo\xc3\xab\\Lumi v\xc3\xb6r");
    setEnvironment("LUMIVOR_TEST_VALUE", nullptr);
    EXPECT_FALSE(environmentValue("LUMIVOR_TEST_VALUE").has_value());
}

#ifdef _WIN32
TEST(SettingsFolder, IsLumivorInTheRoamingApplicationData)
{
    const SavedVariable saved("APPDATA");
    std::string note;
    setEnvironment("APPDATA", "C:\\Users\\Zo\xc3\xab\\AppData\\Roaming");
    EXPECT_EQ(settingsFolder(note).u8string(), "C:\\Users\\Zo\xc3\xab\\AppData\\Roaming\\Lumivor");
    EXPECT_EQ(note, "");
    // Without the variable the shell still knows the folder.
    setEnvironment("APPDATA", nullptr);
    // This is the real folder of whoever runs the test, so only its last name and the existence of
    // its parent are checked.
    const fs::path known = settingsFolder(note);
    EXPECT_EQ(known.filename(), fs::path("Lumivor"));
    EXPECT_TRUE(fs::exists(known.parent_path())) << known;
    EXPECT_EQ(note, "");
}
#else
// An absolute XDG_CONFIG_HOME wins, then .config under HOME, and with neither the result is an
// empty path. An empty value counts as unset, so it gets no remark about being ignored, while a
// relative one is named in the note even when HOME takes over.
TEST(SettingsFolder, FollowsAnAbsoluteXdgConfigHomeThenHomeAndSaysWhatItPassedOver)
{
    const SavedVariable savedConfig("XDG_CONFIG_HOME");
    const SavedVariable savedHome("HOME");
    const struct {
        const char* configHome;
        const char* home;
        const char* folder;
        const char* note;
    } cases[] = {
        {"/tmp/zo\xc3\xab config", "/home/zo\xc3\xab", "/tmp/zo\xc3\xab config/lumivor", ""},
        {"", "/home/zo\xc3\xab", "/home/zo\xc3\xab/.config/lumivor", ""},
        {nullptr, "/home/zo\xc3\xab", "/home/zo\xc3\xab/.config/lumivor", ""},
        // Relative to whatever folder the game happens to start in: the XDG rules say to ignore it.
        {"config", "/home/zo\xc3\xab", "/home/zo\xc3\xab/.config/lumivor",
         "XDG_CONFIG_HOME \"config\" is ignored, as it is not an absolute path; using /home/zo\xc3\xab/.config/lumivor"},
        {"./.config", "/home/zo", "/home/zo/.config/lumivor",
         "XDG_CONFIG_HOME \"./.config\" is ignored, as it is not an absolute path; using /home/zo/.config/lumivor"},
        {"~/.config", nullptr, "",
         "XDG_CONFIG_HOME \"~/.config\" is ignored, as it is not an absolute path, and HOME is not set"},
        {nullptr, nullptr, "", "neither XDG_CONFIG_HOME nor HOME is set, so there is no folder to keep them in"},
        {"", "", "", "neither XDG_CONFIG_HOME nor HOME is set, so there is no folder to keep them in"},
    };
    for (const auto& c : cases) {
        // A nullptr in the table removes the variable, which keeps unset and empty as separate
        // cases.
        setEnvironment("XDG_CONFIG_HOME", c.configHome);
        setEnvironment("HOME", c.home);
        // Starts out filled, so the cases that expect no note also prove that settingsFolder
        // clears old text.
        std::string note = "left over";
        // A null char pointer must not be streamed, so unset cases print a placeholder.
        EXPECT_EQ(settingsFolder(note), fs::path(c.folder)) << (c.configHome ? c.configHome : "(unset)");
        EXPECT_EQ(note, c.note) << (c.configHome ? c.configHome : "(unset)");
    }
}
#endif

} // namespace
