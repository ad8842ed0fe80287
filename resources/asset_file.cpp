#include "resources/asset_file.h"

#include "resources/pack_folder.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::string assetPath(const char* fileName)
{
    return packFolder() + fileName;
}

AssetFile::~AssetFile()
{
    close();
}

bool AssetFile::open(const std::string& path)
{
    close();
    // Non-blocking, so a FIFO opens at once and is then refused by its type.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        failure_ = std::strerror(errno);
        return false;
    }
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        failure_ = S_ISDIR(status.st_mode) ? "is a directory" : "is not a regular file";
        ::close(descriptor);
        return false;
    }
    descriptor_ = descriptor;
    size_ = static_cast<sf::Int64>(status.st_size);
    position_ = 0;
    failure_.clear();
    return true;
}

void AssetFile::close()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
    descriptor_ = -1;
    size_ = 0;
    position_ = 0;
}

sf::Int64 AssetFile::read(void* data, sf::Int64 size)
{
    if (descriptor_ < 0 || size <= 0)
        return 0;
    // Slices, so a stop request is seen within one slice of a long read.
    constexpr sf::Int64 slice = 1 << 20;
    auto* bytes = static_cast<char*>(data);
    sf::Int64 done = 0;
    while (done < size) {
        if (stop_ && stop_->load(std::memory_order_relaxed)) {
            failure_ = "stopped";
            break;
        }
        const auto wanted = static_cast<std::size_t>(std::min(slice, size - done));
        const ssize_t got = ::pread(descriptor_, bytes + done, wanted, position_);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            failure_ = std::strerror(errno);
        if (got <= 0)
            break;
        done += got;
        position_ += got;
    }
    return done;
}

sf::Int64 AssetFile::seek(sf::Int64 position)
{
    if (descriptor_ < 0 || position < 0)
        return -1;
    position_ = position;
    return position_;
}

sf::Int64 AssetFile::tell()
{
    return descriptor_ < 0 ? -1 : position_;
}

sf::Int64 AssetFile::getSize()
{
    return descriptor_ < 0 ? -1 : size_;
}
