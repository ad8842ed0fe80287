// The sky behind every planet: quiet where the planet and the hovering eye sit.
#include "kit/canvas.h"
#include "registry.h"

#include "common/screen_layout.h"
#include "screens/backdrop.h"

ASSETGEN_JOB(space_background)
{
    assetgen::Canvas canvas(pictureWidth, pictureHeight);
    // The planet's 512 square sits at (244, 44); the eye hovers around (94, 300).
    const std::vector<assetgen::screens::CalmSpot> calm{{500, 300, 215, 0.85}, {100, 318, 55, 0.6}};
    assetgen::screens::paintSpace(canvas.cr(), pictureWidth, pictureHeight, 0x5eed5ace, calm, 1.0);
    canvas.writePng(out.assets / "space-background.png");
}
