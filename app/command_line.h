#pragma once

// The programs' few options: --version, --help, and nothing else.

#include <string>

enum class CommandAction {
    Play,
    ShowVersion,
    ShowHelp,
    BadUsage,
};

struct CommandLine {
    CommandAction action = CommandAction::Play;
    // For BadUsage: what was wrong, e.g. "unknown option '--fast'".
    std::string problem;
};

[[nodiscard]] CommandLine parseCommandLine(int argc, const char* const* argv);
// "Lumivor 1.0.0", then the SFML version on a second line; ends with a newline.
[[nodiscard]] std::string versionText();
// The usage with every key, for the program named `program`; ends with a newline.
[[nodiscard]] std::string usageText(const std::string& program);
