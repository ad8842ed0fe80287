/*
 * Checks that a stream which reads its source in blocks gives the same bytes, positions and size
 * as the source itself. One stream serves a table of seeks and reads placed around block edges, so
 * a read meets whatever the one before it left buffered, and then a walk in two-byte steps.
 */
#include "game/read_ahead_stream.h"

#include <SFML/System/MemoryInputStream.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

TEST(ReadAheadStream, ReadsAndSeeksGiveTheSourcesBytesAcrossBlockEdges)
{
    constexpr sf::Int64 block = ReadAheadStream::blockBytes;
    std::vector<char> bytes(static_cast<std::size_t>(3 * block + 100));
    // i * 7 alone repeats every 256 bytes, so the slower i / 251 term shifts the pattern: byte 0
    // is 0, but byte 256 is 1.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7 + i / 251);
    sf::MemoryInputStream source;
    source.open(bytes.data(), bytes.size());
    ReadAheadStream stream;
    stream.attach(source);
    EXPECT_EQ(stream.getSize(), static_cast<sf::Int64>(bytes.size()));

    struct Read {
        const char* what;
        sf::Int64 from;
        sf::Int64 size;
    };
    const Read reads[] = {
        {"two bytes at the start", 0, 2},
        {"across the first block's edge", block - 3, 8},
        {"back inside the block just read", block + 1, 4},
        {"back to an earlier block", 10, 5},
        {"larger than a block", 5, block + 17},
        {"running past the end", 3 * block + 90, 50},
        {"at the very end", 3 * block + 100, 4},
    };
    std::vector<char> got(static_cast<std::size_t>(2 * block));
    for (const Read& read : reads) {
        SCOPED_TRACE(read.what);
        ASSERT_EQ(stream.seek(read.from), read.from);
        // A read past the end is cut short: 50 bytes asked for 10 before the end give 10, and at
        // the end 0.
        const sf::Int64 expected = std::max<sf::Int64>(0, std::min(read.size, static_cast<sf::Int64>(bytes.size()) - read.from));
        ASSERT_EQ(stream.read(got.data(), read.size), expected);
        EXPECT_EQ(stream.tell(), read.from + expected);
        EXPECT_TRUE(std::equal(got.begin(), got.begin() + expected, bytes.begin() + read.from));
    }
    // Small reads one after another walk the whole stream.
    stream.seek(0);
    std::vector<char> walked;
    char pair[2];
    for (sf::Int64 n; (n = stream.read(pair, 2)) > 0;)
        walked.insert(walked.end(), pair, pair + n);
    EXPECT_EQ(walked, bytes);
}
