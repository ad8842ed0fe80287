#pragma once

// What a sound file's header may declare before any decoder sees it. A file outside these
// is reported by name and treated as missing, so no header can cost unbounded memory or time.

#include <cstdint>

// Channels: the effects are mono and the music stereo. A decoder sizes its buffers by the
// channel count (65535 declared channels cost gigabytes), so nothing wider is taken.
inline constexpr unsigned maxSoundChannels = 2;

// Sample rates: telephone quality up to studio masters; the pack's are 44.1 kHz. A rate of
// zero would divide by zero in a decoder, and a huge one sizes its buffers.
inline constexpr unsigned minSoundRate = 8000;
inline constexpr unsigned maxSoundRate = 192000;

// Music length (the intro, the layers, the final tune): the longest lasts about half a
// minute. A tune is streamed, so length costs no memory, but a layer claiming hours would
// hold the mix in silence for that long before it loops.
inline constexpr unsigned maxMusicSeconds = 600;

// How much longer than the other music layers one may be: they loop together on the longest,
// and the pack's differ by a few seconds at most, so one claiming more than twice the others
// would only hold them in silence (a damaged or mislabelled file).
inline constexpr std::uint64_t maxLayerStretch = 2;

// Chunks a WAV file may hold before its samples: a writer puts two or three (fmt, a list of
// tags); walking thousands of tiny ones is a damaged or hostile file.
inline constexpr int maxWavChunksBeforeData = 64;

// Bytes from the end of an Ogg file searched for its last page, which holds the length:
// a page is at most 64 KiB, so four pages' worth finds it in any file a writer closed.
inline constexpr std::int64_t oggLengthSearchBytes = std::int64_t{256} << 10;

// Bytes at the start of a WAV file searched for an Ogg page: the decoder library tries the
// Ogg reader first, and it skips up to 64 KiB of anything to find one.
inline constexpr std::int64_t oggCaptureSearchBytes = std::int64_t{68} << 10;
