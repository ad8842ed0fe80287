// The tree planet: a small meadow world under a giant fruit tree whose crown is wider than
// the planet, the green and red fruit, a sapling that grows in six steps, and the orb it bears.
#include "kit/canvas.h"
#include "levels/tree_links.h"
#include "kit/fit.h"
#include "kit/paint.h"
#include "kit/palette.h"
#include "kit/rng.h"
#include "kit/sheet.h"
#include "registry.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace assetgen {
namespace {

namespace pal = palette;

// Where the scene puts things (planet-local pixels); the art is drawn in these coordinates.
// The body's frame is the whole planet square: the crown reaches almost to its sides.
constexpr double kBodyX = 0, kBodyY = 0;
constexpr int kBodyW = 512, kBodyH = 512;
constexpr double kSphereCx = 256, kSphereCy = 352, kSphereR = 148;
constexpr double kTrunkX = 256, kTrunkBaseY = 396;
// The sapling grows from a patch of soil; its frames and the orb share this corner.
constexpr double kSaplingX = 311, kSaplingY = 275;
constexpr int kSaplingW = 60, kSaplingH = 100;
constexpr double kSoilX = kSaplingX + kSaplingW / 2.0, kSoilY = kSaplingY + 96;
constexpr int kFruitW = 44, kFruitH = 50;
constexpr int kOrbSize = 60;

// Vines: a bright sap-gold cord, so they read against the greens of the crown.
const Ramp kVine{hex(0xfff0a0), hex(0xf2c94c), hex(0x9a6a1c)};

const Ramp kCrownBack{pal::leaf.mix(pal::leafDark, 0.35), pal::leafDark, pal::leafDark.darker(0.45)};
const Ramp kCrownMid{pal::leaf.lighter(0.1), pal::leaf.mix(pal::leafDark, 0.45), pal::leafDark.darker(0.2)};
const Ramp kCrownFront{pal::leafLight.mix(pal::leaf, 0.4), pal::leaf, pal::leafDark};
const Ramp kGreenFruit{hex(0xe6f7a0), pal::fruitGreen, pal::mossDark};
const Ramp kRedFruit{hex(0xff9a80), pal::fruitRed, pal::mushroomRedDark};

void blob(cairo_t* cr, const std::vector<double>& xy)
{
    paint::blobPath(cr, xy.data(), static_cast<int>(xy.size() / 2));
}

// A leaf: pointed oval from (x, y) towards `angle`, `length` long.
void leafPath(cairo_t* cr, double x, double y, double angle, double length, double width)
{
    const double dx = std::cos(angle), dy = std::sin(angle);
    const double nx = -dy, ny = dx;
    const double tipX = x + dx * length, tipY = y + dy * length;
    const double midX = x + dx * length * 0.45, midY = y + dy * length * 0.45;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, midX + nx * width, midY + ny * width, tipX - dx * length * 0.15 + nx * width * 0.4,
                   tipY - dy * length * 0.15 + ny * width * 0.4, tipX, tipY);
    cairo_curve_to(cr, tipX - dx * length * 0.15 - nx * width * 0.4, tipY - dy * length * 0.15 - ny * width * 0.4,
                   midX - nx * width, midY - ny * width, x, y);
    cairo_close_path(cr);
}

void leaf(cairo_t* cr, double x, double y, double angle, double length, double width, const Ramp& ramp)
{
    leafPath(cr, x, y, angle, length, width);
    paint::fillLinear(cr, ramp);
    paint::outline(cr, pal::outline, std::min(paint::kOutline, 1.2 + length * 0.06));
    // Midrib.
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + std::cos(angle) * length * 0.8, y + std::sin(angle) * length * 0.8);
    paint::setColour(cr, ramp.dark.alpha(0.7));
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
}

// --- crown ---------------------------------------------------------------------------------------

struct Puff {
    double x, y, r;
};

// One layer of the crown: the union of its puffs, shaded as one mass and outlined only on its
// silhouette, then a lit cap on every puff so the clumps read.
void crownLayer(cairo_t* cr, const std::vector<Puff>& puffs, const Ramp& ramp, int seed, bool shadow)
{
    // Each puff is a leafy clump: a body ringed by small lobes, so its edge reads as foliage.
    const auto unionPath = [&](double grow) {
        cairo_new_path(cr);
        for (const Puff& p : puffs) {
            paint::ellipsePath(cr, p.x, p.y, p.r * 0.78 + grow, p.r * 0.78 + grow);
            const int lobes = std::max(7, static_cast<int>(p.r / 5.5));
            const double turn = std::fmod(p.x * 0.37 + p.y * 0.11, 1.0) * kPi;
            for (int i = 0; i < lobes; ++i) {
                const double a = turn + 2 * kPi * i / lobes;
                paint::ellipsePath(cr, p.x + std::cos(a) * p.r * 0.7, p.y + std::sin(a) * p.r * 0.7,
                                   p.r * 0.3 + grow, p.r * 0.3 + grow);
            }
        }
    };
    if (shadow) {
        unionPath(0);
        paint::dropShadow(cr, 4, 7, 7, pal::shadow.alpha(0.45));
    }
    unionPath(0);
    paint::outline(cr, pal::outline, paint::kOutline * 2);
    unionPath(0);
    paint::fillShaded(cr, ramp);
    paint::noiseFill(cr, {ramp.dark.alpha(0.4), ramp.light.alpha(0.25), 0.09, 4, 2.2, seed});
    cairo_save(cr);
    cairo_clip(cr);
    for (const Puff& p : puffs) {
        // Lit cap towards the light, and a soft shadow under each clump.
        paint::ellipsePath(cr, p.x - p.r * 0.18, p.y - p.r * 0.22, p.r * 0.72, p.r * 0.62);
        paint::fill(cr, ramp.light.alpha(0.28));
        cairo_new_path(cr);
        paint::ellipsePath(cr, p.x + p.r * 0.1, p.y + p.r * 0.78, p.r * 0.9, p.r * 0.3);
        paint::fill(cr, ramp.dark.alpha(0.25));
        cairo_new_path(cr);
    }
    cairo_restore(cr);
    cairo_new_path(cr);
}

// Small leaf sprigs scattered over the front of the crown.
void crownLeaves(cairo_t* cr, const std::vector<Puff>& puffs, Rng& rng)
{
    for (const Puff& p : puffs) {
        const int count = static_cast<int>(p.r / 12);
        for (int i = 0; i < count; ++i) {
            const double a = rng.uniform(-kPi, 0.2);
            const double d = rng.uniform(0.35, 0.8) * p.r;
            const double x = p.x + std::cos(a) * d;
            const double y = p.y + std::sin(a) * d;
            leaf(cr, x, y, rng.uniform(-2.6, -0.6), rng.uniform(7, 11), rng.uniform(2.5, 3.5),
                 {pal::leafLight, pal::leafLight.mix(pal::leaf, 0.5), pal::leaf});
        }
    }
}

// --- planet body -----------------------------------------------------------------------------------

void trunk(cairo_t* cr)
{
    // Roots first, spreading over the ground.
    const double rootTips[5][2] = {{-58, 10}, {-34, 16}, {6, 18}, {36, 14}, {60, 6}};
    const auto rootPath = [cr](const double* tip) {
        paint::curvePath(cr, {kTrunkX + tip[0] * 0.15, kTrunkBaseY - 12, kTrunkX + tip[0] * 0.6,
                              kTrunkBaseY + tip[1] * 0.4, kTrunkX + tip[0], kTrunkBaseY + tip[1]});
    };
    // All outlines first, so no root's outline crosses another root.
    for (const auto& tip : rootTips) {
        rootPath(tip);
        paint::outline(cr, pal::outline, 9 + paint::kOutline * 2);
    }
    for (const auto& tip : rootTips) {
        rootPath(tip);
        paint::outline(cr, pal::wood.mix(pal::woodDark, 0.25), 9);
    }
    // The trunk flares at the base and forks into the crown.
    blob(cr, {kTrunkX - 30, kTrunkBaseY + 4, kTrunkX - 19, kTrunkBaseY - 30, kTrunkX - 17, 300, kTrunkX - 26, 250,
              kTrunkX - 60, 200, kTrunkX - 46, 196, kTrunkX - 10, 236, kTrunkX + 4, 200, kTrunkX + 18, 202,
              kTrunkX + 14, 240, kTrunkX + 50, 205, kTrunkX + 60, 212, kTrunkX + 20, 262, kTrunkX + 17, 320,
              kTrunkX + 22, kTrunkBaseY - 20, kTrunkX + 32, kTrunkBaseY + 4, kTrunkX, kTrunkBaseY + 8});
    paint::fillLinear(cr, pal::woodRamp);
    paint::noiseFill(cr, {pal::woodDark.alpha(0.5), hex(0xc98e5e).alpha(0.25), 0.07, 4, 1.6, 3});
    paint::coreShadow(cr, 0.4);
    paint::edgeHighlight(cr, pal::highlight.alpha(0.3), 3);
    paint::outline(cr);
    // Bark grooves.
    const double grooves[3][6] = {{-8, 380, -10, 330, -6, 280}, {6, 385, 9, 340, 5, 290}, {-1, 360, 1, 320, -2, 270}};
    for (const auto& g : grooves) {
        paint::curvePath(cr, {kTrunkX + g[0], g[1], kTrunkX + g[2], g[3], kTrunkX + g[4], g[5]});
        paint::outline(cr, pal::woodDark.alpha(0.7), 1.6);
    }
    // A knot hole.
    paint::ellipsePath(cr, kTrunkX + 3, 338, 5, 7);
    paint::fillShaded(cr, {pal::woodDark, pal::woodDark.darker(0.3), pal::outline});
    paint::outline(cr, pal::outline, 1.8);
}

// Meadow details on the visible lower half of the globe.
void meadow(cairo_t* cr, Rng& rng)
{
    cairo_save(cr);
    paint::ellipsePath(cr, kSphereCx, kSphereCy, kSphereR - 4, kSphereR - 4);
    cairo_clip(cr);
    cairo_new_path(cr);
    for (int i = 0; i < 34; ++i) {
        const double a = rng.uniform(0.15, kPi - 0.15);
        const double d = rng.uniform(0.3, 0.92) * kSphereR;
        const double x = kSphereCx + std::cos(a) * d;
        const double y = kSphereCy + std::sin(a) * d * 0.95;
        if (std::abs(x - kSoilX) < 30 && std::abs(y - kSoilY) < 14)
            continue;
        if (std::abs(x - kTrunkX) < 70 && std::abs(y - kTrunkBaseY) < 26)
            continue;
        if (i % 3 == 0) {
            // A small flower.
            const Colour petals = i % 2 ? pal::cream : pal::blush;
            for (int k = 0; k < 5; ++k) {
                const double pa = k * 2 * kPi / 5;
                paint::ellipsePath(cr, x + std::cos(pa) * 2.6, y + std::sin(pa) * 2.2, 2.1, 1.9);
            }
            paint::fill(cr, petals);
            paint::outline(cr, pal::outline, 1.0);
            paint::ellipsePath(cr, x, y, 1.4, 1.4);
            paint::fill(cr, pal::uiAccent);
            cairo_new_path(cr);
        } else {
            // A tuft of grass.
            for (int k = -1; k <= 1; ++k) {
                cairo_move_to(cr, x + k * 2.5, y);
                cairo_curve_to(cr, x + k * 3, y - 3, x + k * 4.5, y - 5, x + k * 5.5, y - 7 - (k == 0 ? 2 : 0));
            }
            paint::setColour(cr, pal::mossDark);
            cairo_set_line_width(cr, 1.6);
            cairo_stroke(cr);
        }
    }
    cairo_restore(cr);
}

// The patch of dug soil the sapling comes up from, with the seed waiting in it.
void soilPatch(cairo_t* cr)
{
    paint::ellipsePath(cr, kSoilX, kSoilY, 22, 7);
    paint::dropShadow(cr, 1, 2, 2, pal::shadow.alpha(0.35));
    paint::fillVertical(cr, pal::woodDark.darker(0.2), pal::wood.mix(pal::woodDark, 0.4));
    paint::outline(cr, pal::outline, 2.0);
    for (const double dx : {-12.0, -3.0, 8.0, 14.0}) {
        paint::ellipsePath(cr, kSoilX + dx, kSoilY - 1 + std::abs(dx) * 0.12, 3.2, 1.6);
        paint::fill(cr, pal::wood.alpha(0.8));
        cairo_new_path(cr);
    }
}

std::vector<Puff> backPuffs()
{
    return {{78, 250, 44},  {66, 196, 36},  {84, 138, 48},  {92, 96, 34},   {142, 92, 52},
            {178, 72, 30},  {224, 82, 54},  {314, 86, 52},  {392, 104, 52}, {446, 130, 32},
            {440, 160, 44}, {446, 222, 38}, {416, 262, 34}, {150, 246, 44}, {350, 240, 30},
            {250, 240, 40}, {205, 250, 26}, {196, 160, 70}, {300, 160, 70}};
}

std::vector<Puff> midPuffs()
{
    return {{96, 232, 36},  {82, 180, 36},  {114, 128, 40}, {176, 102, 42}, {256, 96, 46},
            {336, 106, 44}, {400, 150, 40}, {412, 206, 34}, {380, 238, 30}, {158, 214, 40},
            {226, 196, 44}, {306, 200, 42}, {248, 140, 50}};
}

std::vector<Puff> frontPuffs()
{
    return {{118, 178, 28}, {178, 140, 32}, {250, 128, 34}, {322, 146, 30}, {372, 186, 26},
            {196, 206, 26}, {290, 226, 24}, {130, 232, 22}};
}

bool lists(int fruit, int other) { return treelinks::linksTo(fruit, other); }

void vinePoint(int a, int b, double t, double& x, double& y) { treelinks::vinePoint(a, b, t, kFruitW, x, y); }

// A vine joins every two fruits that a click links; small leaves along it point from the
// clicked fruit to the ones it flips, so a one-way link shows its leaves one way only.
void linkVines(cairo_t* cr)
{
    for (int a = 0; a < treelinks::fruitCount; ++a)
        for (int b = a + 1; b < treelinks::fruitCount; ++b) {
            const bool forward = lists(a, b), backward = lists(b, a);
            if (!forward && !backward)
                continue;
            std::vector<double> xy;
            for (int i = 0; i <= 24; ++i) {
                double x, y;
                vinePoint(a, b, i / 24.0, x, y);
                xy.push_back(x);
                xy.push_back(y);
            }
            paint::curvePath(cr, xy);
            paint::outlinePreserve(cr, pal::outline, 5.2);
            paint::outlinePreserve(cr, kVine.dark, 3.4);
            paint::outline(cr, kVine.base, 2.0);
            for (const auto& [from, to, at] : {std::tuple{a, b, 0.62}, std::tuple{b, a, 0.38}}) {
                if (!lists(from, to))
                    continue;
                for (const double step : {-0.08, 0.0, 0.08}) {
                    double x0, y0, x1, y1;
                    vinePoint(a, b, at + step - 0.01, x0, y0);
                    vinePoint(a, b, at + step + 0.01, x1, y1);
                    double angle = std::atan2(y1 - y0, x1 - x0);
                    if (from == b)
                        angle += kPi;
                    // Leaves sweep back from the vine like arrow flights, tips towards the flipped fruit.
                    leaf(cr, (x0 + x1) / 2, (y0 + y1) / 2, angle - 0.6, 8, 3.2, kVine);
                    leaf(cr, (x0 + x1) / 2, (y0 + y1) / 2, angle + 0.6, 8, 3.2, kVine);
                }
            }
        }
}

Canvas planetBody()
{
    Canvas canvas = placedCanvas(kBodyW, kBodyH, kBodyX, kBodyY);
    cairo_t* cr = canvas.cr();
    paint::PlanetStyle style;
    style.ramp = {pal::mossLight, pal::moss.mix(pal::oceanDark, 0.15), pal::mossDark.mix(pal::oceanDark, 0.4)};
    style.surface.low = pal::mossDark.alpha(0.45);
    style.surface.high = pal::mossLight.alpha(0.3);
    style.surface.contrast = 2.0;
    style.surface.scale = 0.035;
    style.surface.seed = 9;
    style.atmosphereBlur = 6; // the globe's foot is close to the bottom of the square
    paint::planetBody(cr, kSphereCx, kSphereCy, kSphereR, style);
    Rng rng(0x7233);
    meadow(cr, rng);
    soilPatch(cr);

    // Mound the trunk rises from.
    paint::ellipsePath(cr, kTrunkX, kTrunkBaseY + 4, 62, 14);
    paint::fillShaded(cr, {pal::mossLight, pal::moss, pal::mossDark});
    paint::outline(cr, pal::outline, 2.0);
    trunk(cr);

    const std::vector<Puff> back = backPuffs();
    const std::vector<Puff> mid = midPuffs();
    const std::vector<Puff> front = frontPuffs();
    crownLayer(cr, back, kCrownBack, 21, true);
    crownLayer(cr, mid, kCrownMid, 22, true);
    crownLayer(cr, front, kCrownFront, 23, true);
    crownLeaves(cr, front, rng);

    // Twigs where the fruit hang, so every fruit has something to hang from.
    for (const treelinks::FruitPlacement& fruit : treelinks::fruitPlacements) {
        const double x = fruit.x + kFruitW / 2.0;
        const double y = fruit.y + 4;
        leaf(cr, x - 3, y - 2, -2.4, 11, 3.5, kCrownFront);
        leaf(cr, x + 3, y - 3, -0.7, 10, 3.2, kCrownFront);
    }
    linkVines(cr);
    return canvas;
}

void paintFruit(cairo_t* cr, const Ramp& ramp);

// --- fruit -------------------------------------------------------------------------------------------

// The frame is the fruit's click area, so the drawing shrinks to fit it rather than the frame growing.
Canvas fruit(const Ramp& ramp)
{
    return drawFitted(kFruitW, kFruitH, [&](cairo_t* cr, double scale) {
        scaledAbout(cr, kFruitW / 2.0, 30, scale, [&] { paintFruit(cr, ramp); });
    });
}

void paintFruit(cairo_t* cr, const Ramp& ramp)
{
    const double cx = kFruitW / 2.0;
    // Stem from the twig down into the fruit.
    paint::curvePath(cr, {cx, 2, cx + 1, 8, cx, 15});
    paint::outlinePreserve(cr, pal::outline, 3.4 + paint::kOutline);
    paint::outline(cr, pal::woodDark, 3.4);
    // Apple-like body with a dimple at the top.
    blob(cr, {cx, 16, cx + 8, 12.5, cx + 17, 17, cx + 20, 29, cx + 15, 42, cx + 6, 47, cx, 45.5, cx - 6, 47,
              cx - 15, 42, cx - 20, 29, cx - 17, 17, cx - 8, 12.5});
    paint::fillShaded(cr, ramp);
    paint::coreShadow(cr, 0.3);
    paint::rimLight(cr, pal::rimLight.alpha(0.5), 2.5);
    paint::outline(cr);
    paint::specular(cr, cx - 8, 23, 5, 3.2, 0.85);
    // Leaf on the stem.
    leaf(cr, cx + 1, 9, -0.35, 15, 4.8, {pal::leafLight, pal::leaf, pal::leafDark});
}

// --- sapling --------------------------------------------------------------------------------------------

// The sapling at growth step 1..6; the last bears the glowing seed-fruit that becomes the orb.
Canvas sapling(int step)
{
    Canvas canvas(kSaplingW, kSaplingH);
    cairo_t* cr = canvas.cr();
    const double baseX = kSaplingW / 2.0;
    const double baseY = 93;
    const double heights[6] = {12, 24, 36, 46, 54, 58};
    const double widths[6] = {2.4, 3.2, 4.4, 5.6, 6.6, 7.0};
    const double h = heights[step - 1];
    const double w = widths[step - 1];
    const double topY = baseY - h;
    // A little sparkle of growth around the young plant.
    Rng rng(0x5ab + static_cast<std::uint64_t>(step));
    for (int i = 0; i < 3; ++i)
        paint::sparkle(cr, rng.uniform(8, kSaplingW - 8), rng.uniform(std::max(6.0, topY - 20), baseY - 6),
                       rng.uniform(2.5, 4.5), pal::starWarm.alpha(0.85));
    // Stem, slightly curved.
    const std::vector<double> stem{baseX, baseY, baseX - 1.5, baseY - h * 0.5, baseX + 1, topY};
    paint::curvePath(cr, stem);
    paint::outlinePreserve(cr, pal::outline, w + paint::kOutline);
    paint::outline(cr, step >= 4 ? pal::wood : pal::moss, w);
    paint::curvePath(cr, {baseX - w * 0.2, baseY - 2, baseX - 1.8 - w * 0.2, baseY - h * 0.5, baseX + 0.6 - w * 0.2,
                          topY + 2});
    paint::outline(cr, (step >= 4 ? pal::woodRamp.light : pal::mossLight).alpha(0.6), std::max(1.0, w * 0.3));

    if (step <= 2) {
        leaf(cr, baseX + 1, topY, -2.5, 9 + step * 3, 3.5 + step, {pal::leafLight, pal::leaf, pal::leafDark});
        leaf(cr, baseX + 1, topY, -0.6, 9 + step * 3, 3.5 + step, {pal::leafLight, pal::leaf, pal::leafDark});
        if (step == 2) {
            leaf(cr, baseX - 1, baseY - h * 0.5, -2.8, 10, 4, {pal::leafLight, pal::leaf, pal::leafDark});
            leaf(cr, baseX, baseY - h * 0.55, -0.3, 10, 4, {pal::leafLight, pal::leaf, pal::leafDark});
        }
    } else {
        // A crown of puffs that fills out with every step.
        const double r = 9 + (step - 3) * 3.4;
        const double cy = topY - r * 0.35;
        std::vector<Puff> puffs{{baseX, cy - r * 0.25, r}, {baseX - r * 0.66, cy + r * 0.2, r * 0.68},
                                {baseX + r * 0.66, cy + r * 0.2, r * 0.68}};
        crownLayer(cr, puffs, {pal::leafLight, pal::leaf, pal::leafDark}, 40 + step, false);
        if (step >= 5) {
            leaf(cr, baseX - r * 0.3, cy - r * 0.7, -2.2, 8, 3, {pal::leafLight, pal::leafLight, pal::leaf});
            leaf(cr, baseX + r * 0.5, cy - r * 0.3, -0.8, 8, 3, {pal::leafLight, pal::leafLight, pal::leaf});
        }
    }
    if (step == 6) {
        // The glowing seed-fruit, where the orb will appear.
        const double fx = kOrbSize / 2.0, fy = kOrbSize / 2.0;
        paint::ellipsePath(cr, fx, fy, 9, 9);
        paint::glow(cr, 6, pal::starWarm.alpha(0.9));
        paint::fillShaded(cr, {hex(0xfffbe0), pal::starWarm, pal::brass});
        paint::outline(cr);
        paint::specular(cr, fx - 3, fy - 3.5, 3, 2, 0.9);
        paint::sparkle(cr, fx + 11, fy - 10, 5, pal::starWhite);
    }
    return canvas;
}

// --- orb ---------------------------------------------------------------------------------------------------

Canvas orb()
{
    Canvas canvas(kOrbSize, kOrbSize);
    cairo_t* cr = canvas.cr();
    const double c = kOrbSize / 2.0;
    const double r = kOrbSize * 0.4;
    paint::ellipsePath(cr, c, c, r, r);
    paint::glow(cr, 3, pal::leafLight.alpha(0.8));
    paint::fillShaded(cr, {hex(0xeaffc0), pal::mossLight, pal::leaf});
    paint::rimLight(cr, pal::starWarm.alpha(0.7), 2.5);
    paint::outlinePreserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    // A sprout held inside the glass.
    paint::curvePath(cr, {c, c + r * 0.7, c - 1, c + r * 0.2, c + 1, c - r * 0.1});
    paint::outline(cr, pal::leafDark, 3);
    leaf(cr, c + 1, c - r * 0.1, -2.5, r * 0.62, r * 0.22, {pal::leafLight, pal::leaf, pal::leafDark});
    leaf(cr, c + 1, c - r * 0.1, -0.55, r * 0.62, r * 0.22, {pal::leafLight, pal::leaf, pal::leafDark});
    cairo_restore(cr);
    cairo_new_path(cr);
    paint::specular(cr, c - r * 0.4, c - r * 0.45, r * 0.38, r * 0.22, 0.9);
    paint::sparkle(cr, c + r * 0.62, c - r * 0.66, 6, pal::starWhite);
    return canvas;
}

} // namespace

ASSETGEN_JOB(tree_planet)
{
    SheetBuilder sheet("tree_planet");
    sheet.add("tree-planet.png", planetBody());
    sheet.add("tree-fruit-green.png", fruit(kGreenFruit));
    sheet.add("tree-fruit-red.png", fruit(kRedFruit));
    for (int step = 1; step <= 6; ++step)
        sheet.add("tree-growth0" + std::to_string(step) + ".png", sapling(step));
    sheet.add("tree-orb.png", orb());
    sheet.write(out);
}

} // namespace assetgen
