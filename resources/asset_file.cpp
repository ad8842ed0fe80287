/*
 * Reads a pack file through a position kept here and handed to readAt with each request, so seek
 * and tell touch no file. read tries the read-ahead buffer first, refills it when little is left
 * to deliver, and otherwise reads straight into the caller's memory. The buffer stays valid across
 * a seek; close empties it, so one file's bytes can't be served for the next.
 */
#include "resources/asset_file.h"

#include "resources/pack_folder.h"

#include <algorithm>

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
    if (!file_.open(path, failure_))
        return false;
    // Allocated at the first successful open and kept through close, so reopening reuses it.
    if (!buffer_)
        buffer_ = std::make_unique<char[]>(readAhead);
    position_ = 0;
    failure_.clear();
    return true;
}

void AssetFile::close()
{
    file_.close();
    position_ = 0;
    bufferStart_ = 0;
    bufferLength_ = 0;
}

std::size_t AssetFile::fromBuffer(char* bytes, sf::Int64 wanted)
{
    if (position_ < bufferStart_ || position_ >= bufferStart_ + bufferLength_)
        return 0;
    // With 500 bytes buffered from offset 1000, position 1200 and 400 wanted, 300 are copied and
    // the position becomes 1500; read fetches the rest.
    const auto count = static_cast<std::size_t>(std::min(wanted, bufferStart_ + bufferLength_ - position_));
    std::copy_n(buffer_.get() + (position_ - bufferStart_), count, bytes);
    position_ += static_cast<sf::Int64>(count);
    return count;
}

sf::Int64 AssetFile::read(void* data, sf::Int64 size)
{
    if (!file_.isOpen() || size <= 0)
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
        if (const std::size_t buffered = fromBuffer(bytes + done, size - done)) {
            done += static_cast<sf::Int64>(buffered);
            continue;
        }
        if (size - done < static_cast<sf::Int64>(readAhead)) {
            // The refill overwrites the buffer, so the old range is dropped first; a failed read
            // then leaves nothing stale to serve.
            bufferLength_ = 0;
            const sf::Int64 got = file_.readAt(position_, buffer_.get(), readAhead, failure_);
            if (got <= 0)
                break;
            bufferStart_ = position_;
            bufferLength_ = got;
            // Nothing is delivered yet: the next round copies from the fresh block.
            continue;
        }
        const auto wanted = static_cast<std::size_t>(std::min(slice, size - done));
        const sf::Int64 got = file_.readAt(position_, bytes + done, wanted, failure_);
        if (got <= 0)
            break;
        done += got;
        position_ += got;
    }
    return done;
}

sf::Int64 AssetFile::seek(sf::Int64 position)
{
    if (!file_.isOpen() || position < 0)
        return -1;
    position_ = position;
    return position_;
}

sf::Int64 AssetFile::tell()
{
    return file_.isOpen() ? position_ : -1;
}

sf::Int64 AssetFile::getSize()
{
    return file_.isOpen() ? file_.size() : -1;
}
