#pragma once

#include "audio/space.h"

#include <filesystem>

namespace assetgen::audio {

[[nodiscard]] float peakOf(const Samples& samples);
[[nodiscard]] float peakOf(const Stereo& stereo);
[[nodiscard]] double rmsOf(const Samples& samples);

void scale(Samples& samples, float gain);
void scale(Stereo& stereo, float gain);
// Scales so the loudest sample sits at `peak` (a silent buffer stays silent).
void normalize(Samples& samples, float peak);

// Rounds off peaks above `threshold` smoothly instead of letting them clip.
void softLimit(Samples& samples, float threshold);
void softLimit(Stereo& stereo, float threshold);

// Removes DC and sub-audible rumble from a one-shot.
void removeRumble(Samples& samples, double hz = 25.0);

// Raised-cosine fades so the file starts and ends at silence.
void fadeEdges(Samples& samples, double inSeconds, double outSeconds);

// 16-bit WAV at 44.1 kHz; throws std::runtime_error when the file cannot be written.
void writeWav(const std::filesystem::path& path, const Samples& mono);
void writeWav(const std::filesystem::path& path, const Stereo& stereo);
// Ogg Vorbis at 44.1 kHz stereo; throws std::runtime_error when the file cannot be written.
void writeOgg(const std::filesystem::path& path, const Stereo& stereo);

} // namespace assetgen::audio
