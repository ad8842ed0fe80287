#include "platform/readable_file.h"

#include "platform/windows/wide_text.h"

#include <windows.h>

namespace {

HANDLE asHandle(std::intptr_t handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

} // namespace

ReadableFile::~ReadableFile()
{
    close();
}

bool ReadableFile::open(const std::string& path, std::string& failure)
{
    close();
    // Backup semantics let a folder open too, so it is refused by its type with the same words
    // as on Linux; sharing everything never makes another program's open wait on us.
    const HANDLE file = CreateFileW(wideText(path).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        failure = systemMessage(GetLastError());
        return false;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    const bool known = GetFileInformationByHandle(file, &information) != 0;
    // A pipe, console or other device is not a disk file, whatever its name.
    if (!known || GetFileType(file) != FILE_TYPE_DISK || (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        failure = known && (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? "is a directory"
                                                                                       : "is not a regular file";
        CloseHandle(file);
        return false;
    }
    handle_ = reinterpret_cast<std::intptr_t>(file);
    size_ = static_cast<std::int64_t>((static_cast<std::uint64_t>(information.nFileSizeHigh) << 32)
                                      | information.nFileSizeLow);
    return true;
}

void ReadableFile::close()
{
    if (handle_ != closed)
        CloseHandle(asHandle(handle_));
    handle_ = closed;
    size_ = 0;
}

std::int64_t ReadableFile::readAt(std::int64_t offset, void* data, std::size_t size, std::string& failure)
{
    // The offset travels with the call, as pread's does on Linux.
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(static_cast<std::uint64_t>(offset) & 0xffffffffu);
    at.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(offset) >> 32);
    const DWORD wanted = size > 0x40000000u ? 0x40000000u : static_cast<DWORD>(size);
    DWORD got = 0;
    if (ReadFile(asHandle(handle_), data, wanted, &got, &at))
        return got;
    const DWORD error = GetLastError();
    if (error == ERROR_HANDLE_EOF)
        return 0;
    failure = systemMessage(error);
    return -1;
}
