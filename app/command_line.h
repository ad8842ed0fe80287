#pragma once

// The programs' few options: --version and --help. Anything else is ignored, as a
// launcher may pass arguments of its own.

#include <string>
#include <vector>

enum class CommandAction {
    Play,
    ShowVersion,
    ShowHelp,
};

struct CommandLine {
    CommandAction action = CommandAction::Play;
    // The arguments that are not options of ours, in order.
    std::vector<std::string> ignored;
};

[[nodiscard]] CommandLine parseCommandLine(int argc, const char* const* argv);
// "Lumivor 1.0.0", then the SFML version on a second line; ends with a newline.
[[nodiscard]] std::string versionText();
// One line naming the ignored arguments, for `program`; empty when none were ignored.
[[nodiscard]] std::string ignoredText(const std::string& program, const std::vector<std::string>& ignored);
// The usage with every key, for the program named `program`; ends with a newline.
[[nodiscard]] std::string usageText(const std::string& program);
