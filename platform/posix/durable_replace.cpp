#include "platform/durable_replace.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Flushes a file or a folder to the disk; false (errno set) when it cannot be opened or synced.
bool syncToDisk(const std::filesystem::path& path, int flags)
{
    const int descriptor = ::open(path.c_str(), flags | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const bool synced = ::fsync(descriptor) == 0;
    const int saved = errno;
    ::close(descriptor);
    errno = saved;
    return synced;
}

} // namespace

bool replaceFileDurably(const std::filesystem::path& staged, const std::filesystem::path& file, std::error_code& error)
{
    if (!syncToDisk(staged, O_RDONLY)) {
        error.assign(errno, std::generic_category());
        return false;
    }
    std::filesystem::rename(staged, file, error);
    if (error)
        return false;
    // The rename itself is only durable once the folder holding it is on the disk.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    syncToDisk(folder, O_RDONLY | O_DIRECTORY);
    return true;
}
