/*
 * Settles whatever can end the program early, then hands over to the game. The command line comes
 * first, so help and version are answered even where there is no display. Only then is the display
 * checked and the pack folder chosen.
 */
#include "app/program_start.h"

#include "app/command_line.h"
#include "app/front_end.h"
#include "platform/console.h"
#include "platform/display.h"
#include "resources/message_text.h"
#include "resources/pack_folder.h"

#include <iostream>
#include <string>

namespace {

std::string programName(int argc, const char* const* argv)
{
    // An empty argument list, a null first entry and an empty one all get the fixed name.
    if (argc < 1 || !argv[0] || !*argv[0])
        return "lumivor";
    const std::string path = argv[0];
    // Both kinds of slash count, so "bin/lumivor" and "bin\lumivor" each give "lumivor".
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

int answerCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err)
{
    const CommandLine command = parseCommandLine(argc, argv);
    err << ignoredText(programName(argc, argv), command.ignored) << std::flush;
    switch (command.action) {
    case CommandAction::Play: return -1;
    case CommandAction::ShowVersion: out << versionText() << std::flush; return 0;
    case CommandAction::ShowHelp: out << usageText(programName(argc, argv)) << std::flush; return 0;
    }
    return -1;
}

int runFromCommandLine(int argc, const char* const* argv, const BuildFlavour& flavour)
{
    useStartingConsole();
    const int early = answerCommandLine(argc, argv, std::cout, std::cerr);
    // Zero is a finished answer such as help, so only a negative value goes on to play.
    if (early >= 0)
        return early;
    const DisplayCheck display;
    if (!display.available()) {
        // The line quotes DISPLAY, which may hold anything.
        std::cerr << printable(display.problem()) << "\n";
        return 1;
    }
    choosePackFolder();
    return runProgram(flavour);
}
