#pragma once

// The largest inputs the program accepts from its pack. A file over a limit is reported by name and
// treated as broken, so no pack file can cost unbounded memory or time.

#include <cstdint>

// Sprite-sheet description bytes: the pack's are under 10 KB, and picojson keeps about
// forty bytes of tree per byte of text, so a megabyte stays within 50 MB and a blink.
inline constexpr std::int64_t maxSheetBytes = std::int64_t{1} << 20;

// Nesting of a description: the format needs four levels; 32 leaves room for an editor's
// metadata while keeping the parser's recursion shallow.
inline constexpr int maxSheetNesting = 32;

// Image width or height: the pack's largest side is under 1 000 pixels; 4096 is well above
// it and still a texture every GPU takes. The GPU's own maximum lowers it further.
inline constexpr unsigned maxImageSide = 4096;

// Image file bytes: a PNG is never much larger than its raw pixels (4096 x 4096 x 4).
inline constexpr std::int64_t maxImageBytes = std::int64_t{64} << 20;

// Sound effect length: a buffer is decoded whole into memory, and the longest effect
// lasts under two seconds; a minute is 10 MB of 44.1 kHz stereo.
inline constexpr unsigned maxSoundSeconds = 60;

// Window icon width or height: desktops show an icon at 256 pixels at most, and the window
// system takes it in one request (8192 x 8192 is 256 MB, over what X accepts in one).
inline constexpr unsigned maxIconSide = 512;

// Lines about what is wrong inside one file: enough to see the pattern; the rest are
// counted on one more line, so a sheet of 100 000 bad frames cannot flood the console.
inline constexpr int maxMessagesPerFile = 8;
