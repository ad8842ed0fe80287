#include "audio/music_tracks.h"

#include "audio/sound_file.h"

namespace assetgen::audio {

void finishLoop(Stereo& loop, float peak)
{
    const float current = peakOf(loop);
    if (current <= 0.0f)
        return;
    // Drums poke out of a dense mix; let the loudest few percent ride into a soft knee.
    scale(loop, 1.1f / current);
    softLimit(loop, 0.8f);
    scale(loop, peak / peakOf(loop));
}

} // namespace assetgen::audio
