// The programs' options: what is printed where, and the exit codes.
#include "app/command_line.h"
#include "app/key_bindings.h"
#include "app/program_start.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

// What one run of answerCommandLine leaves behind. The code is 0 when an option was answered and
// the program should end, and -1 when the game should go on to start.
struct Answer {
    int code;
    std::string out;
    std::string err;
};

// The vector comes by value, so the program path can be put in front without touching the caller's
// list. The messages expected below begin with "lumivor-quiet", the part of this path after the
// last slash.
Answer answer(std::vector<const char*> arguments)
{
    arguments.insert(arguments.begin(), "/usr/games/lumivor-quiet");
    std::ostringstream out;
    std::ostringstream err;
    const int code = answerCommandLine(static_cast<int>(arguments.size()), arguments.data(), out, err);
    return {code, out.str(), err.str()};
}

struct ParseCase {
    std::vector<const char*> arguments;
    CommandAction action;
    std::vector<std::string> ignored;
};

} // namespace

TEST(CommandLine, ReadsEachOptionTheLastOneWinningAndKeepsEverythingElseAsIgnored)
{
    // Options are matched whole and in lower case, so "--HELP", "-help" and "--version=1" are kept
    // as ignored arguments, as is an empty string. An ignored argument between two options does
    // not disturb them: "--help --bogus --version" still ends as ShowVersion.
    const ParseCase cases[] = {
        {{}, CommandAction::Play, {}},
        {{"--version"}, CommandAction::ShowVersion, {}},
        {{"-v"}, CommandAction::ShowVersion, {}},
        {{"--help"}, CommandAction::ShowHelp, {}},
        {{"-h"}, CommandAction::ShowHelp, {}},
        {{"--fast"}, CommandAction::Play, {"--fast"}},
        {{"level3", "-psn_0_1234", ""}, CommandAction::Play, {"level3", "-psn_0_1234", ""}},
        {{"--help", "--bogus", "--version"}, CommandAction::ShowVersion, {"--bogus"}},
        {{"--version", "--help"}, CommandAction::ShowHelp, {}},
        {{"--"}, CommandAction::Play, {"--"}},
        {{"--HELP", "-help", "--version=1"}, CommandAction::Play, {"--HELP", "-help", "--version=1"}},
    };
    for (const ParseCase& c : cases) {
        // The program name fills argv[0] and must not turn up among the ignored arguments.
        std::vector<const char*> argv{"lumivor"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        const CommandLine parsed = parseCommandLine(static_cast<int>(argv.size()), argv.data());
        SCOPED_TRACE(argv.size() > 1 ? argv[1] : "(none)");
        EXPECT_EQ(parsed.action, c.action);
        EXPECT_EQ(parsed.ignored, c.ignored);
    }
}
TEST(CommandLine, VersionNamesTheGameAndTheLibrary)
{
    const Answer a = answer({"--version"});
    EXPECT_EQ(a.code, 0);
    // The whole text is compared, so a change of the game's version or of the SFML version has to
    // be made here too.
    EXPECT_EQ(a.out, "Lumivor 1.0.0\nSFML 2.5.1\n");
    EXPECT_EQ(a.err, "");
}

TEST(CommandLine, HelpListsTheOptionsAndEveryKeyOnStandardOutput)
{
    const Answer a = answer({"--help"});
    EXPECT_EQ(a.code, 0);
    EXPECT_EQ(a.err, "");
    // rfind with start 0 can match only at the very beginning, which makes this a "starts with"
    // check.
    EXPECT_EQ(a.out.rfind("Usage: lumivor-quiet [--help | --version]\n", 0), 0u) << a.out;
    for (const HelpRow& row : helpRows()) {
        // The newline and indent tie the match to the start of a row, and the two spaces after it
        // keep a key name from matching a longer one that begins alike.
        const std::size_t line = a.out.find("\n  " + row.controls + "  ");
        ASSERT_NE(line, std::string::npos) << row.controls;
        // From the newline, 3 characters lead to the key name and its length leads past it: a name
        // of 5 letters gives line + 8. The next character that is not a space must begin the
        // description. Were it on the following line, the search would stop at the newline and the
        // positions would differ.
        EXPECT_EQ(a.out.find(row.does, line), a.out.find_first_not_of(' ', line + 3 + row.controls.size()))
            << "'" << row.controls << "' and what it does on one line";
    }
    EXPECT_NE(a.out.find("$LUMIVOR_DATA_DIR/assets"), std::string::npos);
}

// A launcher may add arguments of its own: the game still starts, and says once what it ignored.
TEST(CommandLine, UnknownArgumentsAreNamedInOneLineOnStandardErrorAndThePlayGoesOn)
{
    Answer a = answer({"--fullscreen-please"});
    EXPECT_EQ(a.code, -1);
    EXPECT_EQ(a.out, "");
    EXPECT_EQ(a.err, "lumivor-quiet: ignoring an argument: '--fullscreen-please'\n");

    a = answer({"%U", "two words"});
    EXPECT_EQ(a.code, -1);
    EXPECT_EQ(a.err, "lumivor-quiet: ignoring arguments: '%U' 'two words'\n");

    a = answer({"--version", "extra"});
    // An ignored argument does not spoil the answer: the version goes to standard output as usual,
    // and the remark goes to the other stream.
    EXPECT_EQ(a.code, 0);
    EXPECT_EQ(a.out, versionText());
    EXPECT_EQ(a.err, "lumivor-quiet: ignoring an argument: 'extra'\n");

    // Control codes are shown, never obeyed: the terminal keeps its colours and the line stays one;
    // a huge argument is cut.
    const std::string huge(5000, 'x');
    // An escape byte, a newline and a delete byte each become one '?', while the valid two-byte
    // letter passes unchanged. The 5000 letters are cut to 60 and "..." is added.
    a = answer({"\x1b[31mred", "two\nlines\x7f", "caf\xc3\xa9", huge.c_str()});
    EXPECT_EQ(a.err, "lumivor-quiet: ignoring arguments: '?[31mred' 'two?lines?' 'caf\xc3\xa9' '" + std::string(60, 'x')
                         + "...'\n");
}

// A script passing ten thousand file names gets one short line, not a hundred kilobytes.
TEST(CommandLine, ManyUnknownArgumentsNameTheFirstTenAndCountTheRest)
{
    std::vector<std::string> names;
    // Name 3 is overlong on purpose. "file-3" takes 6 of the 60 characters shown, which leaves 54
    // of its 200 z's before the "...".
    for (int i = 0; i < 10000; ++i)
        names.push_back("file-" + std::to_string(i) + (i == 3 ? std::string(200, 'z') : std::string()));
    std::vector<const char*> arguments;
    // The pointers lead into the strings of names, so that vector must stay alive and unchanged
    // while arguments is in use.
    for (const std::string& name : names)
        arguments.push_back(name.c_str());
    const Answer a = answer(arguments);
    EXPECT_EQ(a.code, -1);
    std::string expected = "lumivor-quiet: ignoring arguments:";
    for (int i = 0; i < 10; ++i)
        expected += " '" + (i == 3 ? "file-3" + std::string(54, 'z') + "..." : "file-" + std::to_string(i)) + "'";
    EXPECT_EQ(a.err, expected + " ... and 9990 more\n");

    // Eleven: the one past the cap is counted, never named.
    arguments.resize(11);
    // With eleven arguments the first ten read as before, so dropping that known beginning leaves
    // just the tail with the count.
    EXPECT_EQ(answer(arguments).err.substr(expected.size()), " ... and 1 more\n");
    arguments.resize(10);
    EXPECT_EQ(answer(arguments).err, expected + "\n");
}

// Bytes that are not UTF-8 (a file name from another locale, a truncated character) reach the
// terminal as '?', the letters around them kept; the program's own name is treated the same.
TEST(CommandLine, ArgumentsAndTheProgramNameThatAreNotUtf8AreShownWithQuestionMarks)
{
    // Each byte of a broken sequence gives its own '?', so the truncated "\xe2\x82" gives two.
    // "\xc2\x9b" is valid UTF-8 for one control character and gives one. The literals are split so
    // that "31" is not read as part of the hex escape, and so that two question marks before a
    // quote do not form a trigraph.
    Answer a = answer({"caf\xe9", "\xe2\x82", "\xff\xfe\xc3\xa9t\xc3\xa9", "\xc2\x9b""31m"});
    EXPECT_EQ(a.err, "lumivor-quiet: ignoring arguments: 'caf?' '?" "?' '?" "?\xc3\xa9t\xc3\xa9' '?31m'\n");

    const char* const argv[] = {"/tmp/\x1b]0;owned\x07lumivor\xff", "--help", "--x"};
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(answerCommandLine(3, argv, out, err), 0);
    EXPECT_EQ(err.str(), "?]0;owned?lumivor?: ignoring an argument: '--x'\n");
    EXPECT_EQ(out.str().rfind("Usage: ?]0;owned?lumivor? [--help | --version]\n", 0), 0u) << out.str();
}

TEST(CommandLine, NoArgumentsPrintNothingAndGoOnToPlay)
{
    const Answer a = answer({});
    EXPECT_EQ(a.code, -1);
    EXPECT_EQ(a.out, "");
    EXPECT_EQ(a.err, "");
}

TEST(CommandLine, TheManualPageDocumentsEveryKeyTheHelpLists)
{
    std::ifstream file(std::string(LUMIVOR_SOURCE_DIR) + "/packaging/lumivor.6");
    ASSERT_TRUE(file) << "packaging/lumivor.6 is missing";
    const std::string page{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const std::size_t keys = page.find("\n.SH KEYS\n");
    ASSERT_NE(keys, std::string::npos);
    // Searching from keys + 1 skips the KEYS heading itself. If no section follows, find returns
    // npos, the length stays huge, and substr stops at the end of the page.
    const std::string section = page.substr(keys, page.find("\n.SH ", keys + 1) - keys);
    for (const HelpRow& row : helpRows())
        EXPECT_NE(section.find("\n.B " + row.controls + "\n"), std::string::npos)
            << "add '.B " << row.controls << "' to the KEYS section of packaging/lumivor.6";
}
