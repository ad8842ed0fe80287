/*
 * Finds the folder that holds the asset pack and keeps it for later file names. The search works
 * only from the places it is handed and returns its result, so it changes no shared state;
 * choosePackFolder feeds it this process's places, prints the failure line and stores the answer.
 * That answer is one string without a lock, so it must be set before another thread reads it.
 */
#include "resources/pack_folder.h"

#include "common/build_info.h"
#include "platform/process.h"
#include "platform/program_folder.h"
#include "resources/asset_manifest.h"
#include "resources/message_text.h"

#include <iostream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::string& chosenFolder()
{
    // Built on the first call, so a reader that comes before any choice gets the default folder.
    static std::string folder = assetFolder;
    return folder;
}

// `trouble` gets the system's reason when the folder could not be read for more than the
// pack's absence (a permission, a link loop), so the player is told the real one.
bool holdsPack(const fs::path& folder, std::string& trouble)
{
    std::error_code error;
    const bool held = fs::is_regular_file(folder / imageFiles[0], error);
    // A missing file or a path through a non-directory is ordinary absence and leaves `trouble`
    // empty.
    if (error && error != std::errc::no_such_file_or_directory && error != std::errc::not_a_directory)
        trouble = error.message();
    return held;
}

std::string withSlash(const fs::path& folder)
{
    // UTF-8 on every system, so a folder name with any letters in it survives.
    std::string text = folder.lexically_normal().u8string();
    // Both separators are tested because the preferred one is not '/' on every system;
    // "/data/assets" gains one, "/data/assets/" stays as it is.
    if (text.empty() || (text.back() != '/' && text.back() != fs::path::preferred_separator))
        text += static_cast<char>(fs::path::preferred_separator);
    return text;
}

} // namespace

PackSearch searchPackFolder(const PackPlaces& places)
{
    PackSearch search;
    search.folder = assetFolder;
    const auto tryFolder = [&search](const fs::path& folder, std::string answer, std::string description) {
        // The first hit wins: later places are listed without touching the disk.
        if (search.found) {
            search.searched.push_back(std::move(description));
            return;
        }
        std::string trouble;
        const bool held = holdsPack(folder, trouble);
        search.searched.push_back(trouble.empty() ? std::move(description) : description + " (" + trouble + ")");
        if (!held)
            return;
        search.found = true;
        search.folder = std::move(answer);
    };

    const fs::path inWorkingDirectory = places.workingDirectory / "assets";
    // The answer stays relative while the list shows the joined path: for /home/p they are the
    // default folder and "/home/p/assets/".
    tryFolder(inWorkingDirectory, assetFolder, withSlash(inWorkingDirectory));

    // An empty value counts as unset; joined with "assets" it would name the working directory's
    // folder again.
    if (places.dataDirectory && !places.dataDirectory->empty()) {
        const fs::path inDataDirectory = fs::u8path(*places.dataDirectory) / "assets";
        // Made absolute so that a relative value keeps naming the same folder if the working
        // directory changes later.
        tryFolder(inDataDirectory, withSlash(fs::absolute(inDataDirectory)), withSlash(inDataDirectory));
    } else {
        search.searched.push_back("$LUMIVOR_DATA_DIR/assets (not set)");
    }

    if (!places.programDirectory.empty()) {
        const fs::path besideProgram = places.programDirectory / "assets";
        tryFolder(besideProgram, withSlash(besideProgram), withSlash(besideProgram));
        const fs::path installed = places.programDirectory / installedPackFromProgram;
        tryFolder(installed, withSlash(installed), withSlash(installed));
    } else {
        search.searched.push_back("the program's own folder (unknown)");
    }
    return search;
}

std::string packNotFoundLine(const PackSearch& search)
{
    std::string line = "Lumivor cannot find its asset pack; looked in:";
    for (std::size_t i = 0; i < search.searched.size(); ++i)
        line += (i == 0 ? " " : ", ") + search.searched[i];
    // The folders come from the environment and the working directory: any bytes at all.
    return printable(line);
}

PackPlaces currentPackPlaces()
{
    PackPlaces places;
    std::error_code error;
    // With an error code given, a failure yields an empty path instead of throwing, and the first
    // place becomes plain "assets".
    places.workingDirectory = fs::current_path(error);
    places.dataDirectory = environmentValue("LUMIVOR_DATA_DIR");
    places.programDirectory = programFolder();
    return places;
}

void choosePackFolder()
{
    const PackSearch search = searchPackFolder(currentPackPlaces());
    if (!search.found)
        std::cerr << packNotFoundLine(search) << "\n" << std::flush;
    // Runs after a failed search too, since the result then still carries the default folder.
    usePackFolder(search.folder);
}

const std::string& packFolder()
{
    return chosenFolder();
}

void usePackFolder(std::string folder)
{
    chosenFolder() = std::move(folder);
}
