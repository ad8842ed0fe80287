// The cat planet: a ginger cat's face with a rabbit burrow on its forehead, its eyes and
// mouth (drawn under the face through a cut-out), the hopping rabbits and the orb.
#include "kit/canvas.h"
#include "kit/fit.h"
#include "kit/paint.h"
#include "kit/palette.h"
#include "kit/rng.h"
#include "kit/sheet.h"
#include "levels/layout/cat.h"
#include "registry.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace {

using namespace assetgen;
namespace pal = assetgen::palette;

// Where each picture sits on the 512 x 512 planet; everything is drawn in planet pixels.
namespace cat = layout::cat;
struct FrameBox {
    int x, y, w, h;
};
constexpr FrameBox kFace{cat::face.at.x, cat::face.at.y, 504, 487};
constexpr FrameBox kMouth{cat::mouthAt.x, cat::mouthAt.y, 290, 150};
constexpr FrameBox kEyes{cat::eyesAt.x, cat::eyesAt.y, 288, 100};
constexpr FrameBox kOrb{cat::orb.at.x, cat::orb.at.y, 80, 80};
constexpr int kRabbitW = 34;
constexpr int kRabbitH = 40;

constexpr double kMidX = 256; // the face is symmetric about this column

// The burrow's opening is exactly where a rabbit's feet stand when the rule drops it: the
// layout's hole box (which the rabbit's top-left corner must enter) moved by where its feet are.
constexpr double kPitLeft = cat::hole.left + cat::rabbitFeet.x, kPitTop = cat::hole.top + cat::rabbitFeet.y;
constexpr double kPitW = cat::hole.width, kPitH = cat::hole.height, kPitCorner = 2;
constexpr double kHoleX = kPitLeft + kPitW / 2, kHoleY = kPitTop + kPitH / 2;
// A sitting rabbit's feet (its lowest four rows) reach this far left and right of their middle
// and this far up from their lowest row. The dark opening, outline and all, covers exactly the
// pixels a foot of every dropped rabbit touches and no foot of a kept one can: the box moved by
// the feet, shrunk by their reach on each side.
constexpr double kFootLeft = 11, kFootRight = 10, kFootRise = 3, kOpenLine = 1.4;
constexpr double kOpenLeft = kPitLeft + kFootRight + kOpenLine / 2, kOpenTop = kPitTop + kOpenLine / 2;
constexpr double kOpenW = kPitW - kFootLeft - kFootRight - kOpenLine;
constexpr double kOpenH = kPitH - kFootRise - kOpenLine;
// The home marks below the rabbits' ground.
constexpr int kHomeMark = 22;

// Eyes, nose and mouth.
constexpr double kEyeY = 277, kEyeDx = 78;
constexpr double kNoseY = 352;
constexpr double kLipY = 386;      // where the upper lip meets under the nose
constexpr double kLipCornerDx = 62; // mouth corners
constexpr double kJawY = 484;       // lowest point of the open mouth

const Ramp kFurRamp{pal::furLight, pal::fur, pal::furDark};
const Ramp kChinRamp{hex(0xffffff), hex(0xfff4e2), pal::cream.mix(pal::creamDark, 0.5)};
const Ramp kEarRamp{hex(0xffc2c2), pal::blush, pal::skinDark};
const Ramp kNoseRamp{hex(0xffb3bb), pal::blush, pal::skinDark};
const Ramp kCatIrisRamp{pal::lavaHot, pal::mossLight, pal::moss};
// Rose like the cat's nose and ears: the metal orb before it is the blue one.
const Colour kOrbGlow = hex(0xff8fd6);
const Ramp kRabbitRamp{hex(0xffffff), pal::cream, pal::creamDark};

Canvas planetCanvas(const FrameBox& box)
{
    return placedCanvas(box.w, box.h, box.x, box.y);
}

double mirror(double x) { return 2 * kMidX - x; }

// The planet: a furry globe lit like every other, with two ears rising from its shoulders.
constexpr double kGlobeX = kMidX, kGlobeY = 261, kGlobeR = 245;
// The left ear (mirrored for the right): its outer foot on the globe, its tip, its inner foot
// on the crown. The ears carry the corners of the rabbits' field, which reach past the globe.
constexpr double kEarOuterX = 28, kEarOuterY = 176, kEarTipX = 42, kEarTipY = 5, kEarInnerX = 196, kEarInnerY = 30;

// One ear as a closed sub-path, turning the same way as the globe's circle so they fill as one.
void earPath(cairo_t* cr, bool right)
{
    const auto X = [right](double x) { return right ? mirror(x) : x; };
    cairo_new_sub_path(cr);
    if (!right) {
        cairo_move_to(cr, kEarOuterX, kEarOuterY);
        cairo_curve_to(cr, 26, 120, 28, 50, kEarTipX, kEarTipY);
        cairo_curve_to(cr, 80, 12, 130, 30, kEarInnerX, kEarInnerY);
        cairo_line_to(cr, kGlobeX, kGlobeY);
    } else {
        cairo_move_to(cr, X(kGlobeX), kGlobeY);
        cairo_line_to(cr, X(kEarInnerX), kEarInnerY);
        cairo_curve_to(cr, X(130), 30, X(80), 12, X(kEarTipX), kEarTipY);
        cairo_curve_to(cr, X(28), 50, X(26), 120, X(kEarOuterX), kEarOuterY);
    }
    cairo_close_path(cr);
}

void globePath(cairo_t* cr)
{
    cairo_new_sub_path(cr);
    cairo_arc(cr, kGlobeX, kGlobeY, kGlobeR, 0, 2 * kPi);
    cairo_close_path(cr);
}

// The whole silhouette: globe and ears.
void headPath(cairo_t* cr)
{
    globePath(cr);
    earPath(cr, false);
    earPath(cr, true);
}

// The silhouette's outline alone: only the outer half of a double-width stroke survives, so the
// ears' feet inside the globe leave no line.
void outlineSilhouette(cairo_t* cr)
{
    cairo_save(cr);
    cairo_push_group(cr);
    cairo_new_path(cr);
    headPath(cr);
    paint::outlinePreserve(cr, pal::outline, paint::kOutline * 2);
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    cairo_restore(cr);
}

// Inner ear, left side (mirrored for the right): the pink shows above the rabbits' fence.
void innerEarPath(cairo_t* cr, bool right)
{
    const auto X = [right](double x) { return right ? mirror(x) : x; };
    cairo_new_sub_path(cr);
    cairo_move_to(cr, X(44), 44);
    cairo_curve_to(cr, X(44), 32, X(46), 20, X(52), 13);
    cairo_curve_to(cr, X(80), 14, X(110), 20, X(128), 30);
    cairo_curve_to(cr, X(100), 34, X(70), 40, X(44), 44);
    cairo_close_path(cr);
}

// The upper lip alone, as an open stroke from the left mouth corner to the right one.
void upperLipPath(cairo_t* cr)
{
    const double left = kMidX - kLipCornerDx, right = kMidX + kLipCornerDx;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, left, kLipY + 2);
    cairo_curve_to(cr, left + 8, kLipY + 14, kMidX - 40, kLipY + 18, kMidX - 22, kLipY + 13);
    cairo_curve_to(cr, kMidX - 10, kLipY + 9, kMidX - 3, kLipY + 4, kMidX, kLipY);
    cairo_curve_to(cr, kMidX + 3, kLipY + 4, kMidX + 10, kLipY + 9, kMidX + 22, kLipY + 13);
    cairo_curve_to(cr, kMidX + 40, kLipY + 18, right - 8, kLipY + 14, right, kLipY + 2);
}

// The open mouth, which is also the cut-out in the face: the upper lip's two lobes on top,
// the round lower jaw below.
void mouthOpeningPath(cairo_t* cr)
{
    const double left = kMidX - kLipCornerDx, right = kMidX + kLipCornerDx;
    upperLipPath(cr);
    cairo_curve_to(cr, right + 10, kLipY + 40, kMidX + 46, kJawY, kMidX, kJawY);
    cairo_curve_to(cr, kMidX - 46, kJawY, left - 10, kLipY + 40, left, kLipY + 2);
    cairo_close_path(cr);
}

void tabbyStripe(cairo_t* cr, double x0, double y0, double x1, double y1, double width, double bend)
{
    // A tapered stroke: a thin leaf shape from (x0, y0) to (x1, y1), bowed sideways by `bend`.
    const double dx = x1 - x0, dy = y1 - y0;
    const double len = std::hypot(dx, dy);
    const double nx = -dy / len, ny = dx / len;
    const double mx = (x0 + x1) / 2 + nx * bend, my = (y0 + y1) / 2 + ny * bend;
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, mx + nx * width, my + ny * width, mx + nx * width, my + ny * width, x1, y1);
    cairo_curve_to(cr, mx - nx * width * 0.3, my - ny * width * 0.3, mx - nx * width * 0.3,
                   my - ny * width * 0.3, x0, y0);
    cairo_close_path(cr);
    paint::fill(cr, pal::furDark.alpha(0.55));
    cairo_new_path(cr);
}

void drawStripes(cairo_t* cr)
{
    for (int side = 0; side < 2; ++side) {
        const auto X = [side](double x) { return side ? mirror(x) : x; };
        const double s = side ? -1 : 1;
        // Below the field, beside the eyes.
        tabbyStripe(cr, X(40), 250, X(92), 262, 7, -3 * s);
        // Cheeks, sweeping back from the eyes.
        tabbyStripe(cr, X(28), 300, X(96), 318, 8, -3 * s);
        tabbyStripe(cr, X(30), 336, X(92), 342, 7, -2 * s);
    }
}

// The rabbits' field: a meadow grown on the cat's crown, a little wider than its fence.
constexpr double kFenceLeft = cat::fence.left, kFenceTop = cat::fence.top;
constexpr double kFenceRight = cat::fence.left + cat::fence.width, kFenceFront = cat::fence.top + cat::fence.height;
constexpr double kMeadowMargin = 12;
const Ramp kGrassRamp{hex(0xc8ec86), hex(0x74b85e), hex(0x2f6e4c)};

// The meadow caps the globe: from a line across the ears, out to the silhouette on both sides
// (the head's clip trims it there), down to a brow that bows with the globe below the fence.
constexpr double kMeadowTop = kFenceTop - kMeadowMargin, kBrowEdgeY = kFenceFront + 4, kBrowBow = 2;

double browY(double x)
{
    const double u = (x - kGlobeX) / kGlobeR;
    return kBrowEdgeY + kBrowBow * (1 - u * u);
}

void meadowPath(cairo_t* cr)
{
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 0, kMeadowTop);
    cairo_line_to(cr, 512, kMeadowTop);
    for (int x = 512; x >= 0; x -= 8)
        cairo_line_to(cr, x, browY(x));
    cairo_close_path(cr);
}

// Grass grows over the fur along the brow: short blades hanging past its edge.
void drawBrowFringe(cairo_t* cr)
{
    Rng rng(0xb10e);
    for (double x = 0; x < 512; x += 3.2) {
        const double y = browY(x) - 1, h = rng.uniform(2.0, 4.5), tilt = rng.uniform(-2.5, 2.5);
        cairo_move_to(cr, x - 1.6, y - 2);
        cairo_curve_to(cr, x - 1, y + h * 0.4, x + tilt * 0.5, y + h * 0.8, x + tilt, y + h);
        cairo_curve_to(cr, x + 0.4, y + h * 0.5, x + 1, y + h * 0.2, x + 1.6, y - 2);
        cairo_close_path(cr);
    }
    paint::fill(cr, kGrassRamp.base.mix(kGrassRamp.dark, 0.35));
    cairo_new_path(cr);
    // And upwards along its back edge, into the fur between the ears.
    for (double x = 0; x < 512; x += 3.2) {
        const double y = kMeadowTop + 1, h = rng.uniform(2.5, 5.5), tilt = rng.uniform(-2.5, 2.5);
        cairo_move_to(cr, x - 1.6, y + 2);
        cairo_curve_to(cr, x - 1, y - h * 0.4, x + tilt * 0.5, y - h * 0.8, x + tilt, y - h);
        cairo_curve_to(cr, x + 0.4, y - h * 0.5, x + 1, y - h * 0.2, x + 1.6, y + 2);
        cairo_close_path(cr);
    }
    paint::fill(cr, kGrassRamp.light.mix(kGrassRamp.base, 0.5));
    cairo_new_path(cr);
}

void drawMeadow(cairo_t* cr)
{
    // Soft earth where the grass meets the fur, then the grass itself.
    meadowPath(cr);
    paint::glow(cr, 5, pal::furDark.alpha(0.45));
    paint::fillShaded(cr, kGrassRamp, {kGlobeX - kGlobeR, kGlobeY - kGlobeR, 2 * kGlobeR, 2 * kGlobeR});
    paint::noiseFill(cr, {pal::mossDark.alpha(0.35), hex(0xd8f59a).alpha(0.3), 0.045, 4, 1.5, 34});
    cairo_save(cr);
    cairo_clip(cr);
    // Blades of grass, lighter towards the light.
    Rng rng(0xca7f1e1d);
    for (int i = 0; i < 700; ++i) {
        const double x = rng.uniform(0, 512);
        const double y = rng.uniform(kMeadowTop, kBrowEdgeY + kBrowBow + 4);
        const double h = rng.uniform(3.0, 6.5), tilt = rng.uniform(-2.0, 2.0);
        cairo_move_to(cr, x - 1.1, y);
        cairo_curve_to(cr, x - 0.6, y - h * 0.5, x + tilt * 0.5, y - h * 0.8, x + tilt, y - h);
        cairo_curve_to(cr, x + 0.4, y - h * 0.5, x + 0.8, y - h * 0.3, x + 1.1, y);
        cairo_close_path(cr);
        const double light = std::clamp(0.75 - (x + y) / 900.0 + rng.uniform(-0.2, 0.2), 0.0, 1.0);
        paint::fill(cr, kGrassRamp.dark.mix(kGrassRamp.light, light).alpha(0.7));
        cairo_new_path(cr);
    }
    cairo_restore(cr);
    cairo_new_path(cr);
    drawBrowFringe(cr);
}

// One post of the fence, standing on the ground at (x, y).
void fencePost(cairo_t* cr, double x, double y)
{
    const double h = cat::fencePostHeight;
    paint::roundedRectPath(cr, x - 2.2, y - h, 4.4, h + 1.5, 1.2);
    paint::fillVertical(cr, pal::wood.lighter(0.25), pal::woodDark);
    paint::outline(cr, pal::outline, 1.2);
}

// A rail between two posts, at half their height.
void fenceRail(cairo_t* cr, double x0, double y0, double x1, double y1)
{
    const double lift = cat::fencePostHeight * 0.55;
    cairo_move_to(cr, x0, y0 - lift);
    cairo_line_to(cr, x1, y1 - lift);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    paint::outlinePreserve(cr, pal::outline, 3.6);
    paint::outline(cr, pal::wood.lighter(0.4), 1.8);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

// The fence stands on the layout's box: the back and front rails along its top and bottom edges,
// the sides along its left and right ones.
void drawFence(cairo_t* cr)
{
    // Its shadow on the grass first, falling down and right from the light.
    cairo_rectangle(cr, kFenceLeft + 2, kFenceTop + 2, cat::fence.width, cat::fence.height);
    paint::outline(cr, pal::shadow.alpha(0.22), 3);
    fenceRail(cr, kFenceLeft, kFenceTop, kFenceRight, kFenceTop);
    fenceRail(cr, kFenceLeft, kFenceTop, kFenceLeft, kFenceFront);
    fenceRail(cr, kFenceRight, kFenceTop, kFenceRight, kFenceFront);
    fenceRail(cr, kFenceLeft, kFenceFront, kFenceRight, kFenceFront);
    constexpr int across = 12, down = 5;
    for (int i = 0; i <= across; ++i) {
        const double x = kFenceLeft + cat::fence.width * i / double(across);
        fencePost(cr, x, kFenceTop);
        fencePost(cr, x, kFenceFront);
    }
    for (int i = 1; i < down; ++i) {
        const double y = kFenceTop + cat::fence.height * i / double(down);
        fencePost(cr, kFenceLeft, y);
        fencePost(cr, kFenceRight, y);
    }
}

// Paw prints leading into the burrow from three sides: the rabbits' way home.
void drawTrails(cairo_t* cr)
{
    struct Trail {
        double fromX, fromY;
    };
    for (const Trail& t : {Trail{120, 96}, Trail{360, 110}, Trail{236, 190}}) {
        const double toX = kHoleX + (t.fromX - kHoleX) * 0.22, toY = kHoleY + (t.fromY - kHoleY) * 0.45;
        const double angle = std::atan2(toY - t.fromY, toX - t.fromX);
        for (int step = 0; step < 5; ++step) {
            const double f = step / 4.0;
            const double side = step % 2 ? 3.0 : -3.0;
            const double x = t.fromX + (toX - t.fromX) * f - std::sin(angle) * side;
            const double y = t.fromY + (toY - t.fromY) * f + std::cos(angle) * side;
            paint::ellipsePath(cr, x, y, 2.6, 2.0);
            paint::ellipsePath(cr, x + std::cos(angle) * 3.6, y + std::sin(angle) * 3.6, 1.3, 1.1);
            paint::fill(cr, pal::mossDark.alpha(0.6));
            cairo_new_path(cr);
        }
    }
}

void drawBurrow(cairo_t* cr)
{
    // A low rim of loose, pale earth round the opening, with clover at its edge like the rest of
    // the rabbits' ground: no outline and no shadow, so only the opening itself reads as the hole.
    const double rimX = kOpenW / 2 + 13, rimY = kOpenH / 2 + 8;
    const double rimCy = kOpenTop + kOpenH / 2 + 1.5;
    cairo_new_path(cr);
    // Dug-up earth in the grass, warm and lit from above, its soft edge shaded into the meadow.
    paint::ellipsePath(cr, kHoleX, rimCy, rimX, rimY);
    paint::glow(cr, 3, pal::wood.alpha(0.35));
    paint::fillVertical(cr, pal::sandLight, pal::sand.mix(pal::wood, 0.25));
    paint::noiseFill(cr, {pal::rock.alpha(0.18), pal::highlight.alpha(0.3), 0.2, 2, 2.2, 61});
    cairo_new_path(cr);
    for (int tuft = 0; tuft < 14; ++tuft) {
        const double a = kPi * (0.08 + tuft / 7.0);
        const double cx = kHoleX + std::cos(a) * (rimX + 1), cy = rimCy + std::sin(a) * (rimY + 1);
        for (int leafIndex = 0; leafIndex < 3; ++leafIndex) {
            const double leaf = -kPi / 2 + (leafIndex - 1) * 0.9;
            paint::ellipsePath(cr, cx + std::cos(leaf) * 2.2, cy + std::sin(leaf) * 2.2, 2, 2);
        }
        paint::fill(cr, (tuft % 2 ? pal::mossLight : pal::moss.mix(pal::mossLight, 0.4)).alpha(0.9));
        cairo_new_path(cr);
    }

    // The pit: deepest at its far side, with a pale lip of earth in front of it.
    paint::roundedRectPath(cr, kOpenLeft, kOpenTop, kOpenW, kOpenH, kPitCorner);
    paint::fillVertical(cr, pal::shadow, pal::woodDark.darker(0.55));
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    paint::roundedRectPath(cr, kOpenLeft + 5, kOpenTop + 3, kOpenW - 10, kOpenH - 5, kPitCorner);
    paint::fill(cr, pal::shadow.darker(0.4));
    cairo_new_path(cr);
    cairo_restore(cr);
    paint::roundedRectPath(cr, kOpenLeft, kOpenTop, kOpenW, kOpenH, kPitCorner);
    paint::outline(cr, pal::outline, kOpenLine);
    cairo_move_to(cr, kOpenLeft + 3, kOpenTop + kOpenH + 2.2);
    cairo_curve_to(cr, kOpenLeft + kOpenW * 0.3, kOpenTop + kOpenH + 4.5, kOpenLeft + kOpenW * 0.7,
                   kOpenTop + kOpenH + 4.5, kOpenLeft + kOpenW - 3, kOpenTop + kOpenH + 2.2);
    paint::outline(cr, pal::highlight.alpha(0.8), 2);

    // A few crumbs of earth thrown out of the burrow, pale like the rim.
    const double crumbs[][3] = {{kHoleX - 44, kHoleY + 8, 2.6}, {kHoleX + 42, kHoleY - 3, 2.2},
                                {kHoleX + 38, kHoleY + 11, 1.8}, {kHoleX - 40, kHoleY - 7, 2}};
    for (const auto& c : crumbs) {
        paint::ellipsePath(cr, c[0], c[1], c[2] * 1.3, c[2]);
        paint::fillVertical(cr, pal::highlight, pal::rock.mix(pal::rockLight, 0.5));
        cairo_new_path(cr);
    }
}

void drawMuzzle(cairo_t* cr)
{
    // Cream chin and muzzle, the way ginger cats wear them.
    cairo_new_path(cr);
    cairo_move_to(cr, kMidX, 322);
    cairo_curve_to(cr, 300, 322, 350, 360, 366, 402);
    cairo_curve_to(cr, 380, 450, 330, 512, kMidX, 512);
    cairo_curve_to(cr, 182, 512, 132, 450, 146, 402);
    cairo_curve_to(cr, 162, 360, 212, 322, kMidX, 322);
    cairo_close_path(cr);
    paint::fillShaded(cr, kChinRamp);
    cairo_new_path(cr);

    // Whisker pads.
    for (int side = 0; side < 2; ++side) {
        const double cx = side ? kMidX + 34 : kMidX - 34;
        paint::ellipsePath(cr, cx, 398, 40, 28);
        paint::fillShaded(cr, kChinRamp, {cx - 46, 366, 92, 64});
        cairo_new_path(cr);
        for (int i = 0; i < 3; ++i) {
            const double dotX = side ? cx + 6 + i * 9 : cx - 6 - i * 9;
            paint::ellipsePath(cr, dotX, 392 + (i % 2) * 9, 1.8, 1.8);
            paint::fill(cr, pal::furDark.alpha(0.6));
            cairo_new_path(cr);
        }
    }
}

void drawWhiskers(cairo_t* cr)
{
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const double whiskers[][4] = {{-72, 388, -196, 366}, {-74, 402, -204, 404}, {-70, 416, -190, 440}};
    for (int side = 0; side < 2; ++side) {
        for (const auto& w : whiskers) {
            const double s = side ? -1 : 1;
            const double x0 = kMidX + w[0] * s, x1 = kMidX + w[2] * s;
            cairo_new_path(cr);
            cairo_move_to(cr, x0, w[1]);
            cairo_curve_to(cr, (2 * x0 + x1) / 3, w[1] - 6, (x0 + 2 * x1) / 3, w[3] - 6, x1, w[3]);
            paint::outlinePreserve(cr, pal::outline.alpha(0.35), 3.5);
            paint::outline(cr, pal::cream, 1.6);
        }
    }
    cairo_restore(cr);
}

void drawNose(cairo_t* cr)
{
    cairo_new_path(cr);
    // Philtrum down to the lip.
    cairo_move_to(cr, kMidX, kNoseY + 8);
    cairo_line_to(cr, kMidX, kLipY);
    paint::outline(cr);

    cairo_move_to(cr, kMidX - 19, kNoseY - 10);
    cairo_curve_to(cr, kMidX - 8, kNoseY - 15, kMidX + 8, kNoseY - 15, kMidX + 19, kNoseY - 10);
    cairo_curve_to(cr, kMidX + 24, kNoseY - 6, kMidX + 8, kNoseY + 8, kMidX, kNoseY + 10);
    cairo_curve_to(cr, kMidX - 8, kNoseY + 8, kMidX - 24, kNoseY - 6, kMidX - 19, kNoseY - 10);
    cairo_close_path(cr);
    paint::dropShadow(cr, 2, 3, 2, pal::shadow.alpha(0.3));
    paint::fillShaded(cr, kNoseRamp);
    paint::outlinePreserve(cr);
    cairo_new_path(cr);
    paint::specular(cr, kMidX - 7, kNoseY - 8, 6, 3, 0.75);
}

// The whole face with its mouth shut; the sheet's face, mouths and the cut-out come from it.
Canvas paintFace()
{
    Canvas face(512, 512);
    cairo_t* cr = face.cr();

    // The ears behind the globe, then the globe, shaded as one body.
    headPath(cr);
    paint::fillShaded(cr, kFurRamp, {kGlobeX - kGlobeR, kGlobeY - kGlobeR, 2 * kGlobeR, 2 * kGlobeR});
    paint::noiseFill(cr, {pal::furDark.alpha(0.2), pal::furLight.alpha(0.22), 0.05, 4, 1.4, 66});
    cairo_new_path(cr);

    cairo_save(cr);
    headPath(cr);
    cairo_clip(cr);
    for (int side = 0; side < 2; ++side) {
        innerEarPath(cr, side == 1);
        paint::fillShaded(cr, kEarRamp);
        paint::coreShadow(cr, 0.3);
        cairo_new_path(cr);
    }
    drawStripes(cr);
    drawMuzzle(cr);
    drawMeadow(cr);
    drawTrails(cr);
    drawBurrow(cr);
    drawFence(cr);
    // The globe's light and shade fall on everything on it, the meadow included.
    headPath(cr);
    paint::coreShadow(cr, 0.4);
    paint::rimLight(cr, pal::furLight.alpha(0.7), 9);
    paint::edgeHighlight(cr, pal::highlight.alpha(0.35), 12);
    cairo_new_path(cr);
    cairo_restore(cr);
    outlineSilhouette(cr);
    paint::specular(cr, kGlobeX - kGlobeR * 0.45, kGlobeY - kGlobeR * 0.35, 60, 26, 0.16);

    drawWhiskers(cr);
    drawNose(cr);
    upperLipPath(cr);
    paint::outline(cr);
    // A short chin line under the shut mouth.
    cairo_move_to(cr, kMidX - 14, kLipY + 34);
    cairo_curve_to(cr, kMidX - 6, kLipY + 39, kMidX + 6, kLipY + 39, kMidX + 14, kLipY + 34);
    paint::outline(cr, pal::outline.alpha(0.45), paint::kOutline * 0.8);
    return face;
}

// Copies `face` into `canvas` (both in planet pixels) inside the mouth cut-out and a thin band
// around it, so a mouth drawn under the face meets the face's edge without a seam.
void paintFaceInsideMouth(const Canvas& face, const Canvas& canvas)
{
    cairo_t* cr = canvas.cr();
    cairo_save(cr);
    cairo_set_source_surface(cr, face.surface(), 0, 0);
    mouthOpeningPath(cr);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_restore(cr);
}

Canvas paintFaceFrame(const Canvas& face)
{
    Canvas frame = planetCanvas(kFace);
    cairo_t* cr = frame.cr();
    cairo_set_source_surface(cr, face.surface(), 0, 0);
    cairo_paint(cr);
    // The mouth shows through this hole.
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    mouthOpeningPath(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    return frame;
}

// The top of the ears and globe, above the face's frame: drawn first, meeting it without a seam.
Canvas paintCrownFrame(const Canvas& face)
{
    Canvas frame = planetCanvas({cat::crown.at.x, cat::crown.at.y, 512, cat::face.at.y - cat::crown.at.y});
    cairo_t* cr = frame.cr();
    cairo_set_source_surface(cr, face.surface(), 0, 0);
    cairo_paint(cr);
    return frame;
}

Canvas paintMouthClosed(const Canvas& face)
{
    Canvas frame = planetCanvas(kMouth);
    paintFaceInsideMouth(face, frame);
    return frame;
}

Canvas paintMouthOpen(const Canvas& face)
{
    Canvas frame = planetCanvas(kMouth);
    paintFaceInsideMouth(face, frame);
    cairo_t* cr = frame.cr();
    mouthOpeningPath(cr);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    // Inside of the mouth, darkest at the back of the throat.
    paint::setRadialSource(cr, kMidX, kLipY + 30, 6, kMidX, kLipY + 50, 80, {{0, pal::shadow}, {1, hex(0x6b2a4e)}});
    cairo_fill_preserve(cr);
    cairo_new_path(cr);

    // Tongue.
    cairo_move_to(cr, kMidX - 48, kJawY + 4);
    cairo_curve_to(cr, kMidX - 44, kJawY - 40, kMidX + 44, kJawY - 40, kMidX + 48, kJawY + 4);
    cairo_close_path(cr);
    paint::fillShaded(cr, kNoseRamp);
    paint::outlinePreserve(cr, pal::outline, paint::kOutline * 0.8);
    cairo_new_path(cr);
    cairo_move_to(cr, kMidX, kJawY - 24);
    cairo_line_to(cr, kMidX, kJawY - 10);
    paint::outline(cr, pal::skinDark, 2);

    // Two little fangs under the lip.
    for (int side = 0; side < 2; ++side) {
        const double s = side ? 1 : -1;
        const double x = kMidX + s * 36;
        cairo_move_to(cr, x - 7, kLipY + 12);
        cairo_line_to(cr, x + 7, kLipY + 14);
        cairo_line_to(cr, x + s * 1.5, kLipY + 31);
        cairo_close_path(cr);
        paint::fillShaded(cr, palette::creamRamp);
        paint::outline(cr, pal::outline, paint::kOutline * 0.7);
    }
    cairo_restore(cr);

    // Twice the outline width: the outer half lies under the face.
    mouthOpeningPath(cr);
    paint::outline(cr, pal::outline, paint::kOutline * 2);
    return frame;
}

// The cat's eyes, open (round, bright irises with slit pupils) or shut (sleepy lids).
void almondPath(cairo_t* cr, double cx, double cy, double rx, double ry, double tilt)
{
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx - rx, cy + tilt);
    cairo_curve_to(cr, cx - rx * 0.6, cy - ry * 1.25, cx + rx * 0.6, cy - ry * 1.25, cx + rx, cy - tilt);
    cairo_curve_to(cr, cx + rx * 0.6, cy + ry * 1.3, cx - rx * 0.6, cy + ry * 1.3, cx - rx, cy + tilt);
    cairo_close_path(cr);
}

Canvas paintEyesOpen()
{
    Canvas frame = planetCanvas(kEyes);
    cairo_t* cr = frame.cr();
    for (int side = 0; side < 2; ++side) {
        const double s = side ? 1 : -1;
        const double cx = kMidX + s * kEyeDx;
        const double tilt = 7 * s; // outer corners up
        almondPath(cr, cx, kEyeY, 46, 34, tilt);
        paint::dropShadow(cr, 2, 3, 3, pal::shadow.alpha(0.35));
        paint::fillShaded(cr, kCatIrisRamp);
        cairo_save(cr);
        cairo_clip_preserve(cr);
        cairo_new_path(cr);
        // Darker ring around the iris and a shadow cast by the upper lid.
        paint::ellipsePath(cr, cx, kEyeY + 1, 36, 36);
        paint::setRadialSource(cr, cx, kEyeY + 1, 20, cx, kEyeY + 1, 40,
                               {{0, Colour{0, 0, 0, 0}}, {1, pal::mossDark.alpha(0.7)}});
        cairo_fill(cr);
        cairo_rectangle(cr, cx - 50, kEyeY - 50, 100, 24);
        paint::fillVertical(cr, pal::shadow.alpha(0.45), pal::shadow.alpha(0));
        cairo_new_path(cr);
        // Slit pupil.
        cairo_move_to(cr, cx, kEyeY - 30);
        cairo_curve_to(cr, cx + 11, kEyeY - 12, cx + 11, kEyeY + 12, cx, kEyeY + 30);
        cairo_curve_to(cr, cx - 11, kEyeY + 12, cx - 11, kEyeY - 12, cx, kEyeY - 30);
        cairo_close_path(cr);
        paint::fill(cr, pal::pupil);
        cairo_new_path(cr);
        cairo_restore(cr);
        almondPath(cr, cx, kEyeY, 46, 34, tilt);
        paint::rimLight(cr, pal::highlight.alpha(0.35), 3);
        paint::outline(cr, pal::outline, paint::kOutline * 1.3);
        paint::specular(cr, cx - 16, kEyeY - 14, 10, 7, 0.95);
        paint::specular(cr, cx + 14, kEyeY + 14, 4, 3, 0.6);
    }
    return frame;
}

Canvas paintEyesClosed()
{
    Canvas frame = planetCanvas(kEyes);
    cairo_t* cr = frame.cr();
    for (int side = 0; side < 2; ++side) {
        const double s = side ? 1 : -1;
        const double cx = kMidX + s * kEyeDx;
        // Outer corners sit a little higher, as in the open eyes.
        const double outerY = kEyeY - 5, innerY = kEyeY + 3;
        const double leftY = side ? innerY : outerY, rightY = side ? outerY : innerY;
        // The lid: a soft fold of fur over the shut eye, above the lash line.
        cairo_move_to(cr, cx - 44, leftY);
        cairo_curve_to(cr, cx - 28, kEyeY - 30, cx + 28, kEyeY - 30, cx + 44, rightY);
        cairo_curve_to(cr, cx + 24, kEyeY + 20, cx - 24, kEyeY + 20, cx - 44, leftY);
        cairo_close_path(cr);
        paint::fillVertical(cr, pal::furDark.alpha(0.04), pal::furDark.alpha(0.3));
        paint::edgeHighlight(cr, pal::highlight.alpha(0.3), 3);
        cairo_new_path(cr);
        cairo_move_to(cr, cx - 40, leftY - 4);
        cairo_curve_to(cr, cx - 26, kEyeY - 27, cx + 26, kEyeY - 27, cx + 40, rightY - 4);
        paint::outline(cr, pal::furDark.alpha(0.35), paint::kOutline * 0.7);
        // Lash line, curving down like a sleeping smile.
        cairo_move_to(cr, cx - 44, leftY);
        cairo_curve_to(cr, cx - 24, kEyeY + 20, cx + 24, kEyeY + 20, cx + 44, rightY);
        paint::outline(cr, pal::outline, paint::kOutline * 1.3);
        // Three lashes growing out of the lash line near the outer corner, swept outwards.
        const double px[4] = {cx - 44, cx - 24, cx + 24, cx + 44};
        const double py[4] = {leftY, kEyeY + 20, kEyeY + 20, rightY};
        for (int i = 0; i < 3; ++i) {
            const double t = side ? 0.97 - i * 0.09 : 0.03 + i * 0.09;
            const double u = 1 - t;
            const double x = u * u * u * px[0] + 3 * u * u * t * px[1] + 3 * u * t * t * px[2] + t * t * t * px[3];
            const double y = u * u * u * py[0] + 3 * u * u * t * py[1] + 3 * u * t * t * py[2] + t * t * t * py[3];
            const double length = 9 - i * 1.5;
            const double angle = 0.5 + i * 0.35; // from sideways to downwards
            const double ex = x + s * length * std::cos(angle), ey = y + length * std::sin(angle);
            cairo_move_to(cr, x, y);
            cairo_curve_to(cr, x + s * length * 0.5, y + 1, ex - s * 1, ey - 3, ex, ey);
            paint::outline(cr, pal::outline, paint::kOutline * 0.8);
        }
    }
    return frame;
}

// A rabbit seen from the front: sitting (idle) or stretched mid-hop.
enum class RabbitPose { Sitting, Hopping, Wary };

void paintRabbitInto(cairo_t* cr, RabbitPose pose)
{
    const bool hopping = pose == RabbitPose::Hopping;
    const bool wary = pose == RabbitPose::Wary;
    // Drawn on a grid 30 wide, scaled evenly up to the frame.
    constexpr double w = 30, scale = kRabbitW / w, h = kRabbitH / scale;
    cairo_scale(cr, scale, scale);
    const double cx = w / 2;
    const double lift = hopping ? 3 : 0;

    // Shadow on the ground, smaller while airborne.
    paint::ellipsePath(cr, cx + 1, h - 3.2, hopping ? 7 : 10, hopping ? 1.8 : 2.4);
    paint::fill(cr, pal::shadow.alpha(hopping ? 0.25 : 0.38));
    cairo_new_path(cr);

    const double bodyY = h - 10.5 - lift;
    const double headY = bodyY - 9 - (hopping ? 0.5 : 0);
    // Mid-hop the ears lie back, so from the front they look shorter and further apart.
    // A wary rabbit pricks its ears straight up.
    const double earSpread = hopping ? 0.3 : wary ? 0.04 : 0.16;
    const double earLength = hopping ? 5.5 : wary ? 7.6 : 6.5;

    // Ears behind the head.
    for (int side = 0; side < 2; ++side) {
        const double s = side ? 1 : -1;
        cairo_save(cr);
        cairo_translate(cr, cx + s * 3.2, headY - 2);
        cairo_rotate(cr, s * earSpread);
        paint::ellipsePath(cr, 0, -earLength + 1, 2.9, earLength);
        paint::fillShaded(cr, kRabbitRamp);
        paint::outline(cr, pal::outline, 1.6);
        paint::ellipsePath(cr, 0, -earLength + 2, 1.2, earLength - 2.5);
        paint::fill(cr, pal::blush.alpha(0.85));
        cairo_new_path(cr);
        cairo_restore(cr);
    }
    // Hind feet: tucked while sitting, stretched down mid-hop.
    for (int side = 0; side < 2; ++side) {
        const double s = side ? 1 : -1;
        if (hopping)
            paint::ellipsePath(cr, cx + s * 4.5, h - 6.5, 2.6, 3.6);
        else
            paint::ellipsePath(cr, cx + s * 7, h - 4.2, 4, 2.2);
        paint::fillShaded(cr, kRabbitRamp);
        paint::outline(cr, pal::outline, 1.6);
    }
    // Body and head.
    paint::ellipsePath(cr, cx, bodyY, hopping ? 8.5 : 10, hopping ? 8.8 : 7.8);
    paint::fillShaded(cr, kRabbitRamp);
    paint::outline(cr, pal::outline, 1.6);
    paint::ellipsePath(cr, cx, headY, 7, 6.2);
    paint::fillShaded(cr, kRabbitRamp);
    paint::outline(cr, pal::outline, 1.6);
    // Fluffy tail peeking out at the side, a belly patch and little front paws.
    paint::ellipsePath(cr, cx, bodyY + 2, hopping ? 4.5 : 5.5, 4);
    paint::fill(cr, hex(0xffffff).alpha(0.7));
    cairo_new_path(cr);
    for (int side = 0; side < 2; ++side) {
        const double s = side ? 1 : -1;
        paint::ellipsePath(cr, cx + s * 3, bodyY + (hopping ? 3 : 5.5), 1.9, 1.6);
        paint::fill(cr, pal::creamDark);
        cairo_new_path(cr);
        // Eyes and cheeks; wide open with a glint when wary.
        paint::ellipsePath(cr, cx + s * 2.9, headY - 0.6, wary ? 1.5 : 1.1, wary ? 1.9 : 1.4);
        paint::fill(cr, pal::pupil);
        cairo_new_path(cr);
        if (wary) {
            paint::ellipsePath(cr, cx + s * 2.9 - 0.4, headY - 1.2, 0.5, 0.5);
            paint::fill(cr, hex(0xffffff));
            cairo_new_path(cr);
        }
        paint::ellipsePath(cr, cx + s * 4.6, headY + 2.2, 1.4, 0.9);
        paint::fill(cr, pal::blush.alpha(0.5));
        cairo_new_path(cr);
    }
    paint::ellipsePath(cr, cx, headY + 1.6, 1.1, 0.8);
    paint::fill(cr, pal::blush);
    cairo_new_path(cr);
}

// Every pose shares one scale, so the rabbit keeps its size as it runs; the tallest ears set it.
Canvas paintRabbit(RabbitPose pose)
{
    const auto drawn = [](RabbitPose p) {
        return [p](cairo_t* cr, double scale) {
            scaledAbout(cr, kRabbitW / 2.0, kRabbitH / 2.0, scale, [&] { paintRabbitInto(cr, p); });
        };
    };
    double scale = 1.0;
    for (const RabbitPose p : {RabbitPose::Sitting, RabbitPose::Hopping, RabbitPose::Wary})
        scale = std::min(scale, fittedScale(kRabbitW, kRabbitH, drawn(p)));
    return drawFitted(kRabbitW, kRabbitH, [&](cairo_t* cr, double) { drawn(pose)(cr, scale); });
}

// A home mark: a rabbit's head and ears, hollow while that rabbit is still out, filled white on
// a green disc once it is home; the two differ in shape as well as colour.
Canvas paintHomeMark(bool home)
{
    Canvas canvas(kHomeMark, kHomeMark);
    cairo_t* cr = canvas.cr();
    const double mid = kHomeMark / 2.0, k = kHomeMark / 18.0;
    const double cx = mid, cy = mid + 2.2 * k;
    if (home) {
        paint::ellipsePath(cr, mid, mid, mid - 2, mid - 2);
        paint::fillShaded(cr, palette::leafRamp);
        paint::rimLight(cr, pal::mossLight.alpha(0.9), 1.5);
        paint::outline(cr, pal::outline, 1.3);
    } else {
        paint::ellipsePath(cr, mid, mid, mid - 2, mid - 2);
        paint::fill(cr, pal::furDark.alpha(0.25));
        cairo_new_path(cr);
    }
    const auto head = [&] {
        for (const double s : {-1.0, 1.0}) {
            cairo_new_sub_path(cr);
            cairo_save(cr);
            cairo_translate(cr, cx + s * 2.2 * k, cy - 3.6 * k);
            cairo_rotate(cr, s * 0.2);
            cairo_scale(cr, 1.5 * k, 3.4 * k);
            cairo_arc(cr, 0, -0.75, 1, 0, 2 * kPi);
            cairo_restore(cr);
        }
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, 4.2 * k, 0, 2 * kPi);
    };
    head();
    if (home) {
        paint::fill(cr, hex(0xffffff));
        head();
        paint::outline(cr, pal::outline, 1.1);
        paint::ellipsePath(cr, cx, cy + 1.5 * k, 0.9 * k, 0.7 * k);
        paint::fill(cr, pal::blush);
        cairo_new_path(cr);
    } else {
        const double dash[] = {2.0, 1.6};
        cairo_set_dash(cr, dash, 2, 0);
        paint::outline(cr, pal::outline.alpha(0.8), 1.4);
        cairo_set_dash(cr, nullptr, 0, 0);
    }
    return canvas;
}

Canvas paintOrb()
{
    Canvas frame = planetCanvas(kOrb);
    cairo_t* cr = frame.cr();
    const double cx = kOrb.x + kOrb.w / 2.0, cy = kOrb.y + kOrb.h / 2.0;
    const double r = 26;
    paint::ellipsePath(cr, cx, cy, r, r);
    paint::glow(cr, 9, kOrbGlow.alpha(0.9));
    paint::fillShaded(cr, palette::catOrbRamp);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    // A swirl of light inside.
    cairo_new_path(cr);
    cairo_set_line_width(cr, 3);
    for (int i = 0; i < 3; ++i) {
        const double a = i * 2 * kPi / 3;
        cairo_arc(cr, cx + 6 * std::cos(a), cy + 6 * std::sin(a), r * 0.55, a + 0.3, a + 2.0);
        paint::setColour(cr, pal::highlight.alpha(0.45));
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    paint::rimLight(cr, pal::highlight.alpha(0.6), 3);
    paint::outline(cr);
    paint::specular(cr, cx - 9, cy - 10, 9, 5, 0.95);
    paint::sparkle(cr, cx + 14, cy - 16, 6, pal::starWhite);
    return frame;
}

} // namespace

ASSETGEN_JOB(cat_planet)
{
    const Canvas face = paintFace();
    SheetBuilder sheet(cat::sheet);
    sheet.add(cat::face.frame, paintFaceFrame(face));
    sheet.add(cat::crown.frame, paintCrownFrame(face));
    sheet.add(cat::mouthClosedFrame, paintMouthClosed(face));
    sheet.add(cat::mouthOpenFrame, paintMouthOpen(face));
    sheet.add(cat::eyesClosedFrame, paintEyesClosed());
    sheet.add(cat::eyesOpenFrame, paintEyesOpen());
    sheet.add(cat::rabbitHopFrame, paintRabbit(RabbitPose::Hopping));
    sheet.add(cat::rabbitSitFrame, paintRabbit(RabbitPose::Sitting));
    sheet.add(cat::rabbitWaryFrame, paintRabbit(RabbitPose::Wary));
    sheet.add(cat::orb.frame, paintOrb());
    sheet.add(cat::homeEmptyFrame, paintHomeMark(false));
    sheet.add(cat::homeFullFrame, paintHomeMark(true));
    sheet.write(out);
}
