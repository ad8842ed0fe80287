/*
 * Reads the arguments and builds the texts that answer them. parseCommandLine sorts them into one
 * action and a list of the rest, and ignoredText turns such a list into a single line. The
 * functions only return values: printing and exiting are left to the caller.
 */
#include "app/command_line.h"

#include "app/key_bindings.h"
#include "common/build_info.h"
#include "resources/message_text.h"

#include <SFML/Config.hpp>

#include <algorithm>
#include <cstring>

CommandLine parseCommandLine(int argc, const char* const* argv)
{
    CommandLine result;
    // Starts at 1, since argv[0] is by convention the program's own name.
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (std::strcmp(argument, "--version") == 0 || std::strcmp(argument, "-v") == 0) {
            // A later option overrides an earlier one: --version --help ends as ShowHelp. Scanning
            // goes on after a match, so the remaining unknown arguments are still collected.
            result.action = CommandAction::ShowVersion;
        } else if (std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0) {
            result.action = CommandAction::ShowHelp;
        } else {
            result.ignored.emplace_back(argument);
        }
    }
    return result;
}

namespace {

// A launcher passes one or two arguments of its own (%U, a file): ten named in full covers any
// of them, and ten excerpts keep the line under a kilobyte however many a script passes.
constexpr std::size_t namedArguments = 10;

} // namespace

std::string ignoredText(const std::string& program, const std::vector<std::string>& ignored)
{
    if (ignored.empty())
        return {};
    std::string text = excerpt(program) + ": ignoring " + (ignored.size() == 1 ? "an argument:" : "arguments:");
    // Twelve ignored arguments give ten names and "... and 2 more"; exactly ten give no tail.
    const std::size_t named = std::min(ignored.size(), namedArguments);
    for (std::size_t i = 0; i < named; ++i)
        text += " '" + excerpt(ignored[i]) + "'";
    if (ignored.size() > named)
        text += " ... and " + std::to_string(ignored.size() - named) + " more";
    return text + "\n";
}

std::string versionText()
{
    // The SFML numbers are macros from its headers, so they are fixed when this is compiled.
    return std::string("Lumivor ") + lumivorVersion + "\nSFML " + std::to_string(SFML_VERSION_MAJOR) + "."
           + std::to_string(SFML_VERSION_MINOR) + "." + std::to_string(SFML_VERSION_PATCH) + "\n";
}

std::string usageText(const std::string& program)
{
    std::string text = "Usage: " + printable(program) + " [--help | --version]\n"
                       "Lumivor, a point-and-click journey of a flying eye across five tiny planets.\n"
                       "\n"
                       "  -h, --help     show this help and exit\n"
                       "  -v, --version  show the version and exit\n"
                       "\n"
                       "Keys:\n";
    const std::vector<HelpRow> rows = helpRows();
    // The first pass finds the widest controls text, the second pads to it. With a widest of 10, a
    // text of 4 gets 10 + 2 - 4 = 8 spaces and the widest gets 2. The subtraction cannot wrap
    // below zero, as no row exceeds the widest.
    std::size_t widest = 0;
    for (const HelpRow& row : rows)
        widest = std::max(widest, row.controls.size());
    for (const HelpRow& row : rows)
        text += "  " + row.controls + std::string(widest + 2 - row.controls.size(), ' ') + row.does + "\n";
    text += "\n"
            "The asset pack is looked for in ./assets, then $LUMIVOR_DATA_DIR/assets, then beside\n"
            "the program, then in " + std::string(installedPackFromProgram) + " from the program's folder.\n";
    return text;
}
