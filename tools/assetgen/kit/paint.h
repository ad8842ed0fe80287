#pragma once

// Shared drawing helpers: every sheet paints with these so the pack has one look.
// Conventions: light comes from the top left; "path" functions only build a cairo path;
// fill*/shade*/rim*/highlight* paint inside the current path and KEEP it; outline() strokes
// and CLEARS it. Coordinates are the canvas's pixels (cairo user space).

#include "kit/canvas.h"
#include "kit/palette.h"

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace assetgen {
inline constexpr double kPi = 3.14159265358979323846;
} // namespace assetgen

namespace assetgen::paint {

// The one outline weight of the pack, in pixels.
inline constexpr double kOutline = 2.5;
// Unit vector pointing towards the light (up and to the left).
inline constexpr double kLightX = -0.6;
inline constexpr double kLightY = -0.8;

// An axis-aligned box, used to place gradients over a path.
struct Box {
    double x = 0, y = 0, w = 0, h = 0;
    [[nodiscard]] double cx() const { return x + w / 2; }
    [[nodiscard]] double cy() const { return y + h / 2; }
};

// --- paths -------------------------------------------------------------------------------
// Ellipse centred at (cx, cy) with radii rx, ry (new sub-path).
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
// Rectangle with round corners of radius r (new sub-path).
void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r);
// Closed smooth curve through the points (x0, y0, x1, y1, ...), Catmull-Rom turned into Béziers.
void blobPath(cairo_t* cr, const double* xy, int pointCount);
// Open smooth curve through the points, the ends held (new sub-path).
void curvePath(cairo_t* cr, const std::vector<double>& xy);
// Bounding box of the current path.
[[nodiscard]] Box pathBox(cairo_t* cr);

// --- colour and fills (all keep the path) -----------------------------------------------
void setColour(cairo_t* cr, Colour c);
// Flat fill.
void fill(cairo_t* cr, Colour c);
// Soft ball shading: radial gradient light -> base -> dark, lit from the top left of `box`.
void fillShaded(cairo_t* cr, const Ramp& ramp, const Box& box);
// Same with the box taken from the path itself.
void fillShaded(cairo_t* cr, const Ramp& ramp);
// Linear gradient from the top-left corner of the path's box (light) to the bottom right (dark).
void fillLinear(cairo_t* cr, const Ramp& ramp);
// Vertical gradient from `top` to `bottom` over the path's box.
void fillVertical(cairo_t* cr, Colour top, Colour bottom);
// One colour of a gradient, `at` 0..1 along it.
struct GradientStop {
    double at;
    Colour colour;
};
// Makes a radial gradient from circle (x0, y0, r0) to circle (x1, y1, r1), in the current user
// space, the source; cairo_paint or cairo_fill with it next.
void setRadialSource(cairo_t* cr, double x0, double y0, double r0, double x1, double y1, double r1,
                     std::initializer_list<GradientStop> stops);
// Thin bright crescent along the bottom-right edge inside the path (bounce light).
void rimLight(cairo_t* cr, Colour c = palette::rimLight, double width = 3.0);
// Soft bright crescent along the top-left edge inside the path.
void edgeHighlight(cairo_t* cr, Colour c = palette::highlight, double width = 3.0);
// Darkens the bottom-right part of the path softly (core shadow), strength 0..1.
void coreShadow(cairo_t* cr, double strength = 0.35, Colour c = palette::shadow);
// A small soft glossy spot, e.g. on eyes and spheres.
void specular(cairo_t* cr, double x, double y, double rx, double ry, double opacity = 0.9);

// --- outline ------------------------------------------------------------------------------
// Strokes the current path with the pack's outline and clears the path.
void outline(cairo_t* cr, Colour c = palette::outline, double width = kOutline);
// As outline() but keeps the path.
void outlinePreserve(cairo_t* cr, Colour c = palette::outline, double width = kOutline);

// --- shadows and blur -----------------------------------------------------------------------
// Soft shadow of the current path, offset by (dx, dy), blurred by `blur` px; keeps the path.
void dropShadow(cairo_t* cr, double dx, double dy, double blur, Colour c = palette::shadow.alpha(0.45));
// Soft glow around the current path (a blurred, coloured copy behind it); keeps the path.
void glow(cairo_t* cr, double blur, Colour c);
// Three-pass box blur of an ARGB32 or A8 image surface, radius in 1x pixels (times the
// surface's device scale, so a sharp-pack layer blurs as far as its 1x twin).
void blurSurface(cairo_surface_t* surface, int radius);

// --- noise ----------------------------------------------------------------------------------
struct NoiseStyle {
    Colour low = palette::rockDark.alpha(0.5);   // colour where the noise is low
    Colour high = palette::rockLight.alpha(0.5); // colour where the noise is high
    double scale = 0.03;                           // noise frequency per pixel
    int octaves = 4;
    double contrast = 1.6;                         // >1 sharpens the transition between the two
    int seed = 0;                                  // selects the noise field
};
// Paints fractal noise inside the current path (keeps the path).
void noiseFill(cairo_t* cr, const NoiseStyle& style);
// Raw fractal noise in about -1..1 (deterministic).
[[nodiscard]] double fbm(double x, double y, int octaves, int seed);
// Paints a per-pixel colour, computed at each pixel centre in user space, inside the current path.
void shadePixels(cairo_t* cr, const std::function<Colour(double x, double y)>& colourAt);
// 0 below e0, 1 above e1, eased in between; for blending in per-pixel painters.
[[nodiscard]] double smoothStep(double e0, double e1, double x);

// --- composite painters -----------------------------------------------------------------------
struct PlanetStyle {
    Ramp ramp = palette::mossRamp;     // the body's light, base and shadow tones
    NoiseStyle surface{};              // surface pattern painted over the shading
    Colour atmosphere = palette::rimLight.alpha(0.5); // outer haze; alpha 0 for none
    Colour rim = palette::rimLight;    // bounce light on the shadow side
    double shadowStrength = 0.45;      // how dark the night side gets
    double atmosphereBlur = 0;         // reach of the haze in pixels; 0 for 7 % of the radius
};
// A lit sphere (shade, noise, night side, rim, highlight, outline) filling the circle (cx, cy, r); no path left.
void planetBody(cairo_t* cr, double cx, double cy, double r, const PlanetStyle& style);
// An eyeball of radius r: shaded white, iris and pupil shifted towards (lookX, lookY) in -1..1,
// lid shadow, catch lights, outline. Leaves no path.
void eyeball(cairo_t* cr, double cx, double cy, double r, double lookX, double lookY,
             const Ramp& iris = palette::irisRamp);
// A glowing dot star; no path left.
void starDot(cairo_t* cr, double x, double y, double r, Colour c, double glowRadius = 0);
// A four-pointed sparkle of radius r; no path left.
void sparkle(cairo_t* cr, double x, double y, double r, Colour c);

// --- text (DejaVu, loaded by path; no system font lookup) -----------------------------------
enum class Font { Sans, SansBold, SansCondensedBold, Serif, SerifBold };
enum class Align { Left, Centre, Right };
// Adds the glyph outlines of UTF-8 `text` as a path; (x, baseline) is the anchor given by `align`.
void textPath(cairo_t* cr, Font font, const std::string& text, double x, double baseline, double size,
              Align align = Align::Left);
// Advance width of `text` at `size` px, kerning included.
[[nodiscard]] double textWidth(Font font, const std::string& text, double size);
// As textPath / textWidth with `tracking` extra pixels between letters.
void textPathSpaced(cairo_t* cr, Font font, const std::string& text, double x, double baseline, double size,
                    double tracking, Align align = Align::Left);
[[nodiscard]] double textWidthSpaced(Font font, const std::string& text, double size, double tracking);
// Filled text with an optional outline (width 0 for none) and soft shadow (alpha 0 for none).
void drawText(cairo_t* cr, Font font, const std::string& text, double x, double baseline, double size,
              Colour fillColour, Align align = Align::Left, Colour outlineColour = palette::outline,
              double outlineWidth = 0, double shadowAlpha = 0);

} // namespace assetgen::paint
