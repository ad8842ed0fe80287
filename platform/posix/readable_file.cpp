/*
 * Owns one POSIX descriptor and judges the file's type on that open descriptor, so the path cannot
 * be swapped between check and use.
 */
#include "platform/readable_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

ReadableFile::~ReadableFile()
{
    close();
}

bool ReadableFile::open(const std::string& path, std::string& failure)
{
    close();
    // Non-blocking, so a FIFO opens at once and is then refused by its type.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        failure = std::strerror(errno);
        return false;
    }
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        // A failed fstat leaves the mode zeroed, so it too reads as "is not a regular file".
        failure = S_ISDIR(status.st_mode) ? "is a directory" : "is not a regular file";
        ::close(descriptor);
        return false;
    }
    // Stored only after the type check, so a refused file leaves the object closed with size 0.
    handle_ = descriptor;
    size_ = static_cast<std::int64_t>(status.st_size);
    return true;
}

void ReadableFile::close()
{
    if (handle_ != closed)
        ::close(static_cast<int>(handle_));
    handle_ = closed;
    size_ = 0;
}

std::int64_t ReadableFile::readAt(std::int64_t offset, void* data, std::size_t size, std::string& failure)
{
    for (;;) {
        const ssize_t got = ::pread(static_cast<int>(handle_), data, size, static_cast<off_t>(offset));
        // A signal that interrupts the call before any byte arrives is no failure, so the same
        // read is tried again.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            failure = std::strerror(errno);
        return got;
    }
}
