/*
 * Runs the settings reader, writer and keeper against real files in a temporary folder and
 * compares the values, the warning text and what is left on disk. Reading turns bad text into
 * defaults plus one warning line; writing stages a temporary beside the file and renames it into
 * place. SettingsKeeper sits on both: it loads when constructed, holds changes in memory, and
 * writes on flush, once changes go quiet, or when destroyed. The fixture's warnings stream gathers
 * text across calls, so tests clear it where one call's message matters. Several tests need POSIX
 * processes, signals or environment calls.
 */
#include "app/settings.h"

#include "app/settings_limits.h"
#include "common/game_clock.h"
#include "resources/asset_limits.h"
#include "support/manual_time.h"
#include "support/plain_user.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <csignal>
#include <set>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A fresh folder per test, removed afterwards.
class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Process id and test name together keep parallel runs apart. The folder is emptied first
        // in case an earlier run with the same id left one behind.
        folder = fs::temp_directory_path() /
                 ("lumivor-settings-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        // The lumivor folder is not made here, so a test that writes first also checks that the
        // writer creates it.
        file = folder / "lumivor" / "settings.ini";
    }
    void TearDown() override
    {
        // Owner rights come back first, since removing entries needs write permission on the
        // folder that holds them.
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(folder);
    }

    void writeText(const std::string& text)
    {
        fs::create_directories(file.parent_path());
        // The unnamed stream closes at the end of the statement, so the text is on disk before the
        // caller reads it.
        std::ofstream(file) << text;
    }
    [[nodiscard]] std::string fileText() const
    {
        // A file that cannot be opened gives an empty string, not an error.
        std::ifstream in(file);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    [[nodiscard]] int filesInFolder() const
    {
        // Counts entries of every kind, so a leftover temporary shows up. It throws if the folder
        // does not exist.
        return static_cast<int>(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()));
    }

    fs::path folder;
    fs::path file;
    std::ostringstream warnings;
};

// Counts line ends, so a warning without its final newline would count as zero lines.
int lineCount(const std::string& text)
{
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

} // namespace

TEST_F(SettingsFile, EveryCombinationRoundTrips)
{
    // Sixteen combinations go to the same path, so all but the first also replace an existing
    // file.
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
    // A bad value costs only its own key: with volume 101 and muted true, muted is still read.
    // Volume -10 comes back as 100, the default, so a value out of range is not clamped to the
    // nearest end.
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
            // The last case has three problems and must still give a single line.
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
    // This makes reading fail for root too, which taking away permissions would not.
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
    // Staging is the first half of a write: the new text is in a temporary, and the settings file
    // is untouched until the rename.
    const std::optional<fs::path> staged = stageSettings(file, Settings{false, true, 0}, warnings);
    ASSERT_TRUE(staged);
    // The program dies here: the rename never happens.
    EXPECT_EQ(fileText(), oldText);
    EXPECT_EQ(readSettings(file, warnings), before);
    // The next run's write still lands.
    ASSERT_TRUE(writeSettings(file, Settings{false, true, 0}, warnings));
    // The extra parentheses stop the macro from splitting the braces at their commas.
    EXPECT_EQ(readSettings(file, warnings), (Settings{false, true, 0}));
    EXPECT_EQ(warnings.str(), "");
}

TEST_F(SettingsFile, AnUnwritableFolderIsReportedOnceWithTheRealReasonAndTheGameKeepsTheNewValues)
{
    // Written by a plain user into a folder only root may write: the settings' own folder cannot
    // be made there, which is the reason to give, not the missing folder that follows from it.
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec
                                | fs::perms::others_read | fs::perms::others_exec);
    // The outer folder stays open for others to pass through, so the refusal comes from this
    // folder and not from the path to it.
    const fs::path readOnly = folder / "read-only";
    fs::create_directories(readOnly);
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read
                                  | fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    // The first case fails on making the folder, the second on creating a file in a folder that
    // exists. The third fails for another reason, so the text has to come from the actual error.
    const struct {
        fs::path place;
        const char* reason;
    } cases[] = {
        {readOnly / "lumivor" / "settings.ini", "Permission denied"},
        {readOnly / "settings.ini", "Permission denied"},
        {"/proc/lumivor-nowhere/lumivor/settings.ini", "No such file or directory"},
    };
    for (const auto& c : cases) {
        // Root ignores permission bits, hence the plain user. The work runs in a child process, so
        // its result comes back as a string and is checked here.
        const std::optional<std::string> said = asPlainUser([&c] {
            std::ostringstream warnings;
            SettingsKeeper keeper(c.place, warnings);
            // Three different values, each flushed, give three chances to complain; one message is
            // expected in total.
            for (const Settings& changed :
                 {Settings{false, true, 100}, Settings{false, true, 90}, Settings{true, true, 90}}) {
                keeper.change(changed);
                keeper.flush();
            }
            // Lost values replace the warnings, so the one comparison below covers both.
            return keeper.current() == Settings{true, true, 90} ? warnings.str() : "values lost\n";
        });
        if (!said)
            GTEST_SKIP() << "no child process could run as nobody";
        EXPECT_EQ(*said, "Settings: cannot write " + c.place.string() + " (" + c.reason
                             + "); the settings last only until the game closes\n");
    }
}

TEST_F(SettingsFile, AFileInPlaceOfTheFolderIsReportedOnce)
{
    // A plain file under the folder's name blocks its creation for any user, so no child process
    // is needed here.
    std::ofstream(folder / "lumivor") << "not a folder";
    SettingsKeeper keeper(file, warnings);
    keeper.change(Settings{false, true, 100});
    keeper.flush();
    keeper.change(Settings{false, false, 100});
    keeper.flush();
    // The values follow the last change even though neither flush could reach the disk.
    EXPECT_EQ(keeper.current(), Settings{});
    EXPECT_EQ(lineCount(warnings.str()), 1) << warnings.str();
}

TEST_F(SettingsFile, TheKeeperWritesOnlyWhenSomethingChanges)
{
    SettingsKeeper keeper(file, warnings);
    keeper.change(Settings{});
    keeper.flush();
    EXPECT_FALSE(fs::exists(file)) << "the defaults unchanged write nothing";
    keeper.change(Settings{false, false, 80});
    keeper.flush();
    ASSERT_TRUE(fs::exists(file));
    const auto written = fs::last_write_time(file);
    // Moved back an hour, so a rewrite would show even where file times are coarse.
    fs::last_write_time(file, written - std::chrono::hours(1));
    keeper.change(Settings{false, false, 80});
    keeper.flush();
    EXPECT_EQ(fs::last_write_time(file), written - std::chrono::hours(1)) << "same values, no write";
    EXPECT_EQ(SettingsKeeper(file, warnings).current(), (Settings{false, false, 80}));
}

TEST(SettingsPath, FollowsXdgConfigHomeAndSaysOnceWhatItPassedOverOrThatNothingIsKept)
{
    const char* savedXdg = std::getenv("XDG_CONFIG_HOME");
    // Copied because setenv may invalidate what getenv returned. Afterwards the raw pointers only
    // tell whether the variable was set.
    const std::string xdg = savedXdg ? savedXdg : "";
    const char* savedHome = std::getenv("HOME");
    const std::string home = savedHome ? savedHome : "";
    // A null pointer stands for an unset variable and "" for one set but empty; both fall back to
    // HOME. An empty path in the result means there is nowhere to keep the settings.
    const struct {
        const char* configHome;
        const char* home;
        fs::path file;
        std::string warning;
    } cases[] = {
        {"/tmp/elsewhere", "/home/zo", "/tmp/elsewhere/lumivor/settings.ini", ""},
        {"", "/home/zo", "/home/zo/.config/lumivor/settings.ini", ""},
        {nullptr, "/home/zo", "/home/zo/.config/lumivor/settings.ini", ""},
        {"rel\x1b[2Jative", "/home/zo", "/home/zo/.config/lumivor/settings.ini",
         "Settings: XDG_CONFIG_HOME \"rel?[2Jative\" is ignored, as it is not an absolute path; using "
         "/home/zo/.config/lumivor\n"},
        {nullptr, nullptr, "",
         "Settings: neither XDG_CONFIG_HOME nor HOME is set, so there is no folder to keep them in; changes last "
         "only until the game closes\n"},
        {"config", nullptr, "",
         "Settings: XDG_CONFIG_HOME \"config\" is ignored, as it is not an absolute path, and HOME is not set; "
         "changes last only until the game closes\n"},
    };
    for (const auto& c : cases) {
        c.configHome ? ::setenv("XDG_CONFIG_HOME", c.configHome, 1) : ::unsetenv("XDG_CONFIG_HOME");
        c.home ? ::setenv("HOME", c.home, 1) : ::unsetenv("HOME");
        std::ostringstream warnings;
        EXPECT_EQ(settingsFilePath(warnings), c.file) << (c.configHome ? c.configHome : "(unset)");
        EXPECT_EQ(warnings.str(), c.warning);
    }
    // Put back for later tests in this process; a variable that was unset is unset again, not left
    // empty.
    savedXdg ? ::setenv("XDG_CONFIG_HOME", xdg.c_str(), 1) : ::unsetenv("XDG_CONFIG_HOME");
    savedHome ? ::setenv("HOME", home.c_str(), 1) : ::unsetenv("HOME");
}

// Nowhere to keep them: the game plays on with the changes, writes nothing and says nothing more.
TEST(SettingsPath, WithNoFolderTheChangesLastTheRunAndNothingIsWritten)
{
    std::ostringstream warnings;
    // The empty path is what settingsFilePath returns when it finds no folder. It has already
    // given the warning, so the keeper stays silent.
    SettingsKeeper keeper(fs::path(), warnings);
    keeper.change(Settings{true, true, 40});
    keeper.flush();
    EXPECT_EQ(keeper.current(), (Settings{true, true, 40}));
    EXPECT_EQ(keeper.writes(), 0);
    EXPECT_EQ(warnings.str(), "");
}

TEST_F(SettingsFile, AFileOverTheLimitIsDamagedAndNeverReadWhole)
{
    const std::string line = "# padding padding padding padding padding padding\n";
    // Builds a file of exactly the largest accepted size, with a real setting at the start and
    // comments after it.
    std::string atLimit = "volume = 30\n";
    while (atLimit.size() + line.size() <= static_cast<std::size_t>(maxSettingsBytes))
        atLimit += line;
    // Fills the rest with one comment line. With 64 KiB, 12 bytes of volume and 1310 lines of 50
    // bytes make 65512, leaving 24: 23 hashes and a newline. At least one byte must be left over
    // for that newline.
    atLimit += std::string(static_cast<std::size_t>(maxSettingsBytes) - atLimit.size() - 1, '#') + "\n";
    ASSERT_EQ(static_cast<std::int64_t>(atLimit.size()), maxSettingsBytes);
    writeText(atLimit);
    EXPECT_EQ(readSettings(file, warnings), (Settings{false, false, 30}));
    EXPECT_EQ(warnings.str(), "");

    // The valid volume at the start is now dropped too: an oversized file gives the defaults
    // throughout, not the part that fits.
    writeText(atLimit + "muted = true\n");
    EXPECT_EQ(readSettings(file, warnings), Settings{});
    EXPECT_EQ(warnings.str(), "Settings: " + file.string() + " is larger than 64 KiB, so it is damaged; using the defaults\n");

    // Sixteen gigabytes that take no disk: reading it whole would take minutes and all the memory.
    warnings.str("");
    // The braces make the shift happen in a wide type; 16 << 30 would overflow a 32-bit int.
    fs::resize_file(file, std::uintmax_t{16} << 30);
    EXPECT_EQ(readSettings(file, warnings), Settings{});
    EXPECT_EQ(lineCount(warnings.str()), 1) << warnings.str();
}

TEST_F(SettingsFile, WarningsQuoteValuesPrintablyAndNameOnlyTheFirstFewProblems)
{
    const struct {
        std::string text;
        // Only the end of the message; the file name is put in front in the loop. Each unprintable
        // byte becomes one '?', so the two bytes of the cut character give two, while the whole
        // one before them is kept. The 200 nines are cut to 60, and blank lines count towards the
        // line number.
        std::string warning;
    } cases[] = {
        {"muted = \x1b]0;owned\x07\x1b[2J\n", "muted \"?]0;owned??[2J\" is not true or false; using the defaults for it"},
        // Bytes from another encoding, or a character cut short: '?', the UTF-8 around them kept.
        {"fullscreen = vr\xe1i \xc3\xa9\xe2\x82\n", "fullscreen \"vr?i \xc3\xa9??\" is not true or false; using the defaults for it"},
        {"volume = " + std::string(200, '9') + "\n",
         "volume \"" + std::string(60, '9') + "...\" is not a whole number from 0 to 100; using the defaults for it"},
        {std::string(10000, '\n') + "what\n", "line 10001 is not understood; using the defaults for it"},
    };
    for (const auto& c : cases) {
        writeText(c.text);
        warnings.str("");
        EXPECT_EQ(readSettings(file, warnings), Settings{});
        EXPECT_EQ(warnings.str(), "Settings: " + file.string() + ": " + c.warning + "\n");
    }

    std::string manyBadLines;
    // 5000 lines of 9 bytes are 45,000 bytes, under the size limit, so the lines really are
    // parsed.
    for (int line = 0; line < 5000; ++line)
        manyBadLines += "nonsense\n";
    writeText(manyBadLines);
    warnings.str("");
    EXPECT_EQ(readSettings(file, warnings), Settings{});
    // Names the first maxMessagesPerFile lines and counts the rest: with a limit of 3 it would end
    // in "and 4997 more".
    std::string expected = "Settings: " + file.string() + ": ";
    for (int line = 1; line <= maxMessagesPerFile; ++line)
        expected += (line > 1 ? ", line " : "line ") + std::to_string(line) + " is not understood";
    EXPECT_EQ(warnings.str(), expected + " and " + std::to_string(5000 - maxMessagesPerFile)
                                  + " more; using the defaults for them\n");
}

TEST_F(SettingsFile, ABurstOfChangesIsWrittenOnceWhenItEndsAndWhatIsLeftAtTheEnd)
{
    // Declared before the keeper so that manual time is still in force when the keeper's
    // destructor runs.
    ScopedManualTime time;
    {
        SettingsKeeper keeper(file, warnings);
        // A hundred key presses in a second, the frames between them asking to write.
        for (int press = 1; press <= 100; ++press) {
            // Each press differs from the one before, so each restarts the quiet period. The last,
            // 100, is even and leaves muted true at volume 100.
            keeper.change(Settings{false, press % 2 == 0, press});
            time.advanceSeconds(0.01f);
            keeper.writeWhenQuiet();
        }
        EXPECT_EQ(keeper.writes(), 0) << "written in the middle of the burst";
        time.advanceSeconds(SettingsKeeper::quietSeconds);
        keeper.writeWhenQuiet();
        // The second call finds nothing pending and must not write again.
        keeper.writeWhenQuiet();
        EXPECT_EQ(keeper.writes(), 1);
        EXPECT_EQ(readSettings(file, warnings), (Settings{false, true, 100}));

        // Paused game time does not hold the write back.
        pauseGameTime();
        keeper.change(Settings{true, false, 40});
        time.advanceSeconds(SettingsKeeper::quietSeconds + 0.01f);
        keeper.writeWhenQuiet();
        resumeGameTime();
        EXPECT_EQ(keeper.writes(), 2);

        // A change the program closes on is written as it goes.
        keeper.change(Settings{true, true, 30});
    }
    EXPECT_EQ(readSettings(file, warnings), (Settings{true, true, 30}));
    EXPECT_EQ(warnings.str(), "");
}

TEST_F(SettingsFile, ALinkedFileKeepsItsLinkAndItsTargetGetsTheSettings)
{
    const struct {
        const char* what;
        // Relative targets are resolved from the link's own folder, so ../dotfiles leads from
        // lumivor to its neighbour. ABSOLUTE is swapped for a full path below, as the folder's
        // name is known only at run time.
        std::vector<std::pair<std::string, std::string>> links; // link (in the folder) -> target
        std::string target;
    } cases[] = {
        {"relative link", {{"settings.ini", "../dotfiles/lumivor.ini"}}, "dotfiles/lumivor.ini"},
        {"chain of two", {{"settings.ini", "middle.ini"}, {"middle.ini", "../dotfiles/end.ini"}}, "dotfiles/end.ini"},
        {"absolute link", {{"settings.ini", "ABSOLUTE"}}, "dotfiles/absolute.ini"},
    };
    for (const auto& c : cases) {
        fs::remove_all(folder / "lumivor");
        fs::remove_all(folder / "dotfiles");
        fs::create_directories(folder / "lumivor");
        fs::create_directories(folder / "dotfiles");
        for (const auto& [link, target] : c.links)
            fs::create_symlink(target == "ABSOLUTE" ? (folder / "dotfiles/absolute.ini").string() : target,
                               folder / "lumivor" / link);
        std::ofstream(folder / c.target) << "volume = 20\n";
        {
            SettingsKeeper keeper(file, warnings);
            EXPECT_EQ(keeper.current(), (Settings{false, false, 20})) << c.what;
            keeper.change(Settings{true, false, 70});
        }
        // Renaming onto the link itself would put a plain file in its place, so the write has to
        // land on the file at the end of the chain.
        EXPECT_TRUE(fs::is_symlink(file)) << c.what;
        EXPECT_EQ(readSettings(folder / c.target, warnings), (Settings{true, false, 70})) << c.what;
        // Also shows that no temporary stays beside the target.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder / "dotfiles"), fs::directory_iterator()), 1) << c.what;
    }
    EXPECT_EQ(warnings.str(), "");
}

// A process that has ended: its id names no running process.
unsigned long endedProcessId()
{
    // The child leaves through _exit, which skips the exit handlers and stream buffers it
    // inherited from the test program.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    // An ended child holds its id until waitpid collects it, so the id is returned only after
    // that.
    return static_cast<unsigned long>(child);
}

TEST_F(SettingsFile, TemporariesOfEndedOrOldWritesAreRemovedAtStartAndNothingElse)
{
    const std::string dead = std::to_string(endedProcessId());
    // The parent process is alive during the test and has an id other than our own.
    const std::string running = std::to_string(::getppid());
    // A running process's temporary is kept when fresh and removed at two minutes old; one with
    // our own id goes at once. A number too large for any process counts as ended. Without a
    // number, with letters in it, or under another file's name, it is left alone.
    const struct {
        std::string name;
        int minutesOld;
        bool kept;
    } cases[] = {
        {"settings.ini.new-" + dead, 0, false},
        {"settings.ini.new-" + running, 0, true},
        {"settings.ini.new-" + running, 2, false},
        {"settings.ini.new-" + std::to_string(::getpid()), 0, false},
        {"settings.ini.new-99999999999999999999", 0, false},
        {"settings.ini.new-", 0, true},
        {"settings.ini.new-12ab", 0, true},
        {"other.ini.new-" + dead, 0, true},
        {"notes.txt", 5, true},
    };
    for (const auto& c : cases) {
        writeText("muted = true\n");
        const fs::path leftover = file.parent_path() / c.name;
        std::ofstream(leftover) << "fullscreen = tr";
        // Set after the text is written, since writing would move the time back to now.
        fs::last_write_time(leftover, fs::file_time_type::clock::now() - std::chrono::minutes(c.minutesOld));
        // Constructing the keeper does the tidying; the values prove that the half-written
        // leftover was not read as settings.
        EXPECT_EQ(SettingsKeeper(file, warnings).current(), (Settings{false, true, 100})) << c.name;
        EXPECT_EQ(fs::exists(leftover), c.kept) << c.name;
        fs::remove(leftover);
    }
    EXPECT_EQ(warnings.str(), "");
}

// Killed at any moment of a write, the file is the old one or the new one, whole, and the
// next start leaves nothing else beside it.
TEST_F(SettingsFile, AWriteKilledAtAnyMomentLeavesAWholeFileAndNoLitter)
{
    const Settings first{true, false, 10};
    const Settings second{false, true, 90};
    ASSERT_TRUE(writeSettings(file, first, warnings));
    // The delay before the kill grows from 2 ms to 30.5 ms over the twenty rounds, so it strikes
    // at different points of a write.
    for (int round = 0; round < 20; ++round) {
        const pid_t writer = ::fork();
        if (writer == 0) {
            std::ostringstream quiet;
            // Never ends by itself, so the child cannot run on into the checks; only the kill
            // stops it.
            for (int write = 0;; ++write)
                (void)writeSettings(file, write % 2 ? first : second, quiet);
        }
        ::usleep(static_cast<useconds_t>(2000 + round * 1500));
        ::kill(writer, SIGKILL);
        ::waitpid(writer, nullptr, 0);
        // The writer has been collected by now, so its id names no running process and the keeper
        // may remove its temporary.
        const Settings found = SettingsKeeper(file, warnings).current();
        EXPECT_TRUE(found == first || found == second) << "round " << round << ": " << fileText();
        EXPECT_EQ(filesInFolder(), 1) << "round " << round;
    }
    EXPECT_EQ(warnings.str(), "");
}
