// The title picture: the game's name, the wandering eye and the little planets it will visit.
#include "kit/paint.h"
#include "registry.h"

#include "common/screen_layout.h"
#include "screens/backdrop.h"

#include <cmath>

namespace {

using namespace assetgen;
using namespace assetgen::paint;

// Where the start button is drawn: nothing busy may sit there.
constexpr double kButtonCentreX = layout::screens::titleButtonX + layout::screens::titleButtonWidth / 2.0;
constexpr double kButtonCentreY = layout::screens::titleButtonY + layout::screens::titleButtonHeight / 2.0;

// The eye's orbit round the middle of the picture.
constexpr double kOrbitX = 400;
constexpr double kOrbitY = 292;
constexpr double kOrbitRx = 318;
constexpr double kOrbitRy = 92;
constexpr double kOrbitTilt = -0.12;

struct LittlePlanet {
    double angle;   // position on the orbit, radians
    double radius;
    Ramp ramp;
    Colour low, high;
    int seed;
};

void orbitPoint(double angle, double& x, double& y)
{
    const double ox = std::cos(angle) * kOrbitRx;
    const double oy = std::sin(angle) * kOrbitRy;
    x = kOrbitX + ox * std::cos(kOrbitTilt) - oy * std::sin(kOrbitTilt);
    y = kOrbitY + ox * std::sin(kOrbitTilt) + oy * std::cos(kOrbitTilt);
}

void orbitLine(cairo_t* cr)
{
    cairo_save(cr);
    cairo_translate(cr, kOrbitX, kOrbitY);
    cairo_rotate(cr, kOrbitTilt);
    cairo_scale(cr, kOrbitRx, kOrbitRy);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    const double dash[] = {0.1, 10};
    cairo_save(cr);
    cairo_set_dash(cr, dash, 2, 0);
    setColour(cr, palette::starCool.alpha(0.35));
    cairo_set_line_width(cr, 2.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
}

} // namespace

ASSETGEN_JOB(title_background)
{
    Canvas canvas(pictureWidth, pictureHeight);
    cairo_t* cr = canvas.cr();
    const std::vector<screens::CalmSpot> calm{{kButtonCentreX, kButtonCentreY, 120, 0.9}, {400, 140, 200, 0.5}};
    screens::paintSpace(cr, pictureWidth, pictureHeight, 0x717e5eedu, calm, 1.5);

    // A warm glow behind the eye pulls the picture together.
    cairo_new_path(cr);
    const Colour w = palette::glowWarm;
    setRadialSource(cr, kOrbitX, kOrbitY, 0, kOrbitX, kOrbitY, 260,
                    {{0, w.alpha(0.22)}, {0.4, w.alpha(0.07)}, {1, w.alpha(0)}});
    cairo_paint(cr);

    orbitLine(cr);

    // Five little worlds along the orbit, each a hint of a planet to come.
    const LittlePlanet planets[] = {
        {3.55, 30, palette::mushroomRamp, palette::cream.alpha(0.0), palette::cream.alpha(0.75), 31},
        {4.55, 22, palette::metalRamp, palette::metalDark.alpha(0.35), palette::metalLight.alpha(0.35), 32},
        {5.75, 27, palette::furRamp, palette::furDark.alpha(0.35), palette::furLight.alpha(0.4), 33},
        {0.55, 34, palette::lavaRamp, palette::basalt.alpha(0.75), palette::lava.alpha(0.1), 34},
        {2.45, 36, palette::leafRamp, palette::leafDark.alpha(0.45), palette::mossLight.alpha(0.45), 35},
    };
    for (const LittlePlanet& p : planets) {
        double x, y;
        orbitPoint(p.angle, x, y);
        PlanetStyle style;
        style.ramp = p.ramp;
        style.surface = {p.low, p.high, 0.055, 3, 1.8, p.seed};
        style.atmosphere = p.ramp.light.alpha(0.45);
        cairo_new_path(cr);
        ellipsePath(cr, x + 6, y + 10, p.radius, p.radius * 0.9);
        dropShadow(cr, 0, 0, 10, palette::shadow.alpha(0.4));
        cairo_new_path(cr);
        planetBody(cr, x, y, p.radius, style);
    }

    // The eye itself, large, with a soft halo.
    cairo_new_path(cr);
    ellipsePath(cr, kOrbitX, kOrbitY, 56, 56);
    glow(cr, 18, palette::irisLight.alpha(0.55));
    cairo_new_path(cr);
    eyeball(cr, kOrbitX, kOrbitY, 56, 0.1, 0.28);
    sparkle(cr, kOrbitX + 66, kOrbitY - 50, 12, palette::starWhite);

    screens::headline(cr, "LUMIVOR", 400, 162, 104, 10);
    screens::caption(cr, "a little eye on a long journey", 400, 410, 21, palette::uiText.alpha(0.92));

    // A soft dark cushion under the button keeps it readable.
    cairo_new_path(cr);
    roundedRectPath(cr, 259, 437, 282, 68, 34);
    glow(cr, 14, palette::spaceDeep.alpha(0.7));
    cairo_new_path(cr);

    // The keys, small, under the button.
    screens::caption(cr, "S skip \u00b7 Esc quit", 400, 534, 14, palette::uiText.alpha(0.75));
    screens::caption(cr, "the Lumivor team", 400, 586, 13, palette::uiText.alpha(0.6));
    canvas.writePng(out.assets / "lumivor-bg.png");
}
