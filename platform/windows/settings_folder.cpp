#include "platform/settings_folder.h"

#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <cstdlib>

std::filesystem::path settingsFolder(std::string& note)
{
    note.clear();
    // %APPDATA% first, as every Windows program reads it; the shell's answer when it is unset.
    const wchar_t* appData = _wgetenv(L"APPDATA");
    if (appData && *appData)
        return std::filesystem::path(appData) / L"Lumivor";
    wchar_t* known = nullptr;
    std::filesystem::path folder;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &known)) && known)
        folder = std::filesystem::path(known) / L"Lumivor";
    CoTaskMemFree(known);
    if (folder.empty())
        note = "neither APPDATA nor the system names the roaming application data folder";
    return folder;
}
