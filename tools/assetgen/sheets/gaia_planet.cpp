// The Gaia planet: a living ocean world with a sleepy three-eyed face on its left side,
// its eyes (closed, open, empty socket) and the speech bubbles of the little dialogue.
#include "kit/fit.h"
#include "kit/paint.h"
#include "kit/sheet.h"
#include "levels/layout/gaia.h"
#include "registry.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <tuple>

namespace {

using namespace assetgen;
using namespace assetgen::paint;
namespace gaia = layout::gaia;

// Where the game places things, in planet-local pixels.
// The globe fills its frame as far as the frame allows, so the lower-left eye's socket keeps a
// band of sea between it and the limb.
constexpr double kBodyLeft = gaia::body.at.x;
constexpr double kBodyTop = gaia::body.at.y;
constexpr int kBodyWidth = 426;
constexpr int kBodyHeight = 420;
constexpr double kCentreX = gaia::globeCentre.x;
constexpr double kCentreY = gaia::globeCentre.y;
constexpr double kRadius = gaia::globeRadius;
// The middle of the face's land, between the eyes and the smile.
constexpr double kFaceX = 108;
constexpr double kFaceY = 282;

// Eye frames: the forehead eye (kind 1) and the pair below it (kind 2).
constexpr int kEye1Size = 60;
constexpr double kEye1Ball = 26;
constexpr int kEye2Size = 46;
constexpr double kEye2Ball = 19.5;
struct EyeSpot {
    double x, y;   // frame's top-left corner, planet-local
    int size;
    double ball;
};
// Not constexpr: GCC's UBSan rejects comparing the addresses of two constants at compile time.
EyeSpot eyeSpot(const gaia::EyePlace& eye)
{
    const bool forehead = eye.kind == &gaia::foreheadEye;
    return {static_cast<double>(eye.at.x), static_cast<double>(eye.at.y), forehead ? kEye1Size : kEye2Size,
            forehead ? kEye1Ball : kEye2Ball};
}
const EyeSpot kEyeSpots[] = {eyeSpot(gaia::eyes[0]), eyeSpot(gaia::eyes[1]), eyeSpot(gaia::eyes[2])};
static_assert(std::size(kEyeSpots) == gaia::eyeCount);

// Speech bubble: body and tail inside one frame; contents are drawn in their own frames.
constexpr int kBubbleWidth = 186;
constexpr int kBubbleHeight = 184; // room under the tail's tip for its shadow
constexpr double kTailTipY = 172;
constexpr double kBubbleBodyRight = 178;
constexpr double kBubbleBodyBottom = 136;
constexpr int kContentWidth = 150;
constexpr int kContentHeight = 90;

// The globe's outline: a plain circle, so its ocean rim runs unbroken past the face.
void silhouettePath(cairo_t* cr)
{
    cairo_new_path(cr);
    ellipsePath(cr, kCentreX, kCentreY, kRadius, kRadius);
}

// How much a planet-local point belongs to land: noise continents plus the face's own land.
double landAt(double x, double y)
{
    const double dx = (x - kCentreX) / kRadius;
    const double dy = (y - kCentreY) / kRadius;
    // Wrap the noise round the sphere so continents shrink towards the limb.
    const double u = std::asin(std::clamp(dx, -1.0, 1.0)) * kRadius;
    const double v = std::asin(std::clamp(dy, -1.0, 1.0)) * kRadius;
    double land = fbm(u * 0.0085 + 3.1, v * 0.0085 + 1.7, 4, 11) * 0.9 - 0.12;
    // The face sits on one broad green land.
    const double fx = (x - kFaceX) / 125;
    const double fy = (y - kFaceY) / 140;
    land += 1.1 * std::exp(-(fx * fx + fy * fy) * 1.4);
    // A band of sea all along the limb, the face's side too, so the rim reads as one blue ring.
    const double limb = std::hypot(x - kCentreX, y - kCentreY);
    return land - 1.6 * smoothStep(kRadius - 14, kRadius - 7, limb);
}

Colour surfaceAt(double x, double y)
{
    const double land = landAt(x, y);
    const double detail = fbm(x * 0.045, y * 0.045, 3, 5);
    if (land < 0.04) {
        // Ocean: deep far from the coast, turquoise in the shallows.
        const Colour deep = palette::ocean.mix(palette::oceanDark, 0.35 + 0.1 * detail);
        return deep.mix(palette::oceanLight, smoothStep(-0.12, 0.04, land) * 0.75);
    }
    const Colour grass = palette::moss.mix(palette::mossLight, std::clamp(0.45 + 0.6 * detail, 0.0, 1.0));
    // Higher ground turns to darker forest.
    const Colour ground = grass.mix(palette::leaf, smoothStep(0.35, 0.75, land + 0.25 * detail) * 0.6);
    // A narrow warm beach where land meets water.
    return palette::sandLight.mix(ground, smoothStep(0.04, 0.085, land) * 0.8 + 0.2);
}

// Soft cloud wisps, transparent where there are none.
Colour cloudAt(double x, double y)
{
    const double dx = (x - kCentreX) / kRadius;
    const double dy = (y - kCentreY) / kRadius;
    const double u = std::asin(std::clamp(dx, -1.0, 1.0)) * kRadius;
    const double v = std::asin(std::clamp(dy, -1.0, 1.0)) * kRadius;
    const double n = fbm(u * 0.011 * 0.6 + 9.0, v * 0.026 + 4.0, 4, 23);
    double a = smoothStep(0.32, 0.6, n) * 0.7;
    // Keep the face clear.
    const double fx = (x - 110) / 110;
    const double fy = (y - 285) / 120;
    a *= smoothStep(0.6, 1.2, fx * fx + fy * fy);
    return palette::highlight.alpha(a);
}

void socket(cairo_t* cr, const EyeSpot& eye)
{
    const double cx = eye.x + eye.size / 2.0;
    const double cy = eye.y + eye.size / 2.0;
    const double r = eye.ball;
    // A soft hollow a little larger than the eye: dark ring, lit lower lid.
    cairo_new_path(cr);
    ellipsePath(cr, cx + 0.5, cy + 1.0, r + 5.5, r + 5.0);
    glow(cr, 3, palette::mossDark.alpha(0.55));
    fill(cr, palette::moss.mix(palette::mossDark, 0.55));
    edgeHighlight(cr, palette::mossDark.darker(0.2).alpha(0.6), 3);
    rimLight(cr, palette::mossLight.alpha(0.8), 2.2);
    cairo_new_path(cr);
}

Canvas paintBody()
{
    Canvas canvas = placedCanvas(kBodyWidth, kBodyHeight, kBodyLeft, kBodyTop);
    cairo_t* cr = canvas.cr();

    silhouettePath(cr);
    shadePixels(cr, surfaceAt);
    // Sphere light over the painted surface, centred up over the face so the day side is the
    // face's side; the far side turns towards night.
    setRadialSource(cr, kFaceX + 24, kFaceY - 68, 0, kFaceX + 42, kFaceY - 46, kRadius * 1.1,
                    {{0, palette::highlight.alpha(0.2)}, {0.45, palette::highlight.alpha(0.0)}});
    cairo_fill_preserve(cr);
    setRadialSource(cr, kFaceX + 24, kFaceY - 46, kRadius * 0.85, kFaceX + 24, kFaceY - 46, kRadius * 1.65,
                    {{0, palette::shadow.alpha(0.0)}, {1, palette::shadow.alpha(0.5)}});
    cairo_fill_preserve(cr);

    // The face is a rounded hill turned a little left: lit on its brow, falling off round its cheek.
    setRadialSource(cr, kFaceX - 12, kFaceY - 24, 0, kFaceX - 4, kFaceY - 14, 122,
                    {{0, palette::highlight.alpha(0.2)},
                     {0.55, palette::highlight.alpha(0.06)},
                     {0.8, palette::mossDark.alpha(0.0)},
                     {0.92, palette::mossDark.alpha(0.18)},
                     {1, palette::mossDark.alpha(0.0)}});
    cairo_fill_preserve(cr);

    for (const EyeSpot& eye : kEyeSpots)
        socket(cr, eye);

    // Nose: a small rounded hill between the lower eyes.
    ellipsePath(cr, 104, 326, 9, 7);
    fillShaded(cr, palette::mossRamp);
    rimLight(cr, palette::mossDark.alpha(0.7), 2);
    edgeHighlight(cr, palette::mossLight.lighter(0.3).alpha(0.8), 2);
    cairo_new_path(cr);
    cairo_arc(cr, 104, 326, 9.5, 0.2 * kPi, 0.85 * kPi);
    outline(cr, palette::mossDark.darker(0.35), 2.0);

    // Cheeks, kept inside the planet's edge.
    cairo_save(cr);
    silhouettePath(cr);
    cairo_clip(cr);
    for (const auto& [x, y, rx] : {std::tuple{68.0, 336.0, 10.0}, std::tuple{156.0, 334.0, 14.0}}) {
        ellipsePath(cr, x, y, rx, rx * 0.62);
        glow(cr, 4, palette::blush.alpha(0.45));
        cairo_new_path(cr);
    }
    cairo_restore(cr);

    // A calm, sleepy smile, turned towards the left.
    cairo_new_path(cr);
    cairo_move_to(cr, 80, 352);
    cairo_curve_to(cr, 92, 364, 116, 366, 132, 354);
    outlinePreserve(cr, palette::outline, 3.6);
    cairo_new_path(cr);
    cairo_move_to(cr, 96, 366);
    cairo_curve_to(cr, 103, 370, 112, 370, 118, 367);
    outline(cr, palette::mossDark.alpha(0.7), 2.0);

    // Brow over the forehead eye.
    cairo_move_to(cr, 88, 196);
    cairo_curve_to(cr, 100, 186, 124, 186, 136, 195);
    outline(cr, palette::mossDark.darker(0.3), 3.2);

    // Clouds drift over everything but the face.
    silhouettePath(cr);
    shadePixels(cr, cloudAt);

    // The air's blue haze just inside the limb, all round.
    silhouettePath(cr);
    setRadialSource(cr, kCentreX, kCentreY, kRadius - 12, kCentreX, kCentreY, kRadius,
                    {{0, palette::rimLight.alpha(0.0)}, {1, palette::rimLight.alpha(0.55)}});
    cairo_fill_preserve(cr);

    coreShadow(cr, 0.55);
    rimLight(cr, palette::rimLight.alpha(0.75), 6);
    edgeHighlight(cr, palette::highlight.alpha(0.35), 8);
    outline(cr);
    return canvas;
}

// The lid of a closed eye: a round, lit dome with a sleeping lash line.
Canvas paintClosedEye(int size, double ball)
{
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    const double c = size / 2.0;
    ellipsePath(cr, c, c, ball, ball);
    fillShaded(cr, palette::mossRamp);
    coreShadow(cr, 0.3);
    rimLight(cr, palette::mossDark.alpha(0.8), ball * 0.1);
    cairo_new_path(cr);
    // Lid crease above the lash line.
    cairo_move_to(cr, c - ball * 0.72, c - ball * 0.05);
    cairo_curve_to(cr, c - ball * 0.4, c - ball * 0.42, c + ball * 0.4, c - ball * 0.42, c + ball * 0.72, c - ball * 0.05);
    outline(cr, palette::mossLight.lighter(0.35).alpha(0.8), std::max(1.5, ball * 0.08));
    // Closed lash line, curving down like a content smile.
    cairo_move_to(cr, c - ball * 0.78, c + ball * 0.1);
    cairo_curve_to(cr, c - ball * 0.4, c + ball * 0.55, c + ball * 0.4, c + ball * 0.55, c + ball * 0.78, c + ball * 0.1);
    outline(cr, palette::outline, std::max(2.0, ball * 0.13));
    // Lashes.
    for (int i = 0; i < 4; ++i) {
        const double t = 0.2 + 0.2 * i;
        const double x = c + (t - 0.5) * ball * 1.2;
        const double y = c + ball * (0.1 + 0.33 * std::sin(t * kPi));
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + (t - 0.5) * ball * 0.25, y + ball * 0.22);
    }
    outline(cr, palette::outline, std::max(1.6, ball * 0.08));
    ellipsePath(cr, c, c, ball, ball);
    outline(cr);
    return canvas;
}

void openEyeInto(cairo_t* cr, int size, double ball)
{
    // Looking left and a little up, out into space.
    eyeball(cr, size / 2.0, size / 2.0, ball, size == kEye1Size ? -0.28 : -0.42, -0.12);
}

Canvas paintOpenEye(int size, double ball)
{
    Canvas canvas(size, size);
    openEyeInto(canvas.cr(), size, ball);
    return canvas;
}

// The open eye with its lids part way: `opened` 0 is shut along the sleeping lash line, 1 is wide.
Canvas paintOpeningEye(int size, double ball, double opened)
{
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    const double c = size / 2.0;
    openEyeInto(cr, size, ball);
    // Where the lids' edges meet the middle: the upper one rises past the top, the lower one sinks.
    const double upperEdge = c + ball * (0.1 - 1.25 * opened);
    const double lowerEdge = c + ball * (0.1 + 1.0 * opened);
    const double sag = ball * 0.45 * (1.0 - opened); // the lash line's smile flattens as it lifts
    const Box lid{c - ball, c - ball, 2 * ball, 2 * ball};
    cairo_save(cr);
    ellipsePath(cr, c, c, ball, ball);
    cairo_clip(cr);
    // Upper lid: everything above its edge.
    cairo_move_to(cr, c - ball - 2, c - ball - 2);
    cairo_line_to(cr, c - ball - 2, upperEdge);
    cairo_curve_to(cr, c - ball * 0.4, upperEdge + sag, c + ball * 0.4, upperEdge + sag, c + ball + 2, upperEdge);
    cairo_line_to(cr, c + ball + 2, c - ball - 2);
    cairo_close_path(cr);
    fillShaded(cr, palette::mossRamp, lid);
    // Lower lid: everything below its edge.
    cairo_move_to(cr, c - ball - 2, c + ball + 2);
    cairo_line_to(cr, c - ball - 2, lowerEdge);
    cairo_curve_to(cr, c - ball * 0.4, lowerEdge + sag * 0.5, c + ball * 0.4, lowerEdge + sag * 0.5, c + ball + 2,
                   lowerEdge);
    cairo_line_to(cr, c + ball + 2, c + ball + 2);
    cairo_close_path(cr);
    fillShaded(cr, palette::mossRamp, lid);
    // The lash line riding on the upper lid's edge, with lashes that shorten as it opens.
    cairo_move_to(cr, c - ball * 1.1, upperEdge);
    cairo_curve_to(cr, c - ball * 0.4, upperEdge + sag, c + ball * 0.4, upperEdge + sag, c + ball * 1.1, upperEdge);
    outline(cr, palette::outline, std::max(2.0, ball * 0.13));
    for (int i = 0; i < 4; ++i) {
        const double t = 0.2 + 0.2 * i;
        const double x = c + (t - 0.5) * ball * 1.2;
        const double y = upperEdge + sag * 0.75 * std::sin(t * kPi) * (4 * t * (1 - t));
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + (t - 0.5) * ball * 0.25, y + ball * 0.22 * (1.0 - 0.6 * opened));
    }
    outline(cr, palette::outline, std::max(1.6, ball * 0.08));
    cairo_restore(cr);
    ellipsePath(cr, c, c, ball, ball);
    outline(cr);
    return canvas;
}

// The socket left behind: a dark hollow, its far wall catching light.
Canvas paintHole(int size, double ball)
{
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    const double c = size / 2.0;
    ellipsePath(cr, c, c, ball, ball);
    setRadialSource(cr, c + ball * 0.2, c + ball * 0.25, 0, c, c, ball * 1.05,
                    {{0, palette::shadow}, {0.6, palette::shadow}, {1, palette::basalt}});
    cairo_fill_preserve(cr);
    // The upper-left rim overhangs and throws the inside into shadow; the lower right wall is lit.
    edgeHighlight(cr, palette::shadow.alpha(0.9), ball * 0.18);
    rimLight(cr, palette::mossLight.mix(palette::rimLight, 0.4).alpha(0.85), ball * 0.1);
    outline(cr);
    // A faint glint deep inside, where the eye used to be.
    sparkle(cr, c + ball * 0.15, c + ball * 0.2, ball * 0.28, palette::starCool.alpha(0.5));
    return canvas;
}

// Rounded bubble with a tail at the bottom right, as one closed path in frame pixels.
void bubblePath(cairo_t* cr)
{
    const double l = 4, t = 4, r = kBubbleBodyRight, b = kBubbleBodyBottom, k = 34;
    cairo_new_sub_path(cr);
    cairo_arc(cr, l + k, t + k, k, kPi, 1.5 * kPi);
    cairo_arc(cr, r - k, t + k, k, 1.5 * kPi, 2 * kPi);
    cairo_arc(cr, r - k, b - k, k, 0, 0.35 * kPi);
    // The tail leaves the body's lower right corner and points down-right.
    cairo_curve_to(cr, r - 16, b + 6, r - 8, b + 20, r - 2, kTailTipY);
    cairo_curve_to(cr, r - 22, b + 26, r - 36, b + 8, r - 52, b);
    cairo_arc(cr, l + k, b - k, k, 0.5 * kPi, kPi);
    cairo_close_path(cr);
}

Canvas paintBubble()
{
    Canvas canvas(kBubbleWidth, kBubbleHeight);
    cairo_t* cr = canvas.cr();
    bubblePath(cr);
    dropShadow(cr, 2.5, 3.5, 2.5, palette::shadow.alpha(0.5));
    fillShaded(cr, palette::bubbleRamp, Box{4, 4, kBubbleBodyRight - 4, kBubbleBodyBottom - 4});
    rimLight(cr, palette::bubbleShade.darker(0.12), 4);
    edgeHighlight(cr, Colour{1, 1, 1, 0.9}, 4);
    outline(cr);
    return canvas;
}

constexpr Ramp kQuestionRamp{hex(0xffe7a3), palette::uiAccent, hex(0xd9772e)};
constexpr Ramp kAlarmRamp{hex(0xff9d8a), hex(0xf0564f), hex(0xa3253f)};

// Outlined, shaded glyph shape used by the pictograms.
void glyph(cairo_t* cr, const char* text, double x, double baseline, double size, const Ramp& ramp, double tilt = 0)
{
    cairo_save(cr);
    cairo_translate(cr, x, baseline);
    cairo_rotate(cr, tilt);
    cairo_new_path(cr);
    textPath(cr, Font::SansBold, text, 0, 0, size, Align::Centre);
    dropShadow(cr, 1.5, 2.5, 2, palette::shadow.alpha(0.35));
    fillShaded(cr, ramp);
    edgeHighlight(cr, palette::highlight.alpha(0.7), 2.5);
    outline(cr);
    cairo_restore(cr);
}


Canvas paintQuestion()
{
    Canvas canvas(kContentWidth, kContentHeight);
    cairo_t* cr = canvas.cr();
    glyph(cr, "?", kContentWidth / 2.0, 80, 92, kQuestionRamp);
    sparkle(cr, 36, 26, 8, palette::uiAccent);
    sparkle(cr, 118, 60, 6, palette::iris);
    return canvas;
}

Canvas paintSad()
{
    Canvas canvas(kContentWidth, kContentHeight);
    cairo_t* cr = canvas.cr();
    const double cx = 75, cy = 46, r = 36;
    ellipsePath(cr, cx, cy, r, r);
    dropShadow(cr, 1.5, 2.5, 2.5, palette::shadow.alpha(0.35));
    fillShaded(cr, kQuestionRamp);
    coreShadow(cr, 0.3);
    rimLight(cr, hex(0xb0503a).alpha(0.6), 3);
    outline(cr);
    // Brows raised in the middle.
    cairo_move_to(cr, cx - 22, cy - 12);
    cairo_line_to(cr, cx - 8, cy - 18);
    cairo_move_to(cr, cx + 22, cy - 12);
    cairo_line_to(cr, cx + 8, cy - 18);
    outline(cr, palette::outline, 3);
    // Eyes squeezed shut, drooping.
    cairo_move_to(cr, cx - 21, cy - 2);
    cairo_curve_to(cr, cx - 17, cy - 7, cx - 9, cy - 7, cx - 6, cy - 2);
    cairo_move_to(cr, cx + 21, cy - 2);
    cairo_curve_to(cr, cx + 17, cy - 7, cx + 9, cy - 7, cx + 6, cy - 2);
    outline(cr, palette::outline, 3);
    // Wobbly frown.
    cairo_move_to(cr, cx - 14, cy + 21);
    cairo_curve_to(cr, cx - 6, cy + 11, cx + 6, cy + 11, cx + 14, cy + 21);
    outline(cr, palette::outline, 3.2);
    // A tear rolling off the cheek.
    cairo_move_to(cr, cx - 17, cy + 2);
    cairo_curve_to(cr, cx - 12, cy + 10, cx - 10, cy + 14, cx - 13, cy + 17);
    cairo_curve_to(cr, cx - 16, cy + 20, cx - 22, cy + 17, cx - 21, cy + 12);
    cairo_curve_to(cr, cx - 20, cy + 8, cx - 18, cy + 6, cx - 17, cy + 2);
    cairo_close_path(cr);
    fillShaded(cr, palette::oceanRamp);
    edgeHighlight(cr, palette::highlight.alpha(0.8), 1.5);
    outline(cr, palette::outline, 2);
    return canvas;
}

Canvas paintWhat()
{
    Canvas canvas(kContentWidth, kContentHeight);
    cairo_t* cr = canvas.cr();
    glyph(cr, "?", 60, 78, 82, kQuestionRamp, -0.12);
    glyph(cr, "!", 98, 76, 82, kAlarmRamp, 0.12);
    // Shock lines.
    for (const auto& [x0, y0, x1, y1] : {std::tuple{122.0, 18.0, 132.0, 8.0}, std::tuple{128.0, 32.0, 142.0, 28.0},
                                         std::tuple{24.0, 20.0, 16.0, 10.0}, std::tuple{20.0, 36.0, 8.0, 34.0}}) {
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
    }
    outline(cr, palette::outline, 3);
    return canvas;
}

// A glowing orb with a short motion trail, as the scattered orbs are drawn.
void orb(cairo_t* cr, double x, double y, double r, const Ramp& ramp, double trailAngle)
{
    cairo_save(cr);
    cairo_new_path(cr);
    const double tx = std::cos(trailAngle), ty = std::sin(trailAngle);
    for (int i = 1; i <= 3; ++i) {
        const double d = r * (0.9 + 0.75 * i);
        ellipsePath(cr, x + tx * d, y + ty * d, r * (0.5 - 0.12 * i), r * (0.5 - 0.12 * i));
        fill(cr, ramp.base.alpha(0.5 - 0.12 * i));
        cairo_new_path(cr);
    }
    ellipsePath(cr, x, y, r, r);
    glow(cr, r * 0.5, ramp.light.alpha(0.7));
    fillShaded(cr, ramp);
    rimLight(cr, ramp.light.alpha(0.8), std::max(1.5, r * 0.15));
    outline(cr);
    specular(cr, x - r * 0.35, y - r * 0.4, r * 0.35, r * 0.22, 0.9);
    cairo_restore(cr);
}

void paintOrbsInto(cairo_t* cr);

// The line under a bubble's picture saying how to go on, for mouse and keys alike: a mouse, the
// words, and an Enter key, in the outline's full ink so it reads on the pale bubble.
constexpr int kCueWidth = 144;
constexpr int kCueHeight = 18;
Canvas paintClickCue()
{
    Canvas canvas(kCueWidth, kCueHeight);
    cairo_t* cr = canvas.cr();
    const Colour ink = palette::outline;
    roundedRectPath(cr, 2.5, 2, 9, 14, 4.5);
    outline(cr, ink, 1.5);
    cairo_move_to(cr, 7, 3);
    cairo_line_to(cr, 7, 8);
    outline(cr, ink, 1.3);
    drawText(cr, Font::Sans, "click or press Enter", 15, 14, 12.5, ink);
    return canvas;
}

Canvas paintOrbs()
{
    return fitToFrame(kContentWidth, kContentHeight, [](cairo_t* cr) { paintOrbsInto(cr); });
}

void paintOrbsInto(cairo_t* cr)
{
    // One orb for each planet still to visit, flung apart.
    orb(cr, 28, 28, 12, palette::mushroomOrbRamp, 2.6);
    orb(cr, 72, 20, 10, palette::metalOrbRamp, -1.9);
    orb(cr, 118, 32, 13, palette::catOrbRamp, -0.4);
    orb(cr, 50, 66, 11, palette::lavaOrbRamp, 2.2);
    orb(cr, 100, 70, 12, palette::treeOrbRamp, 0.5);
    sparkle(cr, 76, 48, 7, palette::starWhite);
    sparkle(cr, 140, 64, 5, palette::uiAccent);
}

Canvas paintSee()
{
    Canvas canvas(kContentWidth, kContentHeight);
    cairo_t* cr = canvas.cr();
    // Dotted gaze from the eye to a far little planet.
    cairo_save(cr);
    const double dash[] = {0.1, 9};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_move_to(cr, 62, 42);
    cairo_curve_to(cr, 76, 30, 90, 28, 100, 34);
    outline(cr, palette::irisDark, 4.5);
    cairo_restore(cr);
    ellipsePath(cr, 36, 48, 27, 27);
    dropShadow(cr, 1.5, 2.5, 2.5, palette::shadow.alpha(0.35));
    cairo_new_path(cr);
    eyeball(cr, 36, 48, 27, 0.55, -0.2);
    // The first planet as the player will meet it: green, red-capped mushrooms round its top and
    // the big violet one on its crown.
    const double px = 124, py = 56, pr = 18;
    const auto cap = [cr](double x, double y, double r, double tilt, const Ramp& ramp) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, tilt);
        roundedRectPath(cr, -r * 0.3, -r * 0.2, r * 0.6, r * 1.1, r * 0.25);
        fillShaded(cr, palette::creamRamp);
        outline(cr, palette::outline, 1.1);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, r, kPi, 2 * kPi);
        cairo_close_path(cr);
        fillShaded(cr, ramp);
        outline(cr, palette::outline, 1.2);
        ellipsePath(cr, -r * 0.35, -r * 0.45, r * 0.16, r * 0.16);
        ellipsePath(cr, r * 0.3, -r * 0.5, r * 0.14, r * 0.14);
        fill(cr, palette::cream);
        cairo_new_path(cr);
        cairo_restore(cr);
    };
    for (const double a : {-2.4, -0.75, -2.0, -1.15})
        cap(px + std::cos(a) * (pr + 1), py + std::sin(a) * (pr + 1), 5, a + kPi / 2, palette::mushroomRamp);
    PlanetStyle style;
    style.ramp = {hex(0x9fd27a), hex(0x4f9a5e), hex(0x1f4a44)};
    style.surface = {palette::mossDark.alpha(0.45), palette::mossLight.alpha(0.35), 0.2, 3, 1.4, 4};
    style.atmosphere = palette::mossLight.alpha(0.0);
    planetBody(cr, px, py, pr, style);
    cap(px - 1, py - pr - 3, 8, -0.1, Ramp{hex(0xd7a2ff), palette::nebulaViolet, hex(0x2f1d5a)});
    sparkle(cr, 142, 20, 5, palette::starWhite);
    return canvas;
}

} // namespace

ASSETGEN_JOB(gaia_planet)
{
    SheetBuilder sheet(gaia::sheet);
    sheet.add(gaia::body.frame, paintBody());
    sheet.add(gaia::foreheadEye.closedFrame, paintClosedEye(kEye1Size, kEye1Ball));
    sheet.add(gaia::foreheadEye.openFrame, paintOpenEye(kEye1Size, kEye1Ball));
    sheet.add(gaia::socketFrame, paintHole(kEye1Size, kEye1Ball));
    sheet.add(gaia::lowerEye.closedFrame, paintClosedEye(kEye2Size, kEye2Ball));
    sheet.add(gaia::lowerEye.openFrame, paintOpenEye(kEye2Size, kEye2Ball));
    for (int step = 0; step < gaia::lidSteps; ++step) {
        const double opened = (step + 1.0) / (gaia::lidSteps + 1.0);
        sheet.add(gaia::foreheadEye.lidFrames[step], paintOpeningEye(kEye1Size, kEye1Ball, opened));
        sheet.add(gaia::lowerEye.lidFrames[step], paintOpeningEye(kEye2Size, kEye2Ball, opened));
    }
    sheet.add(gaia::bubbleFrame, paintBubble());
    sheet.add(gaia::questionWords, paintQuestion());
    sheet.add(gaia::sadWords, paintSad());
    sheet.add(gaia::whatWords, paintWhat());
    sheet.add(gaia::orbsWords, paintOrbs());
    sheet.add(gaia::seeWords, paintSee());
    sheet.add(gaia::clickCueFrame, paintClickCue());
    sheet.write(out);
}
