#include "platform/program_folder.h"

#include <windows.h>

#include <string>

std::filesystem::path programFolder()
{
    // The buffer grows until the whole path fits: a long install folder is not cut short.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return {};
        if (length < path.size()) {
            path.resize(length);
            return std::filesystem::path(path).parent_path();
        }
        path.resize(path.size() * 2);
    }
}
