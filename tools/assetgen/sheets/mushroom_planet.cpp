// The mushroom planet sheet: the mossy body, four mushroom kinds with their six-frame pop, and the orb.
#include "kit/canvas.h"
#include "kit/fit.h"
#include "kit/paint.h"
#include "kit/palette.h"
#include "kit/rng.h"
#include "kit/sheet.h"
#include "levels/layout/mushroom.h"
#include "registry.h"

#include <cairo.h>

#include <cmath>
#include <functional>
#include <string>

namespace assetgen {
namespace {

// Frame sizes are chosen to fit the thirteen fixed places on the planet (see the planet's layout).
constexpr int planetSize = 384;
constexpr double planetRadius = 188;
constexpr int orbSize = 72;
constexpr double orbRadius = 24;

namespace mushroom = layout::mushroom;
using Kind = mushroom::Kind;

// Room round the globe for its haze and horizon grass; the scene places the frame this much further up and left.
constexpr int planetMargin = 20;
// The globe's own corner on the planet.
constexpr layout::Point planetAt{mushroom::planet.at.x + planetMargin, mushroom::planet.at.y + planetMargin};

// One mushroom inside its frame: where the stem stands, how it leans, how big it is.
struct Shape {
    int frameWidth;
    int frameHeight;
    double baseX;
    double baseY;
    double lean; // radians, positive leans to the right
    double stemLength;
    double stemWidth;
    double capRx;
    double capRy;
};

// The base sits a few pixels above the frame's bottom so the tuft under the stem stays whole.
constexpr Shape centerShape{50, 58, 25, 54, 0.0, 24, 13, 21, 15};
constexpr Shape rightShape{60, 72, 16, 68, 0.42, 30, 14, 24, 16};
constexpr Shape leftShape{60, 72, 44, 68, -0.42, 30, 14, 24, 16};
constexpr Shape topShape{72, 84, 36, 80, 0.0, 30, 22, 33, 40};

const Shape& shapeOf(Kind kind)
{
    switch (kind) {
    case Kind::Center: return centerShape;
    case Kind::Left: return leftShape;
    case Kind::Right: return rightShape;
    case Kind::Top: break;
    }
    return topShape;
}

// Colours of this planet, built from the shared palette.
const Ramp capRamp = palette::mushroomRamp;
const Ramp stemRamp = palette::creamRamp;
const Ramp gillRamp{palette::cream, palette::creamDark, palette::creamDark.darker(0.3)};
const Ramp topCapRamp{hex(0xd7a2ff), palette::nebulaViolet, hex(0x2f1d5a)};
const Colour topSpot = hex(0x9ff3ff);
// Pale lemon gold, lighter than the lava orb's ember and yellower than it.
const Colour sporeGlow = palette::glowWarm;
const Ramp groundRamp{hex(0x9fd27a), hex(0x4f9a5e), hex(0x1f4a44)};
const Ramp grassRamp{hex(0xd4f08a), palette::mossLight, palette::moss};
// Small greenery keeps a thinner, green-dark edge so it sits in the moss instead of on it.
const Colour grassEdge = palette::mossDark.darker(0.35);

// Runs `build` in a space moved to (x, y) and turned by `angle`; the path it builds stays put.
template <class Build>
void inSpace(cairo_t* cr, double x, double y, double angle, Build build)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    build();
    cairo_restore(cr);
}

// Screen point at distance `along` up the stem of a mushroom leaning by `lean`.
void upStem(const Shape& s, double along, double& x, double& y)
{
    x = s.baseX + std::sin(s.lean) * along;
    y = s.baseY - std::cos(s.lean) * along;
}

void stemPath(cairo_t* cr, double length, double width, bool torn, Rng& rng)
{
    const double w0 = width * 0.6;
    const double w1 = width * 0.44;
    cairo_move_to(cr, -w0, 0);
    cairo_curve_to(cr, -w0, -length * 0.4, -w1 * 1.15, -length * 0.7, -w1, -length);
    if (torn) {
        // A ragged rim where the cap tore off.
        const int teeth = 4;
        for (int i = 1; i <= teeth * 2; ++i) {
            const double x = -w1 + 2 * w1 * i / (teeth * 2);
            const double y = -length + ((i % 2) ? rng.uniform(2.0, 4.0) : -rng.uniform(0.5, 2.0));
            cairo_line_to(cr, x, y);
        }
    } else {
        cairo_line_to(cr, w1, -length);
    }
    cairo_curve_to(cr, w1 * 1.15, -length * 0.7, w0, -length * 0.4, w0, 0);
    cairo_curve_to(cr, w0 * 0.5, w0 * 0.35, -w0 * 0.5, w0 * 0.35, -w0, 0);
    cairo_close_path(cr);
}

void drawStem(cairo_t* cr, const Shape& s, double lengthScale, double widthScale, bool torn, Rng& rng)
{
    const double length = s.stemLength * lengthScale;
    const double width = s.stemWidth * widthScale;
    // The stem goes into the ground under its tuft: nothing of it shows below the base.
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, s.baseX - 100, s.baseY - 200, 200, 201);
    cairo_clip(cr);
    cairo_new_path(cr);
    inSpace(cr, s.baseX, s.baseY, s.lean, [&] { stemPath(cr, length, width, torn, rng); });
    paint::fillShaded(cr, stemRamp);
    paint::coreShadow(cr, 0.3);
    paint::edgeHighlight(cr, palette::highlight.alpha(0.5), 2.0);
    paint::outline(cr);
    if (torn) {
        // The hollow inside the torn top.
        double tx, ty;
        upStem(s, length - 1.0, tx, ty);
        inSpace(cr, tx, ty, s.lean, [&] { paint::ellipsePath(cr, 0, 0, width * 0.3, width * 0.14); });
        paint::fill(cr, palette::creamDark.darker(0.1));
        cairo_new_path(cr);
    }
    cairo_restore(cr);
}

void gillsPath(cairo_t* cr, double rx, double ry) { paint::ellipsePath(cr, 0, ry * 0.02, rx * 0.88, ry * 0.3); }

void capPath(cairo_t* cr, double rx, double ry)
{
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -rx, 0);
    cairo_curve_to(cr, -rx, -ry * 1.05, -rx * 0.55, -ry * 1.33, 0, -ry * 1.33);
    cairo_curve_to(cr, rx * 0.55, -ry * 1.33, rx, -ry * 1.05, rx, 0);
    cairo_curve_to(cr, rx * 0.55, -ry * 0.2, -rx * 0.55, -ry * 0.2, -rx, 0);
    cairo_close_path(cr);
}

struct Spot {
    double u;
    double v;
    double size;
};
// Spots on the dome in units of the cap radii; u across, v up (negative).
constexpr Spot capSpots[] = {
    {-0.55, -0.45, 0.2}, {0.05, -0.95, 0.19}, {0.58, -0.42, 0.16}, {-0.1, -0.45, 0.12},
    {0.38, -0.9, 0.1},   {-0.45, -0.95, 0.1},
};

struct CapLook {
    Ramp ramp;
    Colour spot;
    bool glowingSpots;
    double brighten; // 0..1 towards the highlight colour (the cap charging up before it bursts)
    double cracks;   // 0: whole; 1: cracked with light breaking out
};

void drawCap(cairo_t* cr, const Shape& s, double stemScale, double sx, double sy, const CapLook& look, Rng& rng)
{
    double cx, cy;
    upStem(s, s.stemLength * stemScale, cx, cy);
    const double rx = s.capRx * sx;
    const double ry = s.capRy * sy * 0.75;

    // Gills under the rim, seen from just below.
    cairo_new_path(cr);
    inSpace(cr, cx, cy, s.lean, [&] { gillsPath(cr, rx, ry); });
    paint::fillShaded(cr, gillRamp);
    inSpace(cr, cx, cy, s.lean, [&] {
        cairo_save(cr);
        cairo_clip_preserve(cr);
        cairo_new_path(cr);
        for (int i = -5; i <= 5; ++i) {
            cairo_move_to(cr, 0, -ry * 0.1);
            cairo_line_to(cr, rx * 0.85 * i / 5.0, ry * 0.3);
        }
        paint::setColour(cr, palette::creamDark.darker(0.35).alpha(0.6));
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
        cairo_restore(cr);
    });
    cairo_new_path(cr);
    inSpace(cr, cx, cy, s.lean, [&] { gillsPath(cr, rx, ry); });
    paint::outline(cr);

    // The dome.
    Ramp ramp = look.ramp;
    ramp.light = ramp.light.mix(palette::highlight, look.brighten);
    ramp.base = ramp.base.mix(ramp.light, look.brighten * 0.6);
    inSpace(cr, cx, cy, s.lean, [&] { capPath(cr, rx, ry); });
    paint::fillShaded(cr, ramp);
    paint::coreShadow(cr, 0.35);

    // Spots, clipped to the dome.
    cairo_save(cr);
    cairo_clip_preserve(cr);
    for (const Spot& spot : capSpots) {
        cairo_save(cr);
        cairo_new_path(cr);
        inSpace(cr, cx, cy, s.lean,
                [&] { paint::ellipsePath(cr, spot.u * rx, spot.v * ry, spot.size * rx, spot.size * rx * 0.8); });
        if (look.glowingSpots)
            paint::glow(cr, 3, look.spot.alpha(0.8));
        paint::fillShaded(cr, {look.spot.lighter(0.5), look.spot, look.spot.darker(0.25)});
        cairo_restore(cr);
    }
    cairo_restore(cr);

    if (look.cracks > 0) {
        cairo_save(cr);
        cairo_new_path(cr);
        inSpace(cr, cx, cy, s.lean, [&] { capPath(cr, rx, ry); });
        cairo_clip(cr);
        cairo_new_path(cr);
        inSpace(cr, cx, cy, s.lean, [&] {
            // Cracks run from the crown down to the rim, fanning out.
            const double topY = -ry * 1.4;
            for (int c = 0; c < 4; ++c) {
                const double fan = (c - 1.5) / 1.5;
                double x = fan * rx * 0.15;
                double y = topY;
                cairo_move_to(cr, x, y);
                const int steps = 4;
                for (int i = 0; i < steps; ++i) {
                    x += fan * rx * 0.2 + rng.uniform(-rx * 0.1, rx * 0.1);
                    y += ry * 1.5 * look.cracks / steps;
                    cairo_line_to(cr, x, y);
                }
            }
        });
        cairo_set_line_width(cr, 3.0);
        paint::setColour(cr, sporeGlow.alpha(0.75));
        cairo_stroke_preserve(cr);
        paint::setColour(cr, palette::highlight);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        cairo_restore(cr);
    }

    cairo_new_path(cr);
    inSpace(cr, cx, cy, s.lean, [&] { capPath(cr, rx, ry); });
    paint::rimLight(cr, palette::rimLight.alpha(0.55), 2.0);
    paint::edgeHighlight(cr, palette::highlight.alpha(0.55), 2.5);
    paint::outline(cr);
    double hx, hy;
    upStem(s, s.stemLength * stemScale + ry * 0.9, hx, hy);
    paint::specular(cr, hx - rx * 0.38, hy, rx * 0.22, ry * 0.16, 0.55);
}

// A small tuft of moss and grass where the stem meets the ground.
void drawTuft(cairo_t* cr, double x, double y, double width, Rng& rng)
{
    cairo_new_path(cr);
    const int blades = 5;
    for (int i = 0; i < blades; ++i) {
        const double bx = x - width / 2 + width * (i + 0.5) / blades + rng.uniform(-1, 1);
        const double h = rng.uniform(4.0, 7.5) * (i == 0 || i == blades - 1 ? 0.7 : 1.0);
        const double tilt = (bx - x) * 0.25 + rng.uniform(-1.5, 1.5);
        cairo_move_to(cr, bx - 1.8, y + 1.5);
        cairo_curve_to(cr, bx - 1.2, y - h * 0.5, bx + tilt * 0.5, y - h * 0.8, bx + tilt, y - h);
        cairo_curve_to(cr, bx + tilt * 0.4, y - h * 0.6, bx + 1.2, y - h * 0.3, bx + 1.8, y + 1.5);
        cairo_close_path(cr);
    }
    paint::ellipsePath(cr, x, y + 1, width * 0.55, 2.0);
    paint::fillShaded(cr, grassRamp);
    paint::outlinePreserve(cr, grassEdge, 1.0);
    cairo_new_path(cr);
}

void drawSporeDots(cairo_t* cr, double cx, double cy, double spread, int count, double alpha, Rng& rng,
                   double rise = 0)
{
    for (int i = 0; i < count; ++i) {
        const double a = rng.uniform(0, 2 * kPi);
        const double d = spread * std::sqrt(rng.unit());
        const double r = rng.uniform(0.9, 1.8);
        paint::starDot(cr, cx + std::cos(a) * d, cy + std::sin(a) * d * 0.8 - rise, r,
                       palette::starWarm.mix(palette::cream, rng.unit()).alpha(alpha), r * 3.2);
    }
}

// A fluffy puff of spores: overlapping balls filled as one soft cloud.
void drawSporeCloud(cairo_t* cr, double cx, double cy, double radius, double alpha, Rng& rng)
{
    cairo_new_path(cr);
    const int balls = 7;
    for (int i = 0; i < balls; ++i) {
        const double a = 2 * kPi * i / balls + rng.uniform(-0.3, 0.3);
        const double d = radius * rng.uniform(0.45, 0.6);
        const double r = radius * rng.uniform(0.38, 0.5);
        paint::ellipsePath(cr, cx + std::cos(a) * d, cy + std::sin(a) * d * 0.85, r, r);
    }
    paint::ellipsePath(cr, cx, cy, radius * 0.55, radius * 0.55);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // Drawn as one group so the overlapping balls show a single soft edge.
    cairo_push_group(cr);
    paint::glow(cr, 4, sporeGlow.alpha(0.55));
    paint::outlinePreserve(cr, palette::creamDark.darker(0.25), 2.8);
    const Ramp puff{palette::highlight, palette::cream.mix(sporeGlow, 0.35), palette::creamDark.mix(sporeGlow, 0.3)};
    paint::fillShaded(cr, puff);
    cairo_new_path(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
}

// Red pieces of the cap flying away from its centre.
void drawShards(cairo_t* cr, double cx, double cy, double distance, double size, const CapLook& look, int count,
                double alpha, std::uint64_t seed)
{
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        // Mostly up and to the sides; the stem is below.
        const double a = -kPi / 2 + (i - (count - 1) / 2.0) * (kPi * 1.25 / count) + rng.uniform(-0.15, 0.15);
        const double d = distance * rng.uniform(0.85, 1.15);
        const double x = cx + std::cos(a) * d;
        const double y = cy + std::sin(a) * d * 0.9;
        const double s = size * rng.uniform(0.75, 1.2);
        double pts[10];
        for (int p = 0; p < 5; ++p) {
            const double pa = 2 * kPi * p / 5 + rng.uniform(-0.3, 0.3) + a;
            const double pr = s * (p % 2 ? 0.55 : 1.0) * rng.uniform(0.8, 1.1);
            pts[2 * p] = x + std::cos(pa) * pr;
            pts[2 * p + 1] = y + std::sin(pa) * pr * 0.8;
        }
        cairo_new_path(cr);
        paint::blobPath(cr, pts, 5);
        cairo_push_group(cr);
        paint::fillShaded(cr, look.ramp);
        cairo_save(cr);
        cairo_clip_preserve(cr);
        cairo_new_path(cr);
        paint::ellipsePath(cr, x - s * 0.15, y - s * 0.2, s * 0.3, s * 0.25);
        paint::fill(cr, look.spot);
        cairo_restore(cr);
        cairo_new_path(cr);
        paint::blobPath(cr, pts, 5);
        paint::outline(cr, palette::outline, 1.8);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, alpha);
    }
    cairo_new_path(cr);
}

// The orb: a warm ball of spore light; also painted into the top mushroom's last frames.
void drawOrb(cairo_t* cr, double cx, double cy, double r, double haloStrength)
{
    cairo_new_path(cr);
    // The halo fades out just inside the orb's own frame.
    cairo_arc(cr, cx, cy, r * 1.42, 0, 2 * kPi);
    paint::setRadialSource(cr, cx, cy, r * 0.6, cx, cy, r * 1.42,
                           {{0, sporeGlow.alpha(0.55 * haloStrength)}, {0.5, sporeGlow.alpha(0.18 * haloStrength)},
                            {1, sporeGlow.alpha(0)}});
    cairo_fill(cr);

    paint::ellipsePath(cr, cx, cy, r, r);
    paint::fillShaded(cr, palette::mushroomOrbRamp);
    // A glowing heart and drifting motes inside the glass.
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    paint::setRadialSource(cr, cx + r * 0.1, cy + r * 0.15, 0, cx, cy, r * 0.75,
                           {{0, Colour{1, 1, 0.92, 0.9}}, {1, Colour{1, 0.85, 0.5, 0}}});
    cairo_fill(cr);
    Rng motes(0x5e0f);
    for (int i = 0; i < 9; ++i) {
        const double a = motes.uniform(0, 2 * kPi);
        const double d = r * 0.75 * std::sqrt(motes.unit());
        paint::starDot(cr, cx + std::cos(a) * d, cy + std::sin(a) * d, motes.uniform(0.8, 1.6),
                       palette::highlight.alpha(0.9), 4);
    }
    // A swirl of spores around the heart.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy + r * 0.05, r * 0.55, kPi * 0.9, kPi * 1.9);
    paint::setColour(cr, palette::highlight.alpha(0.7));
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    cairo_restore(cr);

    cairo_new_path(cr);
    paint::ellipsePath(cr, cx, cy, r, r);
    paint::rimLight(cr, hex(0xffe3a0).alpha(0.8), 2.5);
    paint::edgeHighlight(cr, palette::highlight.alpha(0.8), 3);
    paint::outline(cr);
    paint::specular(cr, cx - r * 0.38, cy - r * 0.42, r * 0.32, r * 0.18, 0.95);
    paint::sparkle(cr, cx + r * 0.62, cy - r * 0.7, r * 0.3, palette::highlight);
}

// One frame of a mushroom's pop: 0 idle, 1 squash, 2 stretch and crack, 3 burst, 4 spores drift, 5 stump.
// Whole mushrooms shrink about their base to fit the frame; after the burst the stump, its tuft
// and the top's orb stay put and only the flying spores and shards shrink.
void paintMushroomFrame(cairo_t* cr, Kind kind, int frame, double scale)
{
    const Shape& s = shapeOf(kind);
    const bool top = kind == Kind::Top;
    const CapLook look = top ? CapLook{topCapRamp, topSpot, true, 0, 0} : CapLook{capRamp, palette::cream, false, 0, 0};
    Rng rng(0x6d75u + static_cast<std::uint64_t>(kind) * 97u + static_cast<std::uint64_t>(frame) * 13u);
    Rng stemRng(0x57e3u + static_cast<std::uint64_t>(kind));
    double cx, cy;
    upStem(s, s.stemLength, cx, cy);
    const double orbX = orbSize / 2.0;
    const double orbY = orbSize / 2.0;
    const double burstY = cy - s.capRy * 0.35;
    const auto aroundBase = [&](const std::function<void()>& build) { scaledAbout(cr, s.baseX, s.baseY, scale, build); };
    const auto aroundBurst = [&](const std::function<void()>& build) { scaledAbout(cr, cx, burstY, scale, build); };

    switch (frame) {
    case 0:
        aroundBase([&] {
            drawStem(cr, s, 1, 1, false, stemRng);
            drawCap(cr, s, 1, 1, 1, look, rng);
        });
        break;
    case 1: // squash: the cap flattens and spreads, the stem shortens and fattens
        aroundBase([&] {
            drawStem(cr, s, 0.78, 1.15, false, stemRng);
            drawCap(cr, s, 0.78, top ? 1.07 : 1.14, 0.72, {look.ramp, look.spot, look.glowingSpots, 0.12, 0}, rng);
        });
        break;
    case 2: // stretch: the cap swells, glows and cracks open
        aroundBase([&] {
            drawStem(cr, s, 1.08, 0.92, false, stemRng);
            drawCap(cr, s, 1.08, 0.94, 1.12, {look.ramp, look.spot, look.glowingSpots, 0.35, 1}, rng);
            double tx, ty;
            upStem(s, s.stemLength * 1.08, tx, ty);
            drawSporeDots(cr, tx, ty - s.capRy * 0.9, s.capRx * 0.9, 5, 0.9, rng, 2);
        });
        break;
    case 3: { // burst: the cap flies apart in a puff of glowing spores
        Rng stumpRng(0x57e3u + static_cast<std::uint64_t>(kind));
        drawStem(cr, s, 0.72, 1, true, stumpRng);
        if (top)
            drawOrb(cr, orbX, orbY, orbRadius, 1.4);
        aroundBurst([&] { drawSporeCloud(cr, cx, burstY, s.capRx * (top ? 1.05 : 1.0), top ? 0.7 : 1.0, rng); });
        if (top)
            drawOrb(cr, orbX, orbY, orbRadius * 0.999, 0.0);
        aroundBurst([&] {
            drawShards(cr, cx, burstY, s.capRx * 0.95, s.capRx * 0.28, look, 6, 1.0,
                       0x5a0du + static_cast<std::uint64_t>(kind));
            paint::sparkle(cr, cx - s.capRx * 0.15, cy - s.capRy * 0.55, s.capRx * 0.5, palette::highlight);
            drawSporeDots(cr, cx, cy - s.capRy * 0.4, s.capRx * 1.1, 10, 1.0, rng);
        });
        break;
    }
    case 4: { // the puff thins out and drifts up, the last pieces fly off
        Rng stumpRng(0x57e3u + static_cast<std::uint64_t>(kind));
        drawStem(cr, s, 0.55, 1, true, stumpRng);
        if (top) {
            // The puff parts around the freed orb.
            aroundBurst([&] {
                for (int i = 0; i < 2; ++i)
                    drawSporeCloud(cr, orbX + (i ? 1 : -1) * orbRadius * 1.05, orbY + orbRadius * 0.55,
                                   orbRadius * 0.55, 0.6, rng);
            });
            drawOrb(cr, orbX, orbY, orbRadius, 1.2);
        } else {
            aroundBurst([&] {
                for (int i = 0; i < 3; ++i)
                    drawSporeCloud(cr, cx + (i - 1) * s.capRx * 0.7, cy - s.capRy * (0.9 + 0.25 * (i % 2)),
                                   s.capRx * 0.42, 0.55, rng);
            });
        }
        aroundBurst([&] {
            drawShards(cr, cx, burstY, s.capRx * 1.45, s.capRx * 0.2, look, 6, 0.7,
                       0x5a0du + static_cast<std::uint64_t>(kind));
            drawSporeDots(cr, cx, cy - s.capRy * 0.9, s.capRx * 1.3, 14, 0.85, rng, 3);
        });
        break;
    }
    default: { // what stays: a torn stump with a few spores settling around it
        Rng stumpRng(0x57e3u + static_cast<std::uint64_t>(kind));
        drawStem(cr, s, 0.55, 1.05, true, stumpRng);
        if (top)
            drawOrb(cr, orbX, orbY, orbRadius, 1.0);
        double sx, sy;
        upStem(s, s.stemLength * 0.6, sx, sy);
        Rng settle(0x5e77u + static_cast<std::uint64_t>(kind));
        aroundBurst([&] { drawSporeDots(cr, sx, sy, s.capRx * 0.7, 4, 0.75, settle); });
        break;
    }
    }
    Rng tuftRng(0x7f7u + static_cast<std::uint64_t>(kind));
    drawTuft(cr, s.baseX, s.baseY - 1, s.stemWidth * 1.5, tuftRng);
}

Canvas drawMushroomFrame(Kind kind, int frame)
{
    const Shape& s = shapeOf(kind);
    return drawFitted(s.frameWidth, s.frameHeight,
                      [&](cairo_t* cr, double scale) { paintMushroomFrame(cr, kind, frame, scale); });
}

Canvas drawOrbFrame()
{
    Canvas canvas(orbSize, orbSize);
    drawOrb(canvas.cr(), orbSize / 2.0, orbSize / 2.0, orbRadius, 1.0);
    return canvas;
}

// Where a mushroom of this kind touches the ground, in planet-body pixels.
void groundPoint(const mushroom::MushroomPlace& p, double& x, double& y)
{
    const Shape& s = shapeOf(p.kind);
    x = p.at.x + s.baseX - planetAt.x;
    y = p.at.y + s.baseY - planetAt.y;
}

void drawGrassBlade(cairo_t* cr, double x, double y, double h, double tilt)
{
    cairo_move_to(cr, x - 2.2, y);
    cairo_curve_to(cr, x - 1.6, y - h * 0.5, x + tilt * 0.5, y - h * 0.8, x + tilt, y - h);
    cairo_curve_to(cr, x + tilt * 0.4, y - h * 0.6, x + 1.6, y - h * 0.3, x + 2.2, y);
    cairo_close_path(cr);
}

Canvas drawPlanetFrame()
{
    Canvas canvas(planetSize + 2 * planetMargin, planetSize + 2 * planetMargin);
    cairo_t* cr = canvas.cr();
    cairo_translate(cr, planetMargin, planetMargin);
    const double c = planetSize / 2.0;
    const double r = planetRadius;

    paint::PlanetStyle style;
    style.ramp = groundRamp;
    style.surface = {palette::mossDark.alpha(0.45), palette::mossLight.alpha(0.35), 0.022, 4, 1.7, 21};
    style.atmosphere = palette::mossLight.alpha(0.35);
    style.rim = palette::rimLight;
    style.shadowStrength = 0.5;
    paint::planetBody(cr, c, c, r, style);

    cairo_save(cr);
    cairo_new_path(cr);
    paint::ellipsePath(cr, c, c, r - 1.5, r - 1.5);
    cairo_clip(cr);

    // Darker loam patches and lighter moss cushions.
    cairo_new_path(cr);
    paint::ellipsePath(cr, c, c, r, r);
    paint::noiseFill(cr, {palette::mossDark.darker(0.3).alpha(0.0), palette::mossLight.alpha(0.28), 0.05, 3, 2.6, 5});
    cairo_new_path(cr);

    Rng rng(0x3a9e);
    // Faint glowing threads of the fungus under the moss.
    for (int i = 0; i < 9; ++i) {
        double x = rng.uniform(60, 330);
        double y = rng.uniform(230, 350);
        cairo_new_path(cr);
        cairo_move_to(cr, x, y);
        for (int k = 0; k < 5; ++k) {
            const double nx = x + rng.uniform(-22, 22);
            const double ny = y + rng.uniform(-14, 14);
            cairo_curve_to(cr, x + rng.uniform(-8, 8), y + rng.uniform(-8, 8), nx + rng.uniform(-8, 8),
                           ny + rng.uniform(-8, 8), nx, ny);
            x = nx;
            y = ny;
        }
        cairo_set_line_width(cr, 1.2);
        paint::setColour(cr, palette::irisLight.alpha(0.22));
        cairo_stroke(cr);
    }

    // Each mushroom stands on a darker patch of ground.
    for (const mushroom::MushroomPlace& p : mushroom::mushrooms) {
        double gx, gy;
        groundPoint(p, gx, gy);
        const double w = shapeOf(p.kind).stemWidth * 1.8;
        cairo_new_path(cr);
        paint::ellipsePath(cr, gx, gy + 1, w, w * 0.38);
        paint::dropShadow(cr, 0, 0, 4, palette::shadow.alpha(0.35));
        cairo_new_path(cr);
    }

    // Pebbles and grass on the open ground of the lower half.
    for (int i = 0; i < 9; ++i) {
        const double a = rng.uniform(0.15 * kPi, 0.85 * kPi);
        const double d = r * std::sqrt(rng.uniform(0.2, 0.8));
        const double x = c + std::cos(a) * d;
        const double y = c + std::sin(a) * d;
        const double pr = rng.uniform(3.5, 7.5);
        cairo_new_path(cr);
        paint::ellipsePath(cr, x, y, pr, pr * 0.7);
        paint::dropShadow(cr, 1.5, 2, 2, palette::shadow.alpha(0.35));
        paint::fillShaded(cr, palette::rockRamp);
        paint::outline(cr, palette::outline, 1.6);
    }
    for (int i = 0; i < 26; ++i) {
        const double a = rng.uniform(0.1 * kPi, 0.9 * kPi);
        const double d = r * std::sqrt(rng.uniform(0.25, 0.85));
        const double x = c + std::cos(a) * d;
        const double y = c + std::sin(a) * d;
        cairo_new_path(cr);
        const int blades = rng.range(3, 5);
        for (int b = 0; b < blades; ++b)
            drawGrassBlade(cr, x + (b - blades / 2.0) * 3.2, y, rng.uniform(6, 11), (b - blades / 2.0) * 1.8);
        paint::fillShaded(cr, grassRamp);
        paint::outline(cr, grassEdge, 1.0);
    }
    // Clusters of tiny flowers.
    for (int i = 0; i < 7; ++i) {
        const double a = rng.uniform(0.12 * kPi, 0.88 * kPi);
        const double d = r * std::sqrt(rng.uniform(0.3, 0.8));
        const double fx = c + std::cos(a) * d;
        const double fy = c + std::sin(a) * d;
        const Colour petal = (i % 3 == 0) ? palette::blush.lighter(0.35) : palette::cream;
        for (int f = 0; f < 3; ++f) {
            const double x = fx + rng.uniform(-9, 9);
            const double y = fy + rng.uniform(-5, 5);
            const double pr = rng.uniform(2.2, 3.0);
            cairo_new_path(cr);
            for (int k = 0; k < 5; ++k) {
                const double pa = 2 * kPi * k / 5 + 0.3 * f;
                paint::ellipsePath(cr, x + std::cos(pa) * pr, y + std::sin(pa) * pr * 0.8, pr * 0.75, pr * 0.65);
            }
            paint::dropShadow(cr, 1, 1.5, 1.5, palette::shadow.alpha(0.3));
            paint::fillShaded(cr, {palette::highlight, petal, petal.darker(0.2)});
            paint::outline(cr, grassEdge, 0.9);
            paint::starDot(cr, x, y, pr * 0.5, palette::uiAccent);
        }
    }
    // Glowing spores resting in the moss.
    for (int i = 0; i < 22; ++i) {
        const double a = rng.uniform(0, 2 * kPi);
        const double d = r * std::sqrt(rng.uniform(0.05, 0.9));
        paint::starDot(cr, c + std::cos(a) * d, c + std::sin(a) * d, rng.uniform(0.8, 1.5),
                       palette::starWarm.alpha(0.8), 4.5);
    }
    cairo_restore(cr);

    // Grass along the horizon, drawn over the outline so the planet looks soft-edged.
    for (int i = 0; i < 34; ++i) {
        const double a = -kPi + 0.08 + i * (kPi - 0.16) / 33 + rng.uniform(-0.03, 0.03);
        const double x = c + std::cos(a) * (r - 1);
        const double y = c + std::sin(a) * (r - 1);
        cairo_new_path(cr);
        inSpace(cr, x, y, a + kPi / 2, [&] {
            for (int b = 0; b < 3; ++b)
                drawGrassBlade(cr, (b - 1) * 3.0, 1.5, rng.uniform(4, 7.5), (b - 1) * 1.5);
        });
        paint::fillShaded(cr, grassRamp);
        paint::outline(cr, grassEdge, 1.0);
    }
    return canvas;
}

} // namespace

ASSETGEN_JOB(mushroom_planet)
{
    SheetBuilder sheet(mushroom::sheet);
    sheet.add(mushroom::planet.frame, drawPlanetFrame());
    sheet.add(mushroom::orb.frame, drawOrbFrame());
    for (const Kind kind : {Kind::Center, Kind::Left, Kind::Right, Kind::Top}) {
        for (int frame = 0; frame < mushroom::popFrameCount; ++frame)
            sheet.add(mushroom::popFramesOf(kind)[frame], drawMushroomFrame(kind, frame));
    }
    sheet.write(out);
}

} // namespace assetgen
