#pragma once

#include "audio/compose.h"
#include "audio/job_timer.h"

#include <filesystem>

namespace assetgen::audio {

// Chords shared by every tune, all in D minor so the title, the layers and the finale agree.
constexpr Chord kDm9{38, {50, 53, 57, 60, 64}, {62, 65, 69, 72}};
constexpr Chord kBbMaj7{34, {46, 53, 57, 62, 0}, {58, 62, 65, 69}};
constexpr Chord kFMaj9{41, {53, 57, 60, 64, 67}, {65, 69, 72, 76}};
constexpr Chord kCAdd9{36, {48, 55, 62, 64, 67}, {60, 64, 67, 74}};
constexpr Chord kGm9{43, {55, 58, 62, 65, 69}, {58, 62, 65, 69}};
constexpr Chord kAsus4{33, {52, 57, 62, 64, 67}, {57, 62, 64, 69}};
constexpr Chord kA7{33, {52, 55, 61, 64, 69}, {61, 64, 67, 69}};

// Levels a finished stand-alone loop: drives its peaks `drive` times past a soft knee so a
// dense mix keeps its body, then puts its peak at `peak`.
void finishLoop(Stereo& loop, float peak, float drive);

// Finishes a stand-alone looping tune as finishLoop does, writes it as Ogg and reports its
// length and loudness on the job's timer.
void writeLoopTrack(const std::filesystem::path& path, Stereo& tune, const Tempo& tempo, int bars, float peak,
                    float drive, const JobTimer& timer);

} // namespace assetgen::audio
