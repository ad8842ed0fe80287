// The team mark shown before the title: an eye inside an orbit, and the team's name.
#include "kit/paint.h"
#include "kit/rng.h"
#include "registry.h"

#include "common/screen_layout.h"
#include "screens/backdrop.h"

#include <cmath>

namespace {

using namespace assetgen;
using namespace assetgen::paint;

// Paints the splash from back to front on one canvas: backdrop, stars, ring, small planet, eye,
// then the words. Later layers cover earlier ones, so the order of the blocks decides what
// overlaps what. The ring, planet and eye are placed from the layout's ring centre, while the
// words have fixed positions.
constexpr double kMarkX = layout::screens::splashRingX;
constexpr double kMarkY = layout::screens::splashRingY;

// Almond eye outline (two arcs meeting at the corners).
void almondPath(cairo_t* cr, double cx, double cy, double halfWidth, double halfHeight)
{
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx - halfWidth, cy);
    // A cubic curve reaches only three quarters of the way to its control points, so 1.33 brings
    // the lid to about halfHeight: for 44 the controls sit 58.5 away and the curve peaks near
    // 43.9.
    cairo_curve_to(cr, cx - halfWidth * 0.5, cy - halfHeight * 1.33, cx + halfWidth * 0.5, cy - halfHeight * 1.33,
                   cx + halfWidth, cy);
    cairo_curve_to(cr, cx + halfWidth * 0.5, cy + halfHeight * 1.33, cx - halfWidth * 0.5, cy + halfHeight * 1.33,
                   cx - halfWidth, cy);
    cairo_close_path(cr);
}

} // namespace

ASSETGEN_JOB(team_splash)
{
    Canvas canvas(pictureWidth, pictureHeight);
    cairo_t* cr = canvas.cr();
    // Nearly black, with a quiet violet light behind the mark.
    setRadialSource(cr, kMarkX, kMarkY, 0, kMarkX, kMarkY, 520,
                    {{0, palette::spaceHaze}, {0.45, palette::spaceDeep}, {1, palette::spaceDeep.darker(0.5)}});
    cairo_paint(cr);
    Rng rng(0x7ea3);
    for (int i = 0; i < 140; ++i) {
        const double x = rng.uniform(0, pictureWidth);
        const double y = rng.uniform(0, pictureHeight);
        // Stars dim towards the mark: invisible at its centre, half strength 150 pixels away,
        // unchanged from 300 outwards.
        const double fade = std::min(1.0, std::hypot(x - kMarkX, y - kMarkY) / 300);
        starDot(cr, x, y, rng.uniform(0.4, 1.0), palette::starWhite.alpha(rng.uniform(0.2, 0.7) * fade));
    }

    // Orbit ring with a tiny planet riding on it.
    cairo_new_path(cr);
    cairo_arc(cr, kMarkX, kMarkY, 115, 0, 2 * kPi);
    cairo_close_path(cr);
    cairo_new_sub_path(cr);
    // Running the inner circle the other way cancels the winding there, so the fill leaves a band
    // 6 pixels wide instead of a disc.
    cairo_arc_negative(cr, kMarkX, kMarkY, 109, 2 * kPi, 0);
    cairo_close_path(cr);
    glow(cr, 10, palette::irisLight.alpha(0.6));
    fill(cr, palette::iris.lighter(0.3));
    cairo_new_path(cr);
    // Since y grows downwards, this negative angle puts the planet at the ring's upper left.
    const double moonAngle = -0.72 * kPi;
    const double mx = kMarkX + std::cos(moonAngle) * layout::screens::splashRingRadius;
    const double my = kMarkY + std::sin(moonAngle) * layout::screens::splashRingRadius;
    PlanetStyle moon;
    moon.ramp = {hex(0xffe7a3), palette::uiAccent, hex(0xd9772e)};
    moon.surface = {palette::lava.alpha(0.0), palette::cream.alpha(0.3), 0.15, 2, 1.5, 7};
    moon.atmosphere = palette::uiAccent.alpha(0.6);
    planetBody(cr, mx, my, 17, moon);

    // The eye: an almond of light with the iris inside.
    cairo_new_path(cr);
    almondPath(cr, kMarkX, kMarkY, 78, 44);
    glow(cr, 8, palette::highlight.alpha(0.35));
    fillShaded(cr, palette::eyeRamp);
    cairo_save(cr);
    // The clip keeps the eyeball within the lids, as its size of 47 exceeds the almond's half
    // height of 44.
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    eyeball(cr, kMarkX + 3, kMarkY + 2, 47, 0.12, 0.08);
    cairo_restore(cr);
    // Restoring lifts the clip but does not bring the path back, so the almond is built again;
    // unclipped, its outline shows at full width over the eyeball's cut edge.
    almondPath(cr, kMarkX, kMarkY, 78, 44);
    outline(cr, palette::outline, kOutline * 1.6);
    sparkle(cr, layout::screens::splashStarX, layout::screens::splashStarY, 11, palette::starWhite);

    screens::headline(cr, "LUMIVOR TEAM", 400, 448, 52, 8);
    screens::caption(cr, "presents", 400, 490, 20, palette::uiText.alpha(0.8));
    canvas.writePng(out.assets / "team-splash.png");
}
