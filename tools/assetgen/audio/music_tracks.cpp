#include "audio/music_tracks.h"

#include "audio/sound_file.h"

namespace assetgen::audio {

void finishLoop(Stereo& loop, float peak, float drive)
{
    const float current = peakOf(loop);
    if (current <= 0.0f)
        return;
    scale(loop, drive / current);
    softLimit(loop, 0.7f);
    scale(loop, peak / peakOf(loop));
}

} // namespace assetgen::audio
