/*
 * Flushes the staged file, then moves it over the target; whichever step fails leaves its code in
 * the thread's last error for the caller to report.
 */
#include "platform/durable_replace.h"

#include <windows.h>

namespace {

bool flushToDisk(const std::filesystem::path& path)
{
    // FlushFileBuffers needs a handle with write access, though nothing is written here.
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    const bool flushed = FlushFileBuffers(file) != 0;
    // CloseHandle may change the last error, so the flush's code is saved and put back.
    const DWORD error = GetLastError();
    CloseHandle(file);
    SetLastError(error);
    return flushed;
}

} // namespace

bool replaceFileDurably(const std::filesystem::path& staged, const std::filesystem::path& file, std::error_code& error)
{
    // Write-through: the move returns only once it is on the disk.
    if (!flushToDisk(staged)
        || !MoveFileExW(staged.c_str(), file.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error.assign(static_cast<int>(GetLastError()), std::system_category());
        return false;
    }
    error.clear();
    return true;
}
