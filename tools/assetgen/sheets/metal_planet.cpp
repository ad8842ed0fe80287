// The metal planet sheet: a riveted machine world with two push switches, two symbol displays,
// a status light, a hatch whose lid is engraved with the two symbols that open it, and the orb.
#include "kit/canvas.h"
#include "kit/paint.h"
#include "kit/palette.h"
#include "kit/rng.h"
#include "kit/sheet.h"
#include "levels/layout/metal.h"
#include "registry.h"

#include <cairo.h>

#include <cmath>
#include <string>

namespace assetgen {
namespace {

// Where the scene puts each picture (planet-local); the body is drawn around these.
struct Place {
    double x;
    double y;
};
namespace metal = layout::metal;
// Places are kept as doubles so that they mix with the half-pixel offsets in the drawing code. The
// function is constexpr because the places below are compile-time constants.
constexpr Place placeOf(layout::Point at) { return {static_cast<double>(at.x), static_cast<double>(at.y)}; }
// The body's frame leaves room round the sphere and its side boxes for outline and haze.
constexpr Place bodyAt = placeOf(metal::planet.at);
// This place and the ones below are top left corners of pictures, not centres. drawBody adds half
// a picture's size where it needs a middle, for example lightAt.x + 48 / 2 for the lamp socket.
constexpr Place leftSwitchAt = placeOf(metal::leftSwitch.at);
constexpr Place rightSwitchAt = placeOf(metal::rightSwitch.at);
constexpr Place leftDisplayAt = placeOf(metal::leftSwitch.displayAt);
constexpr Place rightDisplayAt = placeOf(metal::rightSwitch.displayAt);
constexpr Place lightAt = placeOf(metal::lightAt);
constexpr Place doorAt = placeOf(metal::doorAt);

// Canvas sizes in pixels, one pair per picture. drawBody also uses the sizes of the small pictures
// to place bezels, cables, pods and sockets, so changing one of them moves the fittings on the
// body as well.
constexpr int bodyWidth = 512;
constexpr int bodyHeight = 450;
constexpr int switchWidth = 64;
constexpr int switchHeight = 72;
constexpr int displayWidth = 88;
constexpr int displayHeight = 64;
constexpr int lightWidth = 48;
constexpr int lightHeight = 56;
constexpr int doorWidth = 174;
constexpr int doorHeight = 70;
constexpr int orbSize = 64;
// The orb's centre is at 32 in its 64 pixel square, so a radius of 22 leaves 10 pixels all round
// for the halo.
constexpr double orbRadius = 22;

// The sphere, in planet-local pixels.
constexpr double sphereX = 256;
// With a radius of 200 the sphere covers 56 to 456 across and 62 to 462 down in planet-local
// pixels. These must go through bx and by before they are drawn on the body canvas.
constexpr double sphereY = 262;
constexpr double sphereR = 200;

// The hatch opening inside the door frame.
constexpr double hatchCx = doorWidth / 2.0;
constexpr double hatchCy = doorHeight / 2.0;
// The opening's centre is (87, 35) in the 174 by 70 door picture, so these radii leave 5 pixels at
// the sides and 4 above and below for the outline. The ring in drawBody is sized from the same
// numbers.
constexpr double hatchRx = 82;
constexpr double hatchRy = 31;

// Ramps run from light through base to dark, and the drawing code also reads the three shades one
// by one.
const Ramp hullRamp{hex(0xdfe6ee), hex(0x8d9bb0), hex(0x3b4560)};
const Ramp darkMetalRamp{hex(0x8894ab), hex(0x4c566d), hex(0x242a3e)};
const Ramp brassRamp = palette::brassRamp;
const Ramp buttonRamp{hex(0xff8f7a), hex(0xd9424a), hex(0x7c1f3a)};
const Ramp buttonLitRamp{hex(0xfff1b0), hex(0xffb347), hex(0xd9602e)};
// Besides the display symbols, this colour lights the open shaft, its motes and the orb, so a
// change here shows in several pictures.
const Colour glyphGlow = hex(0x8ff6ff);
const Colour screenTop = hex(0x123c4a);
const Colour screenBottom = hex(0x071925);

// ---------------------------------------------------------------------------------------------
// Small parts shared by several frames.

void screw(cairo_t* cr, double x, double y, double r)
{
    cairo_new_path(cr);
    paint::ellipsePath(cr, x, y, r, r);
    paint::fillShaded(cr, hullRamp);
    paint::outline(cr, palette::outline, 1.2);
    // The slot runs from lower left to upper right. Its ends lie about 0.85 r from the centre (0.6
    // times the square root of 2), so it stays inside the head at any size.
    cairo_move_to(cr, x - r * 0.6, y + r * 0.6);
    cairo_line_to(cr, x + r * 0.6, y - r * 0.6);
    paint::setColour(cr, palette::outline.alpha(0.7));
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
}

// A groove cut into metal: dark line with a light lip below it (the light comes from the top left).
void engrave(cairo_t* cr, double width)
{
    // Works on the path the caller has already built and uses it up: the first stroke preserves
    // the path for the second, and the second clears it. Line widths follow the current matrix, so
    // callers undo any scaling before they call this.
    cairo_save(cr);
    cairo_translate(cr, 0.8, 1.0);
    paint::setColour(cr, palette::highlight.alpha(0.45));
    cairo_set_line_width(cr, width);
    cairo_stroke_preserve(cr);
    cairo_restore(cr);
    paint::setColour(cr, palette::outline.alpha(0.75));
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// The three symbols of each display. Left: triangle, wave, square; right: ring, bolt, cross.
// Paths are centred on (0, 0) and about `s` across.
void glyphPath(cairo_t* cr, bool left, int index, double s)
{
    // Everything is measured from half the size. For s = 34, h is 17 and the triangle reaches from
    // y = -17 down to 13.6. The bolt, wave and cross are open lines, so the result is meant for
    // stroking, not filling.
    const double h = s / 2;
    cairo_new_path(cr);
    if (left) {
        // Any index other than 0 or 1 falls through to the third symbol, here and in the
        // right-hand set, so an index out of range still draws something.
        switch (index) {
        case 0:
            cairo_move_to(cr, 0, -h);
            cairo_line_to(cr, h * 1.05, h * 0.8);
            cairo_line_to(cr, -h * 1.05, h * 0.8);
            cairo_close_path(cr);
            break;
        case 1:
            // The two curves meet at the origin with control points at (-0.2h, -0.9h) and (0.2h,
            // 0.9h). These lie on one line through the origin, so the wave passes its middle
            // without a kink.
            cairo_move_to(cr, -h, h * 0.1);
            cairo_curve_to(cr, -h * 0.6, -h * 0.9, -h * 0.2, -h * 0.9, 0, 0);
            cairo_curve_to(cr, h * 0.2, h * 0.9, h * 0.6, h * 0.9, h, -h * 0.1);
            break;
        default:
            cairo_rectangle(cr, -h * 0.8, -h * 0.8, h * 1.6, h * 1.6);
            break;
        }
    } else {
        switch (index) {
        case 0:
            // Closing the full circle joins its ends, so no line caps show on the ring.
            cairo_arc(cr, 0, 0, h * 0.85, 0, 2 * kPi);
            cairo_close_path(cr);
            break;
        case 1:
            cairo_move_to(cr, h * 0.25, -h);
            cairo_line_to(cr, -h * 0.5, h * 0.1);
            cairo_line_to(cr, h * 0.15, h * 0.1);
            cairo_line_to(cr, -h * 0.25, h);
            break;
        default:
            cairo_move_to(cr, 0, -h * 0.9);
            cairo_line_to(cr, 0, h * 0.9);
            cairo_move_to(cr, -h * 0.9, 0);
            cairo_line_to(cr, h * 0.9, 0);
            break;
        }
    }
}

// A glowing line symbol as the displays show it.
void glowingGlyph(cairo_t* cr, bool left, int index, double x, double y, double s, double strength)
{
    // The glow is one path stroked three times, from wide and faint to narrow and bright, so the
    // layers add up towards the middle. At strength 0.6 the alphas are 0.108, 0.21 and 0.6. The
    // save and restore keep the shift, the round caps and the line width from reaching the caller.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    glyphPath(cr, left, index, s);
    cairo_set_line_width(cr, 9);
    paint::setColour(cr, glyphGlow.alpha(0.18 * strength));
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 6);
    paint::setColour(cr, glyphGlow.alpha(0.35 * strength));
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 3.2);
    paint::setColour(cr, glyphGlow.mix(palette::highlight, 0.5).alpha(strength));
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Draws a hanging cable as three strokes of the same curve: a dark edge, the body and a thin
// shine. Both control points are lowered by sag, which drops the middle by three quarters of it: a
// sag of 26 hangs 19.5 pixels below the midpoint of the two ends.
void cable(cairo_t* cr, double x0, double y0, double x1, double y1, double sag)
{
    // The curve is a lambda because cairo_stroke clears the path, so it has to be built afresh for
    // each of the three strokes.
    const auto path = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, x0, y0);
        cairo_curve_to(cr, x0 + (x1 - x0) * 0.3, y0 + sag, x0 + (x1 - x0) * 0.7, y1 + sag, x1, y1);
    };
    path();
    cairo_set_line_width(cr, 11);
    paint::setColour(cr, palette::outline);
    cairo_stroke(cr);
    path();
    // A 7.5 pixel body over an 11 pixel base leaves a dark border of 1.75 pixels on each side.
    cairo_set_line_width(cr, 7.5);
    paint::setColour(cr, hex(0x3a3150));
    cairo_stroke(cr);
    cairo_save(cr);
    // The shift must come before the path is built, because cairo puts points through the matrix
    // as they are added. Here it moves the shine up and to the left on the cable.
    cairo_translate(cr, -1.2, -1.6);
    path();
    cairo_set_line_width(cr, 2.2);
    paint::setColour(cr, hex(0x8a7fb0).alpha(0.8));
    cairo_stroke(cr);
    cairo_restore(cr);
}

// ---------------------------------------------------------------------------------------------
// The planet body.

// Planet-local point to body-frame pixels.
double bx(double x) { return x - bodyAt.x; }
// Like bx, this only shifts. Lengths such as the sphere's radius are the same in both systems and
// need no conversion.
double by(double y) { return y - bodyAt.y; }

void hullSeams(cairo_t* cr, double cx, double cy, double r)
{
    // The clip holds seams and rivets 2 pixels inside the sphere's edge. Cairo clips can only
    // shrink, so the closing restore is what lets drawBody paint outside the sphere again.
    cairo_save(cr);
    cairo_new_path(cr);
    paint::ellipsePath(cr, cx, cy, r - 2, r - 2);
    cairo_clip(cr);
    // Latitude seams, seen a little from above.
    for (const double lat : {-0.62, -0.25, 0.18, 0.55, 0.82}) {
        // lat is a fraction of the radius, not an angle, and rx is the sphere's half width at that
        // height. For lat = -0.62 and r = 200, yo is -124 and rx about 157. It must stay between
        // -1 and 1 or the square root fails.
        const double yo = lat * r;
        const double rx = std::sqrt(r * r - yo * yo);
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, cx, cy + yo);
        // The unit half circle from 0 to pi is the lower half, since y grows downwards, and
        // flattening it to 0.16 makes the seam sag towards the viewer. The matrix is restored
        // before engraving so the line keeps an even width; the path itself is not part of cairo's
        // saved state and survives.
        cairo_scale(cr, rx, rx * 0.16);
        cairo_arc(cr, 0, 0, 1, 0, kPi);
        cairo_restore(cr);
        engrave(cr, 1.6);
    }
    // Meridian seams.
    for (const double lon : {-0.72, -0.3, 0.3, 0.72}) {
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, std::abs(lon) * r, r);
        // Both branches run from the bottom of the sphere to the top. The rising angles pass
        // through pi on the left, the falling ones through 0 on the right. The half width is |lon|
        // times r, so 0.3 bulges 60 pixels from the centre line.
        if (lon < 0)
            cairo_arc(cr, 0, 0, 1, kPi / 2, 3 * kPi / 2);
        else
            cairo_arc_negative(cr, 0, 0, 1, kPi / 2, -kPi / 2);
        cairo_restore(cr);
        engrave(cr, 1.6);
    }
    // Rivets along the seams.
    for (const double lat : {-0.62, -0.25, 0.18, 0.55}) {
        const double yo = lat * r;
        const double rx = std::sqrt(r * r - yo * yo);
        // Starting at 1 and stopping before 14 leaves out the two ends, where rivets would sit on
        // the sphere's edge. That gives 13 rivets per seam, with i = 7 at the lowest point of the
        // curve.
        for (int i = 1; i < 14; ++i) {
            const double a = kPi * i / 14;
            const double x = cx + std::cos(a) * rx;
            const double y = cy + yo + std::sin(a) * rx * 0.16 + 4;
            // The dark dot goes first and slightly lower right, so it peeks out from under the
            // light one as a shadow.
            paint::starDot(cr, x + 0.6, y + 0.8, 1.5, palette::outline.alpha(0.6));
            paint::starDot(cr, x, y, 1.3, palette::metalLight);
        }
    }
    cairo_restore(cr);
}

// x and y are the corner of the first slot, and the backing plate starts 4 pixels outside it. For
// 13 slots the plate is 121 wide, and the last slot ends 4.5 pixels before its right edge.
void vents(cairo_t* cr, double x, double y, int slots)
{
    cairo_new_path(cr);
    paint::roundedRectPath(cr, x - 4, y - 4, slots * 9 + 4, 26, 5);
    paint::fillShaded(cr, darkMetalRamp);
    paint::outline(cr);
    for (int i = 0; i < slots; ++i) {
        cairo_new_path(cr);
        paint::roundedRectPath(cr, x + i * 9, y, 4.5, 18, 2.2);
        paint::fill(cr, palette::shadow);
        cairo_new_path(cr);
    }
}

// A rounded housing for a switch on the side of the planet, with the arm that holds it.
void sidePod(cairo_t* cr, double x, double y, double w, double h, bool leftSide)
{
    // The arm is drawn before the housing and overlaps it by 8 pixels, so the housing hides the
    // joint. The arm sticks out 26 pixels towards the planet: to the right of the left pod, to the
    // left of the right one.
    const double armY = y + h * 0.5;
    cairo_new_path(cr);
    if (leftSide)
        paint::roundedRectPath(cr, x + w - 8, armY - 18, 34, 36, 8);
    else
        paint::roundedRectPath(cr, x - 26, armY - 18, 34, 36, 8);
    paint::dropShadow(cr, 2, 3, 4, palette::shadow.alpha(0.4));
    paint::fillShaded(cr, darkMetalRamp);
    paint::outline(cr);

    cairo_new_path(cr);
    paint::roundedRectPath(cr, x, y, w, h, 14);
    // A short shadow: the right pod ends a few pixels from the planet square's edge.
    paint::dropShadow(cr, 2, 3, 3, palette::shadow.alpha(0.45));
    paint::fillShaded(cr, hullRamp);
    paint::coreShadow(cr, 0.3);
    paint::edgeHighlight(cr, palette::highlight.alpha(0.6), 3);
    paint::outline(cr);
    cairo_new_path(cr);
    paint::roundedRectPath(cr, x + 6, y + 6, w - 12, h - 12, 10);
    paint::fillShaded(cr, darkMetalRamp);
    paint::outline(cr, palette::outline, 1.6);
}

// The recess that holds a display screen.
void displayBezel(cairo_t* cr, double x, double y)
{
    // x and y are the corner of the display picture, not of the recess. The recess reaches 9
    // pixels further on every side, 106 by 82 in all, and the screws sit in that margin.
    cairo_new_path(cr);
    paint::roundedRectPath(cr, x - 9, y - 9, displayWidth + 18, displayHeight + 18, 14);
    paint::dropShadow(cr, 2, 3, 4, palette::shadow.alpha(0.45));
    paint::fillShaded(cr, darkMetalRamp);
    paint::edgeHighlight(cr, palette::highlight.alpha(0.4), 2.5);
    paint::outline(cr);
    screw(cr, x - 3, y - 3, 2.6);
    screw(cr, x + displayWidth + 3, y - 3, 2.6);
    screw(cr, x - 3, y + displayHeight + 3, 2.6);
    screw(cr, x + displayWidth + 3, y + displayHeight + 3, 2.6);
}

// The lamp under each display: unlit in the body, lit (with the display's frame) while the display
// shows its target symbol. A tick on the glass, so it does not tell by colour alone.
constexpr double matchLampDy = displayHeight + 19; // lamp centre below the display's corner
// The housing in matchLamp adds 3.5 to this. Its top is then at 83 - 11.5 = 71.5 below the
// display's corner, slightly over the bezel, which ends at 73.
constexpr double matchLampR = 8;
// The offset leads from the display's corner to the corner of the match picture, so its negative
// is the border round the display. One number serves both axes, which is what the assertion below
// protects.
constexpr int matchMargin = -metal::matchOffset.x;
static_assert(metal::matchOffset.x == metal::matchOffset.y, "the sign sits evenly round its display");
const Colour matchGreen = hex(0x9dff7a);

void tickPath(cairo_t* cr, double cx, double cy, double s)
{
    // Only builds the path; the caller sets caps, colour and width and strokes it. It must stay
    // open, or the tick would turn into a triangle.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.55, cy + s * 0.02);
    cairo_line_to(cr, cx - s * 0.15, cy + s * 0.42);
    cairo_line_to(cr, cx + s * 0.6, cy - s * 0.42);
}

// Both callers place the centre half a display across and matchLampDy down from the display's
// corner. That is why the lit lamp covers the unlit one in the body once the match picture is laid
// at its offset; move one and the other must follow.
void matchLamp(cairo_t* cr, double cx, double cy, bool lit)
{
    cairo_new_path(cr);
    paint::ellipsePath(cr, cx, cy, matchLampR + 3.5, matchLampR + 3.5);
    paint::dropShadow(cr, 1.5, 2, 2, palette::shadow.alpha(0.4));
    paint::fillShaded(cr, darkMetalRamp);
    paint::outline(cr, palette::outline, 1.8);
    paint::ellipsePath(cr, cx, cy, matchLampR, matchLampR);
    const Ramp glass = lit ? Ramp{hex(0xf4ffd8), matchGreen, hex(0x2f9a4a)} : Ramp{hex(0x4f6a5a), hex(0x26382e), hex(0x101a16)};
    if (lit)
        paint::glow(cr, 5, matchGreen.alpha(0.9));
    paint::fillShaded(cr, glass);
    paint::outline(cr, palette::outline, 1.6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // At size 8.8 the far tip of the tick is about 6.4 pixels from the centre. With half of the
    // 2.4 line added it still stays within the glass radius of 8.
    tickPath(cr, cx, cy, matchLampR * 1.1);
    paint::setColour(cr, lit ? palette::highlight : palette::outline.alpha(0.55));
    cairo_set_line_width(cr, lit ? 2.4 : 1.6);
    cairo_stroke(cr);
    paint::specular(cr, cx - 2.5, cy - 3, 2.2, 1.3, lit ? 0.9 : 0.5);
}

// Paints strictly from back to front: sphere, seams, band, vents, hatch ring, lamp socket, bezels,
// cables, plugs, pods. The order matters because the later parts hide the loose ends of earlier
// ones.
Canvas drawBody()
{
    Canvas canvas(bodyWidth, bodyHeight);
    cairo_t* cr = canvas.cr();
    const double cx = bx(sphereX);
    const double cy = by(sphereY);
    const double r = sphereR;

    paint::PlanetStyle style;
    style.ramp = hullRamp;
    style.surface = {palette::metalDark.alpha(0.18), palette::metalLight.alpha(0.16), 0.012, 3, 1.4, 44};
    style.atmosphere = palette::rimLight.alpha(0.3);
    style.rim = palette::rimLight;
    style.shadowStrength = 0.55;
    paint::planetBody(cr, cx, cy, r, style);
    hullSeams(cr, cx, cy, r);

    // A brass band round the middle.
    cairo_save(cr);
    // The clip trims the ends of the band, which are drawn a little too wide on purpose, to the
    // curve of the sphere.
    cairo_new_path(cr);
    paint::ellipsePath(cr, cx, cy, r - 1.5, r - 1.5);
    cairo_clip(cr);
    cairo_new_path(cr);
    const double bandY = 0.36 * r;
    // At bandY = 72 the sphere is about 186.6 wide from its centre line. The extra 4 pushes the
    // band's ends past the edge so that no hull shows between them and the outline.
    const double bandRx = std::sqrt(r * r - bandY * bandY) + 4;
    cairo_save(cr);
    cairo_translate(cr, cx, cy + bandY);
    cairo_scale(cr, bandRx, bandRx * 0.16);
    cairo_arc(cr, 0, 0, 1, 0, kPi);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy + bandY + 16);
    cairo_scale(cr, bandRx, bandRx * 0.16);
    // The upper edge was drawn from right to left, so the lower edge, 16 pixels down, runs back
    // from left to right. Closing the path then gives a band; the same direction twice would cross
    // it over.
    cairo_arc_negative(cr, 0, 0, 1, kPi, 0);
    cairo_restore(cr);
    cairo_close_path(cr);
    paint::fillVertical(cr, brassRamp.light, brassRamp.dark);
    paint::outline(cr, palette::outline, 2.0);
    cairo_restore(cr);

    vents(cr, cx - 60, by(sphereY + 130), 13);
    screw(cr, cx - 150, by(sphereY + 30), 3);
    screw(cr, cx + 150, by(sphereY + 30), 3);

    // The ring the hatch sits in.
    const double hx = bx(doorAt.x) + hatchCx;
    // This is the centre of the door picture in body pixels, so the ring lies round the hatch that
    // drawDoor paints separately.
    const double hy = by(doorAt.y) + hatchCy;
    cairo_new_path(cr);
    paint::ellipsePath(cr, hx, hy + 2, hatchRx + 9, hatchRy + 8);
    paint::dropShadow(cr, 2, 3, 4, palette::shadow.alpha(0.45));
    paint::fillShaded(cr, brassRamp);
    paint::edgeHighlight(cr, palette::highlight.alpha(0.5), 2.5);
    paint::outline(cr);
    for (int i = 0; i < 16; ++i) {
        const double a = 2 * kPi * i / 16;
        // The 16 screws stand 22.5 degrees apart on an ellipse of 86.5 by 35, about midway between
        // the opening (82 by 31) and the rim of the ring (91 by 39).
        screw(cr, hx + std::cos(a) * (hatchRx + 4.5), hy + 2 + std::sin(a) * (hatchRy + 4), 1.8);
    }

    // The socket the light stands in.
    const double lx = bx(lightAt.x) + lightWidth / 2.0;
    // The socket's centre ends up at 52 in the light's own picture, 2 for the shift below
    // included. The collar there ends at 48, so the lamp stands inside the socket's ellipse.
    const double ly = by(lightAt.y) + lightHeight - 6;
    cairo_new_path(cr);
    paint::ellipsePath(cr, lx, ly + 2, 22, 9);
    paint::dropShadow(cr, 2, 3, 3, palette::shadow.alpha(0.4));
    paint::fillShaded(cr, darkMetalRamp);
    paint::outline(cr);

    // Display recesses, then the cables that tie each switch to its display.
    displayBezel(cr, bx(leftDisplayAt.x), by(leftDisplayAt.y));
    displayBezel(cr, bx(rightDisplayAt.x), by(rightDisplayAt.y));
    for (const Place& at : {leftDisplayAt, rightDisplayAt})
        matchLamp(cr, bx(at.x) + displayWidth / 2.0, by(at.y) + matchLampDy, false);
    // The cable starts 74 pixels from the switch's left edge, under the pod that covers up to
    // 78.5, and ends 8 pixels outside the glass, under the brass plug. The right-hand cable
    // mirrors this.
    cable(cr, bx(leftSwitchAt.x) + switchWidth + 10, by(leftSwitchAt.y) + switchHeight * 0.7,
          bx(leftDisplayAt.x) - 8, by(leftDisplayAt.y) + displayHeight * 0.6, 26);
    cable(cr, bx(rightSwitchAt.x) - 10, by(rightSwitchAt.y) + switchHeight * 0.7,
          bx(rightDisplayAt.x) + displayWidth + 8, by(rightDisplayAt.y) + displayHeight * 0.6, 26);
    // The plugs are centred 2 pixels further out than the cable ends and are 12 wide, so they
    // cover them. The side is told from px against the sphere's centre, which needs the displays
    // to lie on opposite sides of it.
    for (const double px : {bx(leftDisplayAt.x) - 10, bx(rightDisplayAt.x) + displayWidth + 10}) {
        const double py = by(px < cx ? leftDisplayAt.y : rightDisplayAt.y) + displayHeight * 0.6;
        cairo_new_path(cr);
        paint::roundedRectPath(cr, px - 6, py - 8, 12, 16, 3);
        paint::fillShaded(cr, brassRamp);
        paint::outline(cr, palette::outline, 1.8);
    }

    // Housings on both sides for the switches.
    sidePod(cr, bx(leftSwitchAt.x) + 0.5, by(leftSwitchAt.y) - 6, switchWidth + 14, switchHeight + 12, true);
    // The wider margin faces the planet on both sides. This pod starts 14 pixels before the switch
    // and, being 77.5 wide, ends half a pixel inside the right edge of the switch picture.
    sidePod(cr, bx(rightSwitchAt.x) - 14, by(rightSwitchAt.y) - 6, switchWidth + 13.5, switchHeight + 12, false);
    return canvas;
}

// ---------------------------------------------------------------------------------------------
// Switches, displays, light, door, orb.

Canvas drawSwitch(bool pressed)
{
    Canvas canvas(switchWidth, switchHeight);
    cairo_t* cr = canvas.cr();
    const double cx = switchWidth / 2.0;

    // Face plate with a circling arrow: pressing turns the display on.
    cairo_new_path(cr);
    paint::roundedRectPath(cr, 4, 3, switchWidth - 8, switchHeight - 6, 10);
    paint::fillShaded(cr, hullRamp);
    paint::edgeHighlight(cr, palette::highlight.alpha(0.6), 2.5);
    paint::coreShadow(cr, 0.25);
    paint::outline(cr);
    screw(cr, 10, 9, 2.4);
    screw(cr, switchWidth - 10, 9, 2.4);
    screw(cr, 10, switchHeight - 9, 2.4);
    screw(cr, switchWidth - 10, switchHeight - 9, 2.4);
    cairo_new_path(cr);
    // The arc sweeps 261 degrees, from 1.15 pi to 2.6 pi. The arrowhead below is two short lines
    // meeting at the arc's end, about (30.1, 19.7), so the end angle must change in both places.
    cairo_arc(cr, cx, 14, 6, kPi * 1.15, kPi * 2.6);
    engrave(cr, 1.6);
    cairo_new_path(cr);
    cairo_move_to(cr, cx + 6 * std::cos(kPi * 2.6) + 3.2, 14 + 6 * std::sin(kPi * 2.6) - 1.5);
    cairo_line_to(cr, cx + 6 * std::cos(kPi * 2.6), 14 + 6 * std::sin(kPi * 2.6));
    cairo_line_to(cr, cx + 6 * std::cos(kPi * 2.6) - 1.0, 14 + 6 * std::sin(kPi * 2.6) - 3.4);
    engrave(cr, 1.6);

    // Brass collar and its dark well.
    const double wellY = 46;
    cairo_new_path(cr);
    paint::ellipsePath(cr, cx, wellY, 23, 16);
    paint::fillShaded(cr, brassRamp);
    paint::outline(cr);
    cairo_new_path(cr);
    paint::ellipsePath(cr, cx, wellY + 1, 18, 12);
    paint::fillVertical(cr, palette::shadow, darkMetalRamp.base);
    paint::outline(cr, palette::outline, 1.6);

    // The button: a short red cylinder standing out of the well, or pushed down and lit.
    const double rise = pressed ? 2 : 12;
    const double topY = wellY - rise;
    const Ramp& ramp = pressed ? buttonLitRamp : buttonRamp;
    if (pressed) {
        cairo_new_path(cr);
        paint::ellipsePath(cr, cx, topY, 15, 10);
        paint::glow(cr, 6, palette::glowWarm.alpha(0.9));
    }
    cairo_new_path(cr);
    // The side goes down the left, along the front of the foot and up the right. Its straight top
    // edge runs through the middle of the cap, which is painted afterwards and hides it.
    cairo_move_to(cr, cx - 15, topY);
    cairo_line_to(cr, cx - 15, wellY + 1);
    cairo_save(cr);
    cairo_translate(cr, cx, wellY + 1);
    cairo_scale(cr, 15, 10);
    cairo_arc_negative(cr, 0, 0, 1, kPi, 0);
    cairo_restore(cr);
    cairo_line_to(cr, cx + 15, topY);
    cairo_close_path(cr);
    paint::fillLinear(cr, {ramp.base, ramp.base.darker(0.15), ramp.dark});
    paint::outline(cr);
    cairo_new_path(cr);
    paint::ellipsePath(cr, cx, topY, 15, 10);
    paint::fillShaded(cr, ramp);
    paint::edgeHighlight(cr, palette::highlight.alpha(0.7), 2);
    paint::outline(cr);
    paint::specular(cr, cx - 6, topY - 3.5, 5, 2.5, pressed ? 0.9 : 0.75);
    return canvas;
}

Canvas drawDisplay(bool left, int symbol)
{
    Canvas canvas(displayWidth, displayHeight);
    cairo_t* cr = canvas.cr();
    cairo_new_path(cr);
    paint::roundedRectPath(cr, 3, 3, displayWidth - 6, displayHeight - 6, 9);
    paint::fillVertical(cr, screenTop, screenBottom);
    cairo_save(cr);
    // The gradient below is laid with cairo_paint, which fills everything the clip allows, so
    // without this clip the haze would cover the corners outside the rounded glass.
    cairo_clip_preserve(cr);
    // Scan lines and a soft phosphor haze behind the symbol.
    cairo_new_path(cr);
    // Lines one pixel high at every third row, from 4 to 61, gathered in one path and filled
    // together.
    for (int y = 4; y < displayHeight; y += 3)
        cairo_rectangle(cr, 0, y, displayWidth, 1);
    paint::setColour(cr, glyphGlow.alpha(0.05));
    cairo_fill(cr);
    paint::setRadialSource(cr, displayWidth / 2.0, displayHeight / 2.0, 0, displayWidth / 2.0, displayHeight / 2.0,
                           displayWidth * 0.5, {{0, glyphGlow.alpha(0.22)}, {1, glyphGlow.alpha(0)}});
    cairo_paint(cr);
    glowingGlyph(cr, left, symbol, displayWidth / 2.0, displayHeight / 2.0 + 1, 34, 1.0);
    // Glass reflection from the top left.
    cairo_new_path(cr);
    // The reflection comes after the symbol, so it lies over it as glass would.
    cairo_move_to(cr, 2, 2);
    cairo_line_to(cr, displayWidth * 0.55, 2);
    cairo_line_to(cr, displayWidth * 0.3, displayHeight * 0.45);
    cairo_line_to(cr, 2, displayHeight * 0.45);
    cairo_close_path(cr);
    paint::setColour(cr, palette::highlight.alpha(0.07));
    cairo_fill(cr);
    // The clip has to go before the border is drawn, or the outer half of the outline would be cut
    // off. The screen path is then built again.
    cairo_restore(cr);
    cairo_new_path(cr);
    paint::roundedRectPath(cr, 3, 3, displayWidth - 6, displayHeight - 6, 9);
    paint::edgeHighlight(cr, glyphGlow.alpha(0.25), 2);
    paint::outline(cr);
    return canvas;
}

// Drawn over a display that shows its target symbol: the glass framed in light, the lamp lit.
Canvas drawDisplayMatch()
{
    // The lamp's housing ends at 94.5 below the display's corner and the picture at 107, leaving
    // 12.5 pixels for the glow. The border is added on both sides of the width but only above in
    // the height.
    const int height = static_cast<int>(matchMargin + matchLampDy + matchLampR + 16); // room for the lamp's glow
    Canvas canvas(displayWidth + 2 * matchMargin, height);
    cairo_t* cr = canvas.cr();
    // Moves the origin to the display's corner, so the shapes below can use the same coordinates
    // as drawDisplay.
    cairo_translate(cr, matchMargin, matchMargin);
    // A faint green cast on the glass, so the symbol itself reads as accepted.
    cairo_new_path(cr);
    paint::roundedRectPath(cr, 3, 3, displayWidth - 6, displayHeight - 6, 9);
    paint::fill(cr, matchGreen.alpha(0.16));
    // A lit ring between the glass and the bezel, glowing to both sides.
    cairo_new_path(cr);
    // The path follows the edge of the display picture. The widest stroke, 11, reaches 5.5 pixels
    // outwards and so stays on the 9 pixel bezel.
    paint::roundedRectPath(cr, 0, 0, displayWidth, displayHeight, 10.5);
    const struct {
        double width;
        Colour colour;
    } strokes[] = {{11, matchGreen.alpha(0.14)}, {7, matchGreen.alpha(0.32)}, {3.5, matchGreen.mix(palette::highlight, 0.4)}};
    // Runs from wide to narrow, so the bright line ends up on top; the path is kept between
    // strokes.
    for (const auto& stroke : strokes) {
        cairo_set_line_width(cr, stroke.width);
        paint::setColour(cr, stroke.colour);
        cairo_stroke_preserve(cr);
    }
    cairo_new_path(cr);
    matchLamp(cr, displayWidth / 2.0, matchLampDy, true);
    return canvas;
}

Canvas drawLight(bool on)
{
    Canvas canvas(lightWidth, lightHeight);
    cairo_t* cr = canvas.cr();
    const double cx = lightWidth / 2.0;
    const double domeY = 28;
    const double domeR = 14;
    const Colour lit = hex(0x9dff7a);
    if (on) {
        // The halo is painted first, behind collar and glass. It fades to nothing at radius 22, 2
        // pixels before the sides of the 48 pixel picture, so no hard edge appears.
        paint::setRadialSource(cr, cx, domeY, domeR * 0.5, cx, domeY, lightWidth / 2.0 - 2,
                               {{0, lit.alpha(0.85)}, {0.55, lit.alpha(0.3)}, {1, lit.alpha(0)}});
        cairo_paint(cr);
    }
    // Collar.
    cairo_new_path(cr);
    paint::roundedRectPath(cr, cx - 15, domeY + 6, 30, 14, 4);
    paint::fillShaded(cr, darkMetalRamp);
    paint::outline(cr);
    cairo_new_path(cr);
    paint::roundedRectPath(cr, cx - 18, domeY + 2, 36, 8, 3);
    paint::fillShaded(cr, brassRamp);
    paint::outline(cr);
    // Glass dome.
    cairo_new_path(cr);
    // The angles from pi to 2 pi give the upper half, because y grows downwards: the dome stands
    // on y = 31 and its top is at 17.
    cairo_arc(cr, cx, domeY + 3, domeR, kPi, 2 * kPi);
    cairo_close_path(cr);
    const Ramp glass = on ? Ramp{hex(0xf4ffd8), lit, hex(0x2f9a4a)} : Ramp{hex(0x9a6a7c), hex(0x5a2a3e), hex(0x2a1426)};
    paint::fillShaded(cr, glass);
    if (on)
        paint::glow(cr, 5, lit.alpha(0.8));
    cairo_save(cr);
    // This needs the dome path to have come through the fill and glow. Clipping to an empty path
    // would hide everything drawn until the restore.
    cairo_clip_preserve(cr);
    // The filament cage.
    cairo_new_path(cr);
    for (const double fx : {-6.0, 0.0, 6.0}) {
        // The wires lean inwards, from 6 pixels off the centre at the foot to 3.6 at the top.
        // Their upper ends lie outside the round glass, and the clip trims them.
        cairo_move_to(cr, cx + fx, domeY + 3);
        cairo_line_to(cr, cx + fx * 0.6, domeY + 3 - domeR);
    }
    paint::setColour(cr, on ? palette::highlight.alpha(0.7) : palette::outline.alpha(0.5));
    cairo_set_line_width(cr, 1.1);
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    // Stroking the cage cleared the dome path, and restoring the state does not bring a path back,
    // so it is built again for the outline.
    cairo_arc(cr, cx, domeY + 3, domeR, kPi, 2 * kPi);
    cairo_close_path(cr);
    paint::outline(cr);
    paint::specular(cr, cx - 5, domeY - 5, 4.5, 2.5, on ? 0.95 : 0.6);
    if (on)
        paint::sparkle(cr, cx + 8, domeY - 9, 6, palette::highlight);
    return canvas;
}

// Adds the opening to the current path, so callers start a new path first. Lid, shaft and final
// rim share it, which keeps both door pictures on the same edge.
void hatchPath(cairo_t* cr) { paint::ellipsePath(cr, hatchCx, hatchCy, hatchRx, hatchRy); }

Canvas drawDoor(bool open)
{
    Canvas canvas(doorWidth, doorHeight);
    cairo_t* cr = canvas.cr();
    if (!open) {
        // The lid: two riveted halves, each engraved with the symbol its display must show.
        cairo_new_path(cr);
        hatchPath(cr);
        paint::fillShaded(cr, hullRamp);
        paint::coreShadow(cr, 0.3);
        paint::edgeHighlight(cr, palette::highlight.alpha(0.6), 3);
        cairo_save(cr);
        cairo_clip_preserve(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, hatchCx, 0);
        cairo_line_to(cr, hatchCx, doorHeight);
        engrave(cr, 2.0);
        cairo_restore(cr);
        paint::outline(cr);
        for (int i = 0; i < 18; ++i) {
            // The rivets are 20 degrees apart. The 0.1 turn keeps them off the split between the
            // halves: the nearest ones land about 5.7 pixels to the side of it.
            const double a = 2 * kPi * i / 18 + 0.1;
            paint::starDot(cr, hatchCx + std::cos(a) * (hatchRx - 6) + 0.5, hatchCy + std::sin(a) * (hatchRy - 5) + 0.7,
                           1.5, palette::outline.alpha(0.6));
            paint::starDot(cr, hatchCx + std::cos(a) * (hatchRx - 6), hatchCy + std::sin(a) * (hatchRy - 5), 1.3,
                           palette::metalLight);
        }
        for (const bool left : {true, false}) {
            const double gx = hatchCx + (left ? -36 : 36);
            cairo_new_path(cr);
            paint::ellipsePath(cr, gx, hatchCy, 21, 17);
            paint::fillShaded(cr, {darkMetalRamp.base, darkMetalRamp.dark, palette::shadow});
            paint::outline(cr, palette::outline, 1.8);
            // Symbol 0 is fixed here, so the lid shows the triangle on the left and the ring on
            // the right. If other symbols are to open the hatch, this index has to change with
            // them.
            glowingGlyph(cr, left, 0, gx, hatchCy + 1, 20, 0.6);
        }
        // Handles to lift the halves.
        for (const double side : {-1.0, 1.0}) {
            cairo_new_path(cr);
            // The handles are centred 7 pixels to either side of the split and are 6 wide, so 4
            // pixels stay free between each handle and the line.
            paint::roundedRectPath(cr, hatchCx + side * 7 - 3, hatchCy - 9, 6, 18, 3);
            paint::fillShaded(cr, brassRamp);
            paint::outline(cr, palette::outline, 1.6);
        }
        return canvas;
    }

    // Open: a deep lit shaft with the two halves slid back into the rim.
    cairo_new_path(cr);
    hatchPath(cr);
    paint::fillVertical(cr, palette::shadow, hex(0x1d4a5e));
    cairo_save(cr);
    cairo_clip_preserve(cr);
    // The light is centred near the lower lip, at y = 62.9, and reaches 65.6 pixels, so the shaft
    // brightens towards the bottom. The clip keeps it inside the opening.
    paint::setRadialSource(cr, hatchCx, hatchCy + hatchRy * 0.9, 0, hatchCx, hatchCy + hatchRy * 0.9, hatchRx * 0.8,
                           {{0, glyphGlow.alpha(0.85)}, {1, glyphGlow.alpha(0)}});
    cairo_paint(cr);
    // The inner wall at the back of the shaft.
    cairo_new_path(cr);
    paint::ellipsePath(cr, hatchCx, hatchCy - hatchRy * 0.35, hatchRx * 0.98, hatchRy * 0.75);
    paint::ellipsePath(cr, hatchCx, hatchCy - hatchRy * 1.35, hatchRx * 1.2, hatchRy * 1.2);
    // Even-odd filling paints what lies in just one of the two ellipses and leaves their overlap
    // bare, which gives the wall its curved edge. The rule is set back afterwards so the rails are
    // filled normally.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    paint::setColour(cr, darkMetalRamp.dark.alpha(0.8));
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // Rails of the slid-back halves.
    for (const double side : {-1.0, 1.0}) {
        cairo_new_path(cr);
        // The centres lie just outside the opening, at about 3.4 and 170.6 across. The clip leaves
        // only the inner slice of each ellipse, which reads as a half pushed into the rim.
        paint::ellipsePath(cr, hatchCx + side * hatchRx * 1.02, hatchCy, hatchRx * 0.28, hatchRy * 1.1);
        paint::fillShaded(cr, hullRamp);
        paint::edgeHighlight(cr, palette::highlight.alpha(0.5), 2);
        paint::outline(cr);
    }
    // Light motes rising out of the shaft.
    Rng rng(0x4a7c);
    // The ranges keep the motes' centres inside the opening: even the furthest corner, (45, 20)
    // from the middle, gives 0.30 + 0.42, below the ellipse's limit of 1.
    for (int i = 0; i < 10; ++i)
        paint::starDot(cr, hatchCx + rng.uniform(-45, 45), hatchCy + rng.uniform(-18, 20), rng.uniform(0.8, 1.6),
                       glyphGlow.mix(palette::highlight, 0.5), 4);
    cairo_restore(cr);
    // The rim is drawn after the clip is gone, so the outline keeps its full width and covers the
    // cut edges of the rails.
    cairo_new_path(cr);
    hatchPath(cr);
    paint::outline(cr);
    return canvas;
}

Canvas drawOrb()
{
    Canvas canvas(orbSize, orbSize);
    cairo_t* cr = canvas.cr();
    const double c = orbSize / 2.0;
    const double r = orbRadius;
    // The halo fades out at radius 30, 2 pixels inside the picture. It goes down first, and the
    // ball then covers its middle.
    paint::setRadialSource(cr, c, c, r * 0.6, c, c, orbSize / 2.0 - 2,
                           {{0, glyphGlow.alpha(0.6)}, {1, glyphGlow.alpha(0)}});
    cairo_paint(cr);

    cairo_new_path(cr);
    paint::ellipsePath(cr, c, c, r, r);
    paint::fillShaded(cr, palette::metalOrbRamp);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    // A spinning energy core: two tilted rings around a bright heart.
    cairo_new_path(cr);
    cairo_arc(cr, c, c, r, 0, 2 * kPi);
    paint::setRadialSource(cr, c, c + 1, 0, c, c, r * 0.7, {{0, Colour{1, 1, 1, 0.95}}, {1, Colour{0.56, 0.96, 1, 0}}});
    cairo_fill(cr);
    for (const double tilt : {0.5, -0.6}) {
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, c, c);
        cairo_rotate(cr, tilt);
        cairo_scale(cr, r * 0.72, r * 0.26);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
        cairo_set_line_width(cr, 1.6);
        paint::setColour(cr, palette::highlight.alpha(0.75));
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    cairo_new_path(cr);
    // The rings used up the ball's path, so it is built again, now outside the clip, for the rim
    // light and outline.
    paint::ellipsePath(cr, c, c, r, r);
    paint::rimLight(cr, glyphGlow.alpha(0.9), 2.5);
    paint::edgeHighlight(cr, palette::highlight.alpha(0.8), 3);
    paint::outline(cr);
    paint::specular(cr, c - r * 0.38, c - r * 0.42, r * 0.32, r * 0.18, 0.95);
    // The offset of 15.4 across and 15.84 up is about 22.1 from the centre, which puts the sparkle
    // right on the ball's edge.
    paint::sparkle(cr, c + r * 0.7, c - r * 0.72, r * 0.32, palette::highlight);
    return canvas;
}

} // namespace

ASSETGEN_JOB(metal_planet)
{
    SheetBuilder sheet(metal::sheet);
    sheet.add(metal::planet.frame, drawBody());
    sheet.add(metal::orbFrame, drawOrb());
    sheet.add(metal::switchOffFrame, drawSwitch(false));
    sheet.add(metal::switchOnFrame, drawSwitch(true));
    // symbolFrames needs at least symbolCount entries on both sides. glyphPath tells three symbols
    // apart, so a higher count would repeat the square and the cross until new shapes are added
    // there.
    for (int i = 0; i < metal::symbolCount; ++i) {
        sheet.add(metal::leftSwitch.symbolFrames[i], drawDisplay(true, i));
        sheet.add(metal::rightSwitch.symbolFrames[i], drawDisplay(false, i));
    }
    sheet.add(metal::matchFrame, drawDisplayMatch());
    sheet.add(metal::lightOffFrame, drawLight(false));
    sheet.add(metal::lightOnFrame, drawLight(true));
    sheet.add(metal::doorClosedFrame, drawDoor(false));
    sheet.add(metal::doorOpenFrame, drawDoor(true));
    // Writing comes last, once every picture has been added to its frame.
    sheet.write(out);
}

} // namespace assetgen
