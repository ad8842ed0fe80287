// The tree planet: a small meadow world under a giant fruit tree whose crown is wider than
// the planet, the green and red fruit, a young tree that bursts up and blossoms in six steps,
// and the orb it bears.
#include "kit/canvas.h"
#include "kit/fit.h"
#include "kit/paint.h"
#include "kit/palette.h"
#include "kit/rng.h"
#include "kit/sheet.h"
#include "levels/layout/tree.h"
#include "registry.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace assetgen {
namespace {

namespace pal = palette;
namespace tree = layout::tree;

// Where the scene puts things (planet-local pixels); the art is drawn in these coordinates.
// The body's frame is the whole planet square: the crown reaches almost to its sides.
constexpr double kBodyX = tree::planet.at.x, kBodyY = tree::planet.at.y;
constexpr int kBodyW = 512, kBodyH = 512;
constexpr double kSphereCx = 256, kSphereCy = 352, kSphereR = 148;
constexpr double kTrunkX = 256, kTrunkBaseY = 396;
// The young tree grows from a patch of soil; its frames and the orb share this corner, so the
// tree can only spread right of and below it, and the orb sits in its crown's top-left.
constexpr double kGrowthX = tree::growthAt.x, kGrowthY = tree::growthAt.y;
constexpr int kGrowthW = 100, kGrowthH = 138;
// Frame-local: where the trunk meets the soil; the planet's soil patch is drawn under it.
constexpr double kRootX = 48, kRootY = 127;
constexpr double kSoilX = kGrowthX + kRootX, kSoilY = kGrowthY + kRootY + 1;
constexpr int kFruitW = 44, kFruitH = 50;
constexpr int kOrbSize = 60;

// Vines: a bright sap-gold cord, so they read against the greens of the crown.
const Ramp kVine{hex(0xfff0a0), hex(0xf2c94c), hex(0x9a6a1c)};
// The one-way link's arrowhead: a pale cream found nowhere else on the planet.
constexpr Colour kArrow = hex(0xfff6dc);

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

// The patch of dug soil the young tree comes up from, with the seed waiting in it.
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

// A link that works one way only carries bold arrowheads, the last near the fruit it flips.
void oneWayArrow(cairo_t* cr, int a, int b, bool towardsB, double along)
{
    const double tip = towardsB ? along : 1 - along;
    const double back = towardsB ? tip - 0.06 : tip + 0.06;
    double tx, ty, bx, by;
    vinePoint(a, b, tip, tx, ty);
    vinePoint(a, b, back, bx, by);
    const double dx = std::cos(std::atan2(ty - by, tx - bx)), dy = std::sin(std::atan2(ty - by, tx - bx));
    const double length = 24, halfWidth = 13, notch = 6;
    const double baseX = tx - dx * length, baseY = ty - dy * length;
    cairo_new_path(cr);
    cairo_move_to(cr, tx, ty);
    cairo_line_to(cr, baseX - dy * halfWidth, baseY + dx * halfWidth);
    cairo_line_to(cr, baseX + dx * notch, baseY + dy * notch);
    cairo_line_to(cr, baseX + dy * halfWidth, baseY - dx * halfWidth);
    cairo_close_path(cr);
    paint::setColour(cr, kArrow);
    cairo_fill_preserve(cr);
    paint::outline(cr, pal::outline, 2.2);
}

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
            if (forward != backward) {
                for (const double along : {0.4, 0.6, 0.82})
                    oneWayArrow(cr, a, b, forward, along);
                // The vine runs on through its arrowheads like an arrow's shaft.
                paint::curvePath(cr, xy);
                paint::outline(cr, kVine.base, 2.0);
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

enum class Ripeness { Healthy, Sick };

void paintFruit(cairo_t* cr, const Ramp& ramp, Ripeness ripeness);

// --- fruit -------------------------------------------------------------------------------------------

// The frame is the fruit's click area, so the drawing shrinks to fit it rather than the frame growing.
Canvas fruit(const Ramp& ramp, Ripeness ripeness)
{
    return drawFitted(kFruitW, kFruitH, [&](cairo_t* cr, double scale) {
        scaledAbout(cr, kFruitW / 2.0, 30, scale, [&] { paintFruit(cr, ramp, ripeness); });
    });
}

const Ramp kFreshLeaf{pal::leafLight, pal::leaf, pal::leafDark};
const Ramp kWitheredLeaf{hex(0xc9a36a), hex(0x8a6434), pal::woodDark};
const Colour kBruise = pal::woodDark.darker(0.35);

// Not by colour alone: a healthy fruit is smooth and shines with a star and a fresh upright
// leaf; a sick one carries dark bruises and a withered, drooping leaf.
void paintFruit(cairo_t* cr, const Ramp& ramp, Ripeness ripeness)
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
    if (ripeness == Ripeness::Healthy) {
        leaf(cr, cx + 1, 9, -0.35, 15, 4.8, kFreshLeaf);
        paint::sparkle(cr, cx + 8, 31, 6.5, pal::starWhite);
        return;
    }
    for (const auto& [x, y, r] : {std::tuple{cx + 7.0, 27.0, 4.2}, std::tuple{cx - 4.0, 37.0, 3.4},
                                  std::tuple{cx + 10.0, 38.0, 2.6}, std::tuple{cx - 12.0, 30.0, 2.2}}) {
        paint::ellipsePath(cr, x, y, r, r * 0.85);
        paint::fill(cr, kBruise.alpha(0.9));
        cairo_new_path(cr);
    }
    leaf(cr, cx + 1, 10, 0.9, 13, 4.0, kWitheredLeaf);
}

// --- the growing tree --------------------------------------------------------------------------------

// Frame-local middle and radius of the orb; the grown tree's seed-fruit is drawn exactly there.
constexpr double kOrbX = kOrbSize / 2.0, kOrbY = kOrbSize / 2.0;
constexpr double kOrbR = kOrbSize * 0.4;

const Ramp kYoungLeaf{pal::leafLight, pal::leaf, pal::leafDark};
const Ramp kYoungCrown{pal::leafLight.lighter(0.1), pal::leaf.mix(pal::leafLight, 0.3), pal::leafDark};
const Ramp kYoungClump{pal::leafLight.lighter(0.3), pal::leafLight, pal::leaf};
const Ramp kStem{pal::mossLight, pal::moss, pal::mossDark};
const Ramp kBlossom{hex(0xfff6f2), hex(0xffc9d2), pal::blush};
const Ramp kSoil{pal::wood.mix(pal::woodDark, 0.35), pal::woodDark, pal::woodDark.darker(0.35)};

// The orb: a glowing glass seed with a sprout held inside, centred on (cx, cy), radius r.
void paintOrb(cairo_t* cr, double cx, double cy, double r)
{
    paint::ellipsePath(cr, cx, cy, r, r);
    paint::glow(cr, 3, pal::leafLight.alpha(0.8));
    paint::fillShaded(cr, pal::treeOrbRamp);
    paint::rimLight(cr, pal::starWarm.alpha(0.7), 2.5);
    paint::outlinePreserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    paint::curvePath(cr, {cx, cy + r * 0.7, cx - 1, cy + r * 0.2, cx + 1, cy - r * 0.1});
    paint::outline(cr, pal::leafDark, 3);
    leaf(cr, cx + 1, cy - r * 0.1, -2.5, r * 0.62, r * 0.22, kYoungLeaf);
    leaf(cr, cx + 1, cy - r * 0.1, -0.55, r * 0.62, r * 0.22, kYoungLeaf);
    cairo_restore(cr);
    cairo_new_path(cr);
    paint::specular(cr, cx - r * 0.4, cy - r * 0.45, r * 0.38, r * 0.22, 0.9);
    paint::sparkle(cr, cx + r * 0.62, cy - r * 0.66, r / 4, pal::starWhite);
}

// A limb tapering from `from` wide at the first of the points (x0, y0, x1, y1, ...) to `to` at the last.
void limbPath(cairo_t* cr, const std::vector<double>& xy, double from, double to)
{
    const int n = static_cast<int>(xy.size() / 2);
    std::vector<double> edge(4 * static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const int a = std::max(0, i - 1), b = std::min(n - 1, i + 1);
        const double dx = xy[2 * b] - xy[2 * a], dy = xy[2 * b + 1] - xy[2 * a + 1];
        const double half = (from + (to - from) * i / (n - 1)) / 2 / std::hypot(dx, dy);
        const int back = 2 * n - 1 - i;
        edge[2 * i] = xy[2 * i] - dy * half;
        edge[2 * i + 1] = xy[2 * i + 1] + dx * half;
        edge[2 * back] = xy[2 * i] + dy * half;
        edge[2 * back + 1] = xy[2 * i + 1] - dx * half;
    }
    paint::blobPath(cr, edge.data(), 2 * n);
}

void limb(cairo_t* cr, const std::vector<double>& xy, double from, double to, const Ramp& ramp)
{
    limbPath(cr, xy, from, to);
    paint::fillLinear(cr, ramp);
    paint::coreShadow(cr, 0.35);
    paint::edgeHighlight(cr, pal::highlight.alpha(0.35), std::max(1.0, from * 0.25));
    paint::outline(cr);
}

// Loosened soil heaped where the seed broke through.
void soilHeap(cairo_t* cr, double rx, double ry)
{
    blob(cr, {kRootX - rx, kRootY + 1, kRootX - rx * 0.55, kRootY - ry * 0.8, kRootX - rx * 0.1, kRootY - ry,
              kRootX + rx * 0.45, kRootY - ry * 0.85, kRootX + rx, kRootY + 1, kRootX, kRootY + ry * 0.35});
    paint::fillShaded(cr, kSoil);
    paint::outline(cr, pal::outline, 2.0);
}

// A clod of earth thrown up by the shoot, with a faint streak back the way it flew.
void clod(cairo_t* cr, double x, double y, double r, double streak)
{
    if (streak > 0) {
        const double dx = x - kRootX, dy = y - kRootY;
        const double len = std::hypot(dx, dy);
        cairo_move_to(cr, x - dx / len * (r + 1), y - dy / len * (r + 1));
        cairo_line_to(cr, x - dx / len * (r + 1 + streak), y - dy / len * (r + 1 + streak));
        paint::outline(cr, pal::starWarm.alpha(0.55), 1.4);
    }
    blob(cr, {x - r, y, x - r * 0.3, y - r * 0.9, x + r * 0.8, y - r * 0.6, x + r, y + r * 0.4, x, y + r * 0.8});
    paint::fillShaded(cr, kSoil);
    paint::outline(cr, pal::outline, 1.4);
}

void blossom(cairo_t* cr, double x, double y, double size, double turn)
{
    for (int k = 0; k < 5; ++k) {
        const double a = turn + k * 2 * kPi / 5;
        paint::ellipsePath(cr, x + std::cos(a) * size * 0.55, y + std::sin(a) * size * 0.55, size * 0.5, size * 0.5);
    }
    paint::fillShaded(cr, kBlossom);
    paint::outline(cr, pal::outline, 1.2);
    paint::ellipsePath(cr, x, y, size * 0.28, size * 0.28);
    paint::fill(cr, pal::uiAccent);
    cairo_new_path(cr);
}

void bud(cairo_t* cr, double x, double y)
{
    paint::ellipsePath(cr, x, y, 2.4, 3.0);
    paint::fillShaded(cr, kBlossom);
    paint::outline(cr, pal::outline, 1.2);
}

// A loose petal drifting down.
void petal(cairo_t* cr, double x, double y, double turn)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, turn);
    paint::ellipsePath(cr, 0, 0, 3.0, 1.9);
    cairo_restore(cr);
    paint::fillShaded(cr, kBlossom);
    paint::outline(cr, pal::outline, 1.0);
}

// The grown tree's shape, frame-local; a younger tree is this shape drawn nearer the root.
struct Limb {
    std::vector<double> xy;
    double from, to;
};

const std::vector<Limb> kGrownLimbs{
    {{kRootX, kRootY, 49, 112, 47, 96, 46, 82, 44, 66}, 10, 5},
    {{46, 96, 36, 87, 28, 75}, 4.5, 2},
    {{45, 86, 58, 75, 69, 64}, 4.5, 2},
    {{44, 70, 39, 57, 35, 47}, 4, 2.2},
};

// The crown keeps inside the planet's disc on the right, where space begins.
const std::vector<Puff> kGrownCrown{{54, 42, 22}, {71, 60, 15}, {40, 66, 18}, {20, 60, 12},
                                    {60, 82, 15}, {66, 19, 11}, {76, 38, 10}};
const std::vector<Puff> kGrownClumps{{52, 35, 12}, {70, 53, 9}, {36, 60, 10}, {58, 73, 9}, {68, 22, 7}};

// Places on the grown crown for blossoms, clear of the seed-fruit and of one another.
std::vector<std::pair<double, double>> blossomSpots()
{
    std::vector<std::pair<double, double>> spots;
    Rng rng(0xb105);
    for (int tries = 0; tries < 400 && spots.size() < 9; ++tries) {
        const Puff& p = kGrownCrown[static_cast<std::size_t>(rng.range(0, static_cast<int>(kGrownCrown.size()) - 1))];
        const double a = rng.uniform(0, 2 * kPi);
        const double d = rng.uniform(0.2, 0.8) * p.r;
        const double x = p.x + std::cos(a) * d, y = p.y + std::sin(a) * d;
        bool clear = std::hypot(x - kOrbX, y - kOrbY) > kOrbR + 6;
        for (const auto& [sx, sy] : spots)
            clear = clear && std::hypot(x - sx, y - sy) > 13;
        if (clear)
            spots.emplace_back(x, y);
    }
    return spots;
}

// How far along the tree is at growth steps 3..6: height and crown as parts of the grown tree,
// open blossoms and closed buds, and the radius of the seed-fruit (0 for none yet).
struct Stage {
    double height, crown;
    int blossoms, buds;
    double fruit;
};
constexpr Stage kStages[4] = {{0.56, 0.5, 0, 0, 0}, {0.8, 0.76, 0, 6, 7}, {0.94, 0.95, 5, 4, 15}, {1, 1, 9, 0, kOrbR}};

void sproutBursting(cairo_t* cr)
{
    // Rays of the burst, then the heaved soil, the hooked shoot and the flying clods.
    for (int i = 0; i < 5; ++i) {
        const double a = -kPi * (0.15 + 0.175 * i);
        cairo_move_to(cr, kRootX + std::cos(a) * 15, kRootY - 6 + std::sin(a) * 15);
        cairo_line_to(cr, kRootX + std::cos(a) * 25, kRootY - 6 + std::sin(a) * 25);
    }
    paint::outline(cr, pal::starWarm.alpha(0.85), 1.8);
    soilHeap(cr, 17, 8);
    paint::curvePath(cr, {kRootX - 1, kRootY - 4, kRootX - 3, kRootY - 16, kRootX + 1, kRootY - 25, kRootX + 8,
                          kRootY - 22});
    paint::outlinePreserve(cr, pal::outline, 5 + paint::kOutline);
    paint::outline(cr, pal::moss, 5);
    leaf(cr, kRootX + 8, kRootY - 22, -1.9, 11, 4.6, kYoungLeaf);
    leaf(cr, kRootX + 8, kRootY - 22, -0.2, 11, 4.6, kYoungLeaf);
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, kRootX - 7 + i * 7, kRootY - 3 - (i == 1 ? 2 : 0));
        cairo_line_to(cr, kRootX - 9 + i * 9, kRootY - 7 - (i == 1 ? 2 : 0));
    }
    paint::outline(cr, pal::outline, 1.4);
    clod(cr, kRootX - 22, kRootY - 14, 3.8, 6);
    clod(cr, kRootX - 13, kRootY - 29, 3.0, 6);
    clod(cr, kRootX + 18, kRootY - 24, 3.6, 6);
    clod(cr, kRootX + 26, kRootY - 9, 2.8, 5);
    clod(cr, kRootX + 4, kRootY - 38, 2.4, 5);
    paint::sparkle(cr, kRootX - 18, kRootY - 34, 4.5, pal::starWarm);
    paint::sparkle(cr, kRootX + 20, kRootY - 38, 3.5, pal::starWhite);
}

void sproutShooting(cairo_t* cr)
{
    // Streaks beside the shoot show how fast it rises.
    for (const auto& [dx, y] : {std::pair{-10.0, 30.0}, std::pair{-13.0, 52.0}, std::pair{11.0, 24.0},
                                std::pair{13.0, 46.0}, std::pair{9.0, 66.0}}) {
        cairo_move_to(cr, kRootX + dx, kRootY - y + 5);
        cairo_line_to(cr, kRootX + dx, kRootY - y - 5);
    }
    paint::outline(cr, pal::starWarm.alpha(0.6), 1.6);
    soilHeap(cr, 14, 5);
    clod(cr, kRootX - 20, kRootY - 2, 2.6, 0);
    clod(cr, kRootX + 21, kRootY - 1, 2.2, 0);
    const double top = kRootY - 60;
    paint::curvePath(cr, {kRootX, kRootY - 2, kRootX - 3, kRootY - 24, kRootX + 1, kRootY - 44, kRootX - 1, top});
    paint::outlinePreserve(cr, pal::outline, 4.0 + paint::kOutline);
    paint::outline(cr, pal::moss, 4.0);
    paint::curvePath(cr, {kRootX - 1, kRootY - 4, kRootX - 4, kRootY - 24, kRootX, kRootY - 44, kRootX - 2, top + 3});
    paint::outline(cr, pal::mossLight.alpha(0.7), 1.3);
    leaf(cr, kRootX - 2, kRootY - 20, -2.7, 12, 4.2, kYoungLeaf);
    leaf(cr, kRootX - 2, kRootY - 22, -0.3, 12, 4.2, kYoungLeaf);
    leaf(cr, kRootX, kRootY - 40, -2.5, 15, 5, kYoungLeaf);
    leaf(cr, kRootX, kRootY - 42, -0.55, 15, 5, kYoungLeaf);
    leaf(cr, kRootX - 1, top + 1, -2.1, 11, 4, kYoungLeaf);
    leaf(cr, kRootX - 1, top + 1, -1.0, 11, 4, kYoungLeaf);
    paint::sparkle(cr, kRootX - 16, kRootY - 52, 4.5, pal::starWarm);
    paint::sparkle(cr, kRootX + 15, kRootY - 32, 3.5, pal::starWhite);
    paint::sparkle(cr, kRootX + 12, top - 4, 3.0, pal::starWarm);
}

enum class Bloom { Growing, Bearing, Emptied };

// Where the seed-fruit sat: its calyx left open, three sepals round a small scar.
void emptyCalyx(cairo_t* cr)
{
    const double y = kOrbY + kOrbR * 0.55;
    leaf(cr, kOrbX, y, -1.05, 13, 4.4, kYoungLeaf);
    leaf(cr, kOrbX, y, -2.1, 13, 4.4, kYoungLeaf);
    leaf(cr, kOrbX, y, -1.57, 11, 4.0, kYoungLeaf);
    paint::ellipsePath(cr, kOrbX, y, 4, 3);
    paint::fillShaded(cr, kStem);
    paint::outline(cr, pal::outline, 1.5);
}

void youngTree(cairo_t* cr, const Stage& stage, Bloom bloom)
{
    const auto at = [&](double x, double y) {
        return std::pair{kRootX + (x - kRootX) * stage.height, kRootY + (y - kRootY) * stage.height};
    };
    const auto placed = [&](const std::vector<Puff>& puffs) {
        std::vector<Puff> out;
        for (const Puff& p : puffs) {
            const auto [x, y] = at(p.x, p.y);
            out.push_back({x, y, p.r * stage.crown});
        }
        return out;
    };
    // A soft shadow at the foot, then the wood, the crown and its lit clumps.
    paint::ellipsePath(cr, kRootX + 3, kRootY + 2, 8 + 16 * stage.crown, 3 + 2 * stage.crown);
    paint::fill(cr, pal::shadow.alpha(0.3));
    cairo_new_path(cr);
    soilHeap(cr, 12, 4);
    for (const Limb& l : kGrownLimbs) {
        std::vector<double> xy;
        for (std::size_t i = 0; i + 1 < l.xy.size(); i += 2) {
            const auto [x, y] = at(l.xy[i], l.xy[i + 1]);
            xy.push_back(x);
            xy.push_back(y);
        }
        const double thin = 0.45 + 0.55 * stage.height;
        limb(cr, xy, l.from * thin, l.to * thin, pal::woodRamp);
    }
    crownLayer(cr, placed(kGrownCrown), kYoungCrown, 51, false);
    // A young crown is too small for lit clumps to read as more than rings.
    if (stage.crown > 0.6)
        crownLayer(cr, placed(kGrownClumps), kYoungClump, 52, false);

    const std::vector<std::pair<double, double>> spots = blossomSpots();
    for (int i = 0; i < stage.blossoms + stage.buds && i < static_cast<int>(spots.size()); ++i) {
        const auto [x, y] = at(spots[static_cast<std::size_t>(i)].first, spots[static_cast<std::size_t>(i)].second);
        if (i < stage.blossoms)
            blossom(cr, x, y, 5.8, i * 0.7);
        else
            bud(cr, x, y);
    }
    if (stage.fruit <= 0)
        return;
    const auto [fx, fy] = at(kOrbX, kOrbY);
    if (bloom == Bloom::Growing) {
        // The seed-fruit swelling on its stalk: a bud first, then a small orb.
        if (stage.fruit < 10) {
            paint::ellipsePath(cr, fx, fy, stage.fruit, stage.fruit * 1.1);
            paint::fillShaded(cr, kGreenFruit);
            paint::outline(cr);
        } else {
            paintOrb(cr, fx, fy, stage.fruit);
        }
        leaf(cr, fx + stage.fruit * 0.5, fy + stage.fruit * 0.9, 0.5, 9, 3.4, kYoungLeaf);
        leaf(cr, fx - stage.fruit * 0.2, fy + stage.fruit * 0.95, 1.9, 8, 3.2, kYoungLeaf);
        return;
    }
    // Full bloom: the seed-fruit is the orb itself, held by its calyx, with the light it gives;
    // once the orb has lifted, the calyx stays open where it sat.
    if (bloom == Bloom::Bearing) {
        paint::ellipsePath(cr, kOrbX, kOrbY, kOrbR + 5, kOrbR + 5);
        paint::setRadialSource(cr, kOrbX, kOrbY, kOrbR, kOrbX, kOrbY, kOrbR + 5,
                               {{0, pal::starWarm.alpha(0.6)}, {1, pal::starWarm.alpha(0)}});
        cairo_fill(cr);
        paintOrb(cr, kOrbX, kOrbY, kOrbR);
    } else {
        emptyCalyx(cr);
    }
    leaf(cr, kOrbX + 12, kOrbY + 19, 0.45, 12, 4, kYoungLeaf);
    leaf(cr, kOrbX + 16, kOrbY + 15, -0.15, 11, 3.8, kYoungLeaf);
    for (const auto& [x, y, turn] : {std::tuple{12.0, 98.0, 0.4}, std::tuple{26.0, 112.0, -0.6},
                                     std::tuple{74.0, 97.0, 1.1}, std::tuple{82.0, 113.0, -0.2}}) {
        petal(cr, x, y, turn);
    }
    paint::sparkle(cr, 79, 27, 5, pal::starWhite);
    paint::sparkle(cr, 66, 47, 7, pal::starWhite);
    paint::sparkle(cr, 9, 84, 4.5, pal::starWarm);
    paint::sparkle(cr, 86, 84, 4, pal::starWarm);
    paint::sparkle(cr, 70, 104, 3.5, pal::starWhite);
}

// The tree at growth step 1..6: a shoot bursting from the soil, a rising stem, then a young tree
// that fills out, buds, blossoms and bears the glowing seed-fruit that becomes the orb; step 7
// is the grown tree left behind once the orb has lifted.
Canvas growth(int step)
{
    // Drawn to fit at full size; should a step ever overreach, it shrinks about the orb's
    // middle, so the seed-fruit still sits where the orb takes over.
    return drawFitted(kGrowthW, kGrowthH, [step](cairo_t* cr, double scale) {
        scaledAbout(cr, kOrbX, kOrbY, scale, [&] {
            if (step == 1)
                sproutBursting(cr);
            else if (step == 2)
                sproutShooting(cr);
            else if (step <= 6)
                youngTree(cr, kStages[step - 3], step == 6 ? Bloom::Bearing : Bloom::Growing);
            else
                youngTree(cr, kStages[3], Bloom::Emptied);
        });
    });
}

// --- the goal -----------------------------------------------------------------------------------------

constexpr int kGoalW = 48, kGoalH = 56;
constexpr double kGoalCx = kGoalW / 2.0, kGoalCy = 22, kGoalRing = 14.5, kPetalR = 5.2;

// The bud the tree wants to open: a stem from the soil and a ring of one petal per fruit, the
// first `green` of them filled with the healthy green of a green fruit, the rest hollow and dry.
Canvas goalBud(int green)
{
    Canvas canvas(kGoalW, kGoalH);
    cairo_t* cr = canvas.cr();
    paint::curvePath(cr, {kGoalCx, kGoalH - 5.0, kGoalCx - 2, kGoalH - 16.0, kGoalCx + 1, kGoalCy + 10});
    paint::outlinePreserve(cr, pal::outline, 3.2 + paint::kOutline);
    paint::outline(cr, pal::moss, 3.2);
    leaf(cr, kGoalCx - 1, kGoalH - 12.0, -2.6, 10, 3.6, kYoungLeaf);
    for (int i = 0; i < treelinks::fruitCount; ++i) {
        const double a = -kPi / 2 + 2 * kPi * i / treelinks::fruitCount;
        const double x = kGoalCx + std::cos(a) * kGoalRing, y = kGoalCy + std::sin(a) * kGoalRing;
        if (i < green) {
            // An open petal: pointed outwards, with a bright vein, so it differs from a dry one by
            // shape and mark as well as by colour.
            const double ox = std::cos(a), oy = std::sin(a), px = -oy, py = ox;
            const double inner = kGoalRing - kPetalR - 1, outer = kGoalRing + kPetalR + 0.5;
            const double ix = kGoalCx + ox * inner, iy = kGoalCy + oy * inner;
            const double tx = kGoalCx + ox * outer, ty = kGoalCy + oy * outer;
            const double w = kPetalR * 1.05;
            cairo_move_to(cr, ix, iy);
            cairo_curve_to(cr, x - ox * 2 + px * w * 1.3, y - oy * 2 + py * w * 1.3, tx - ox * 2 + px * w * 0.6,
                           ty - oy * 2 + py * w * 0.6, tx, ty);
            cairo_curve_to(cr, tx - ox * 2 - px * w * 0.6, ty - oy * 2 - py * w * 0.6, x - ox * 2 - px * w * 1.3,
                           y - oy * 2 - py * w * 1.3, ix, iy);
            cairo_close_path(cr);
            paint::fillShaded(cr, kGreenFruit);
            paint::outline(cr, pal::outline, 1.4);
            cairo_move_to(cr, ix + ox * 2, iy + oy * 2);
            cairo_line_to(cr, tx - ox * 2.5, ty - oy * 2.5);
            paint::outline(cr, pal::highlight.alpha(0.9), 1.2);
        } else {
            // A dry petal: a small shrivelled dot, dashed round its edge.
            paint::ellipsePath(cr, x, y, kPetalR * 0.62, kPetalR * 0.62);
            paint::fill(cr, pal::sand.mix(pal::rock, 0.5));
            paint::ellipsePath(cr, x, y, kPetalR * 0.62, kPetalR * 0.62);
            cairo_save(cr);
            const double dash[] = {1.6, 1.4};
            cairo_set_dash(cr, dash, 2, 0);
            paint::outline(cr, pal::woodDark, 1.1);
            cairo_restore(cr);
        }
    }
    paint::ellipsePath(cr, kGoalCx, kGoalCy, 7, 7);
    paint::fillShaded(cr, green == treelinks::fruitCount ? kGreenFruit : kStem);
    paint::outline(cr, pal::outline, 1.6);
    if (green == treelinks::fruitCount)
        paint::sparkle(cr, kGoalCx + 3, kGoalCy - 3, 6, pal::starWhite);
    return canvas;
}

// The spark that runs along the one-way link: a white core in a green-gold halo.
constexpr int kGlint = 22;
Canvas vineGlint()
{
    Canvas canvas(kGlint, kGlint);
    cairo_t* cr = canvas.cr();
    const double c = kGlint / 2.0;
    paint::ellipsePath(cr, c, c, 4.2, 4.2);
    paint::glow(cr, 3.5, pal::mossLight.alpha(0.95));
    paint::fill(cr, hex(0xffffff));
    paint::sparkle(cr, c, c, 9, hex(0xffffff));
    return canvas;
}

// --- orb ---------------------------------------------------------------------------------------------------

Canvas orb()
{
    Canvas canvas(kOrbSize, kOrbSize);
    paintOrb(canvas.cr(), kOrbX, kOrbY, kOrbR);
    return canvas;
}

} // namespace

ASSETGEN_JOB(tree_planet)
{
    SheetBuilder sheet(tree::sheet);
    sheet.add(tree::planet.frame, planetBody());
    sheet.add(tree::greenFruitFrame, fruit(kGreenFruit, Ripeness::Healthy));
    sheet.add(tree::redFruitFrame, fruit(kRedFruit, Ripeness::Sick));
    for (int step = 1; step <= tree::growthFrameCount; ++step)
        sheet.add(tree::growthFrames[step - 1], growth(step));
    sheet.add(tree::grown.frame, growth(tree::growthFrameCount + 1));
    sheet.add(tree::orb.frame, orb());
    for (int green = 0; green <= treelinks::fruitCount; ++green)
        sheet.add(tree::goalFrames[green], goalBud(green));
    sheet.add(tree::vineGlintFrame, vineGlint());
    sheet.write(out);
}

} // namespace assetgen
