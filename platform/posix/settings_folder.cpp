/*
 * Tries XDG_CONFIG_HOME, then HOME, and returns an empty path when neither serves; it only builds
 * the path and creates nothing on the disk. The note is built up along the way, so a value passed
 * over is reported together with the folder used instead.
 */
#include "platform/settings_folder.h"

#include "platform/process.h"

std::filesystem::path settingsFolder(std::string& note)
{
    note.clear();
    const std::optional<std::string> configHome = environmentValue("XDG_CONFIG_HOME");
    if (configHome && !configHome->empty()) {
        if (std::filesystem::path(*configHome).is_absolute())
            return std::filesystem::path(*configHome) / "lumivor";
        note = "XDG_CONFIG_HOME \"" + *configHome + "\" is ignored, as it is not an absolute path";
    }
    const std::optional<std::string> home = environmentValue("HOME");
    if (home && !home->empty()) {
        const std::filesystem::path folder = std::filesystem::path(*home) / ".config" / "lumivor";
        if (!note.empty())
            note += "; using " + folder.string();
        return folder;
    }
    note = note.empty() ? std::string("neither XDG_CONFIG_HOME nor HOME is set, so there is no folder to keep them in")
                        : note + ", and HOME is not set";
    return {};
}
