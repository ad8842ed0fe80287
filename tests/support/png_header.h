#pragma once

#include <cstdint>
#include <string>

// A PNG that is only its header: enough for anything that checks the size before decoding,
// without the gigabyte a real picture of that size would be.
inline std::string pngHeader(std::uint32_t width, std::uint32_t height)
{
    std::string bytes = "\x89PNG\r\n\x1a\n";
    const auto big = [&bytes](std::uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<char>((value >> shift) & 0xff));
    };
    big(13);
    bytes += "IHDR";
    big(width);
    big(height);
    bytes += std::string("\x08\x06\x00\x00\x00", 5);
    big(0); // checksum, not checked before decoding
    return bytes;
}
