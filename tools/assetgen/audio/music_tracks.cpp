/*
 * Levels a loop in place and writes it as Ogg, so the caller's buffer comes back changed and the
 * reported RMS is that of the levelled sound.
 */
#include "audio/music_tracks.h"

#include "audio/sound_file.h"

#include <cstdio>

namespace assetgen::audio {

void finishLoop(Stereo& loop, float peak, float drive)
{
    const float current = peakOf(loop);
    if (current <= 0.0f)
        return;
    scale(loop, drive / current);
    softLimit(loop, 0.7f);
    // The limiter has moved the peak, to about 0.93 for a drive of 1, so it is measured again.
    scale(loop, peak / peakOf(loop));
}

void writeLoopTrack(const std::filesystem::path& path, Stereo& tune, const Tempo& tempo, int bars, float peak,
                    float drive, const JobTimer& timer)
{
    finishLoop(tune, peak, drive);
    writeOgg(path, tune);
    char what[96];
    std::snprintf(what, sizeof what, "%s, %.2f s at %d bpm, rms %.3f", path.filename().c_str(),
                  double(tempo.at(bars)) / kSampleRate, tempo.bpm, levelOf(tune).rms);
    timer.report(what);
}

} // namespace assetgen::audio
