#pragma once

#include "kit/palette.h"

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen::screens {

// A place where the sky stays quiet (less nebula, no bright stars), e.g. behind the planet.
struct CalmSpot {
    double x, y;     // centre, pixels
    double radius;   // fully calm inside, fading out over another half radius
    double strength; // 0 leaves the sky as is, 1 removes nebula and bright stars
};

// Deep-space sky: dark gradient, soft violet/rose/teal nebula, dust and stars, dithered.
void paintSpace(cairo_t* cr, int width, int height, std::uint64_t seed, const std::vector<CalmSpot>& calm,
                double nebulaStrength);

// The game's lettering: warm gradient letters, outlined, with a soft shadow; centred on cx.
void headline(cairo_t* cr, const std::string& text, double cx, double baseline, double size, double tracking);

// Calm text on any background: a dark soft halo behind cream letters; centred on cx.
void caption(cairo_t* cr, const std::string& text, double cx, double baseline, double size, Colour colour,
             bool bold = false);

} // namespace assetgen::screens
