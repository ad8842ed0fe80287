/*
 * Serves reads from a buffered block of the source, refilling it when the position falls outside;
 * seeking only moves the position, so a jump within the block needs no new source read.
 */
#include "game/read_ahead_stream.h"

#include <algorithm>
#include <cstring>

void ReadAheadStream::attach(sf::InputStream& source)
{
    source_ = &source;
    blockStart_ = 0;
    blockFill_ = 0;
    position_ = 0;
}

sf::Int64 ReadAheadStream::read(void* data, sf::Int64 size)
{
    if (!source_ || size < 0)
        return -1;
    auto* bytes = static_cast<char*>(data);
    sf::Int64 done = 0;
    while (done < size) {
        const sf::Int64 offset = position_ - blockStart_;
        // With 32768 bytes held from 0 and the position at 32766, a 4-byte read copies 2 here,
        // then refills at 32768 for the rest.
        if (offset >= 0 && offset < blockFill_) {
            const sf::Int64 count = std::min(size - done, blockFill_ - offset);
            std::memcpy(bytes + done, block_.data() + offset, static_cast<std::size_t>(count));
            done += count;
            position_ += count;
            continue;
        }
        // Copies from the block move position_ but not the source, so the source is repositioned
        // before it is read.
        if (source_->seek(position_) != position_)
            break;
        // A read as large as a block gains nothing from the copy.
        if (size - done >= blockBytes) {
            const sf::Int64 got = source_->read(bytes + done, size - done);
            if (got > 0) {
                done += got;
                position_ += got;
            }
            break;
        }
        blockStart_ = position_;
        blockFill_ = std::max<sf::Int64>(0, source_->read(block_.data(), blockBytes));
        if (blockFill_ == 0)
            break;
    }
    return done;
}

sf::Int64 ReadAheadStream::seek(sf::Int64 position)
{
    if (!source_ || position < 0)
        return -1;
    position_ = std::min(position, source_->getSize());
    return position_;
}
