#include "platform/settings_folder.h"

#include "platform/process.h"

std::filesystem::path settingsFolder()
{
    const std::optional<std::string> configHome = environmentValue("XDG_CONFIG_HOME");
    if (configHome && !configHome->empty())
        return std::filesystem::path(*configHome) / "lumivor";
    const std::optional<std::string> home = environmentValue("HOME");
    if (home && !home->empty())
        return std::filesystem::path(*home) / ".config" / "lumivor";
    return {};
}
