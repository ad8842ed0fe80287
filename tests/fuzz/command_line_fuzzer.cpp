// libFuzzer target for the command line: the bytes split at zeros into arguments. Whatever
// they are, the last of our options decides, every other argument is kept in order, and the
// line naming them is one short line of printable UTF-8 (a terminal never sees their control
// codes or stray bytes, however many arguments there are).

#include "fuzz_require.h"
#include "app/command_line.h"
#include "resources/message_text.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> arguments{"lumivor"};
    std::string current;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            arguments.push_back(current);
            current.clear();
        } else {
            current.push_back(static_cast<char>(data[i]));
        }
    }
    arguments.push_back(current);
    std::vector<const char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(argument.c_str());
    argv.push_back(nullptr);

    const CommandLine line = parseCommandLine(static_cast<int>(arguments.size()), argv.data());
    CommandAction expected = CommandAction::Play;
    std::vector<std::string> others;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        if (a == "--version" || a == "-v")
            expected = CommandAction::ShowVersion;
        else if (a == "--help" || a == "-h")
            expected = CommandAction::ShowHelp;
        else
            others.push_back(a);
    }
    require(line.action == expected);
    require(line.ignored == others);

    const std::string text = ignoredText("lumivor", line.ignored);
    require(text.empty() == others.empty());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        require(i + 1 == text.size() ? c == '\n' : (c >= 0x20 && c != 0x7f));
    }
    // Ten arguments named, each cut at sixty bytes, the rest counted.
    require(text.size() < 1024);
    require(text.empty() || printable(text.substr(0, text.size() - 1)) == text.substr(0, text.size() - 1));
    return 0;
}
