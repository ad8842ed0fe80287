#pragma once

// Decoded sound files and the measurements the audio tests make on them.

#include <SFML/Config.hpp>

#include <cstddef>
#include <filesystem>
#include <vector>

namespace audiotest {

struct Decoded {
    bool opened = false;
    unsigned sampleRate = 0;
    unsigned channels = 0;
    std::vector<sf::Int16> samples; // interleaved

    [[nodiscard]] std::size_t frames() const { return channels ? samples.size() / channels : 0; }
    [[nodiscard]] double seconds() const { return sampleRate ? double(frames()) / sampleRate : 0.0; }
    // One channel's samples, de-interleaved.
    [[nodiscard]] std::vector<int> channel(unsigned c) const;
};

// Reads a whole WAV or Ogg file through SFML's decoder.
[[nodiscard]] Decoded decode(const std::filesystem::path& path);

[[nodiscard]] int peakOf(const std::vector<int>& signal);
// RMS of `count` samples starting at `from`.
[[nodiscard]] double rmsOf(const std::vector<int>& signal, std::size_t from, std::size_t count);

// How the join from the last sample back to the first compares with the signal's own motion:
// the seam's step and its bend (second difference), against the 99th percentile of the steps
// and bends everywhere else. A seamless loop scores at most 1 on both.
struct Seam {
    double stepRatio;
    double bendRatio;
};
[[nodiscard]] Seam seamOf(const std::vector<int>& signal);

} // namespace audiotest
