// The lava planet: a basalt world with glowing cracks, four stone gargoyles that can face
// four ways, the lava streams they pour and the crater pool that fills up.
#include "kit/canvas.h"
#include "kit/paint.h"
#include "kit/palette.h"
#include "kit/rng.h"
#include "kit/sheet.h"
#include "levels/layout/lava.h"
#include "registry.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {
namespace {

namespace pal = palette;
namespace lava = layout::lava;

// Where the scene puts things (planet-local pixels); the art is drawn in these coordinates.
constexpr double kBodyX = lava::planet.at.x, kBodyY = lava::planet.at.y;
constexpr int kBodyW = 452, kBodyH = 437;
constexpr double kSphereCx = lava::globe.centre.x, kSphereCy = lava::globe.centre.y, kSphereR = lava::globe.radius;
constexpr double kPoolX = lava::poolAt.x, kPoolY = lava::poolAt.y;
constexpr int kPoolW = 300, kPoolH = 122;
constexpr double kCraterCx = 256, kCraterCy = 306, kCraterRx = 146, kCraterRy = 48;
constexpr double kLakeRx = 134, kLakeRy = 39;
constexpr int kGargoyleW = 96, kGargoyleH = 100;
constexpr int kOrbSize = 60;

// Gargoyle feet (plinth bottom) for the ledges the body provides: (x centre, y) planet-local.
constexpr double kPlinthBottom = 96;
struct Ledge {
    double cx, topY;
};
constexpr Ledge ledgeUnder(int gargoyle)
{
    const layout::Point at = lava::gargoyles[gargoyle].at;
    return {at.x + kGargoyleW / 2.0, at.y + kPlinthBottom};
}
constexpr Ledge kTopLedge = ledgeUnder(0);
constexpr Ledge kRightLedge = ledgeUnder(1);
constexpr Ledge kLeftLedge = ledgeUnder(3);

// Stone of the gargoyles: the pack's rock, cooled towards the metal greys.
const Ramp kStone{pal::rockLight.mix(pal::metalLight, 0.35), pal::rock.mix(pal::metal, 0.45),
                  pal::rockDark.mix(pal::basalt, 0.3)};
const Ramp kStoneDeep{pal::rock.mix(pal::metal, 0.3), pal::rockDark, pal::basalt};
const Ramp kBasalt{pal::rockDark.lighter(0.12), pal::basalt.mix(pal::rockDark, 0.45), pal::basalt.darker(0.35)};

void blurLayer(const Canvas& layer, int blur)
{
    cairo_surface_flush(layer.surface());
    paint::blurSurface(layer.surface(), blur);
    cairo_surface_mark_dirty(layer.surface());
}

// Lays `layer` (a canvas the size of `canvas`) over `canvas` `times` times.
void layOver(Canvas& canvas, const Canvas& layer, int times)
{
    cairo_t* cr = canvas.cr();
    cairo_save(cr);
    cairo_identity_matrix(cr);
    for (int i = 0; i < times; ++i) {
        cairo_set_source_surface(cr, layer.surface(), 0, 0);
        cairo_paint(cr);
    }
    cairo_restore(cr);
}

// A blurred copy of a stroked path painted under what follows: the heat haze of lava.
void strokeGlow(Canvas& canvas, const std::vector<double>& xy, double width, int blur, Colour c)
{
    // A canvas of the same size and pack scale, drawn in the same user space.
    Canvas layer(canvas.width(), canvas.height());
    cairo_matrix_t matrix;
    cairo_get_matrix(canvas.cr(), &matrix);
    cairo_set_matrix(layer.cr(), &matrix);
    paint::curvePath(layer.cr(), xy);
    paint::outlinePreserve(layer.cr(), c, width);
    blurLayer(layer, blur);
    layOver(canvas, layer, 1);
}

// Mirrors x about the middle of a gargoyle frame, so one drawing serves both profiles.
struct Mirror {
    bool flip = false;
    [[nodiscard]] double x(double v) const { return flip ? kGargoyleW - v : v; }
};

void blob(cairo_t* cr, const Mirror& m, std::vector<double> xy)
{
    for (std::size_t i = 0; i < xy.size(); i += 2)
        xy[i] = m.x(xy[i]);
    paint::blobPath(cr, xy.data(), static_cast<int>(xy.size() / 2));
}

// Shaded, lightly textured, outlined stone shape (path consumed).
void stonePart(cairo_t* cr, const Ramp& ramp, int seed, double rim = 2.0)
{
    paint::fillShaded(cr, ramp);
    paint::noiseFill(cr, {pal::basalt.alpha(0.22), pal::highlight.alpha(0.12), 0.16, 3, 1.6, seed});
    paint::coreShadow(cr, 0.3);
    paint::rimLight(cr, pal::rimLight.alpha(0.45), rim);
    paint::edgeHighlight(cr, pal::highlight.alpha(0.35), 2.0);
    paint::outline(cr);
}

// A tail along the curve: outline first, the stone's colour inside it.
void stoneTail(cairo_t* cr, const std::vector<double>& xy)
{
    paint::curvePath(cr, xy);
    paint::outlinePreserve(cr, pal::outline, 7.5);
    paint::outline(cr, kStone.base, 3.5);
}

// The glowing slit of an eye or mouth: a hot core inside a soft orange glow.
void emberShape(cairo_t* cr, Colour core)
{
    paint::glow(cr, 3, pal::lava.alpha(0.8));
    paint::fillShaded(cr, {pal::lavaHot, core, pal::lavaDeep});
    paint::outline(cr, pal::outline, 1.6);
}

// --- gargoyles ---------------------------------------------------------------------------------

void plinth(cairo_t* cr)
{
    // Soft contact shadow, then the block with its lit top face.
    paint::ellipsePath(cr, 48, 96, 34, 2.5);
    paint::fill(cr, pal::shadow.alpha(0.35));
    cairo_new_path(cr);
    paint::roundedRectPath(cr, 19, 80, 58, 16, 4);
    stonePart(cr, kStoneDeep, 11);
    paint::roundedRectPath(cr, 19, 77, 58, 8, 3);
    stonePart(cr, kStone, 12, 1.0);
}

void hornPair(cairo_t* cr, const Mirror& m, bool both)
{
    // Curved horn: base on the skull, tip swept up and out.
    const auto horn = [&](const Mirror& side) {
        blob(cr, side, {34, 26, 25, 16, 18, 6, 22, 4.5, 30, 12, 40, 22});
        stonePart(cr, kStone, 21, 1.2);
    };
    horn(m);
    if (both)
        horn(Mirror{!m.flip});
}

void gargoyleFront(cairo_t* cr)
{
    const Mirror left{false};
    const Mirror right{true};
    // Wing tips rise behind the shoulders.
    for (const Mirror& side : {left, right}) {
        blob(cr, side, {30, 64, 18, 46, 6, 20, 12, 24, 16, 34, 22, 36, 26, 48, 36, 58});
        stonePart(cr, kStoneDeep, 3);
    }
    plinth(cr);
    // Crouched body and the front paws on the plinth.
    blob(cr, left, {28, 80, 26, 66, 34, 56, 48, 53, 62, 56, 70, 66, 68, 80, 48, 84});
    stonePart(cr, kStone, 4);
    for (const Mirror& side : {left, right}) {
        paint::ellipsePath(cr, side.x(36), 79, 8, 5);
        stonePart(cr, kStone, 5, 1.0);
    }
    hornPair(cr, left, true);
    // Pointed ears.
    for (const Mirror& side : {left, right}) {
        blob(cr, side, {28, 32, 12, 26, 16, 34, 28, 42});
        stonePart(cr, kStone, 6, 1.0);
    }
    // Broad skull with heavy cheeks and a wide jaw.
    blob(cr, left, {48, 18, 62, 21, 70, 32, 70, 44, 64, 56, 56, 62, 48, 63, 40, 62, 32, 56, 26, 44, 26, 32, 34, 21});
    stonePart(cr, kStone, 7);
    // Scowling brow ridge over slanted, glowing eyes.
    for (const Mirror& side : {left, right}) {
        blob(cr, side, {30, 29, 38, 27, 47, 33, 45, 36, 37, 33, 31, 33});
        stonePart(cr, kStoneDeep, 9, 1.0);
        blob(cr, side, {33, 35.5, 40, 35.5, 45, 38.5, 41, 40.5, 35, 39});
        emberShape(cr, pal::lava);
    }
    // Snout with flared nostrils.
    blob(cr, left, {42, 40, 48, 38.5, 54, 40, 56, 46, 48, 48.5, 40, 46});
    stonePart(cr, kStone, 8, 1.0);
    for (const Mirror& side : {left, right}) {
        paint::ellipsePath(cr, side.x(45), 45, 1.9, 1.3);
        paint::fill(cr, pal::basalt);
        cairo_new_path(cr);
    }
    // Roaring mouth, glowing with the lava it pours, and two fangs.
    blob(cr, left, {37, 51, 48, 50, 59, 51, 55, 58, 48, 61, 41, 58});
    emberShape(cr, pal::lava);
    for (const Mirror& side : {left, right}) {
        cairo_move_to(cr, side.x(40.5), 51);
        cairo_line_to(cr, side.x(44), 50.6);
        cairo_line_to(cr, side.x(42.6), 55.5);
        cairo_close_path(cr);
        paint::fill(cr, pal::cream);
        paint::outline(cr, pal::outline, 1.0);
    }
}

void gargoyleBack(cairo_t* cr)
{
    const Mirror left{false};
    const Mirror right{true};
    plinth(cr);
    // The tail hangs over the front of the plinth.
    stoneTail(cr, {48, 78, 52, 86, 60, 90, 68, 86});
    blob(cr, left, {66, 83, 74, 80, 72, 88});
    stonePart(cr, kStone, 30, 1.0);
    // Back and haunches.
    blob(cr, left, {26, 80, 24, 64, 34, 54, 48, 52, 62, 54, 72, 64, 70, 80, 48, 82});
    stonePart(cr, kStone, 31);
    hornPair(cr, left, true);
    for (const Mirror& side : {left, right}) {
        blob(cr, side, {28, 32, 12, 26, 16, 34, 28, 42});
        stonePart(cr, kStone, 32, 1.0);
    }
    // The back of the head: no face, a ridge of spines.
    paint::ellipsePath(cr, 48, 38, 21, 20);
    stonePart(cr, kStone, 33);
    for (int i = 0; i < 3; ++i) {
        const double y = 24 + i * 9;
        blob(cr, left, {44, y + 4, 48, y - 5, 52, y + 4});
        stonePart(cr, kStoneDeep, 34 + i, 1.0);
    }
    // Folded wings cover the back, ribbed, meeting at the spine.
    for (const Mirror& side : {left, right}) {
        blob(cr, side, {47, 56, 34, 52, 18, 40, 6, 18, 12, 22, 14, 40, 20, 48, 16, 62, 26, 60, 24, 74, 34, 70,
                        40, 78, 47, 74});
        stonePart(cr, kStoneDeep, 40, 1.5);
        for (const double tip : {22.0, 32.0}) {
            paint::curvePath(cr, {side.x(44), 58, side.x((44 + tip) / 2 + 2), 58 + (tip - 22) * 0.6,
                           side.x(tip - 4), 62 + (tip - 22) * 0.8});
            paint::outline(cr, pal::outline.alpha(0.55), 1.5);
        }
        paint::curvePath(cr, {side.x(44), 57, side.x(28), 44, side.x(10), 22});
        paint::outline(cr, pal::outline.alpha(0.55), 1.5);
    }
}

// Profile looking right (mirror for left): snout, one eye, wing and tail behind.
void gargoyleSide(cairo_t* cr, const Mirror& m)
{
    // Wing folded on the back, tip raised high behind the head.
    blob(cr, m, {40, 60, 26, 54, 12, 36, 6, 12, 14, 18, 20, 34, 26, 42, 22, 56, 30, 62, 38, 72});
    stonePart(cr, kStoneDeep, 50);
    plinth(cr);
    // Tail curling around the plinth at the back.
    stoneTail(cr, {m.x(30), 78, m.x(20), 84, m.x(14), 78, m.x(16), 70});
    blob(cr, m, {14, 72, 11, 64, 19, 68});
    stonePart(cr, kStone, 51, 1.0);
    // Haunch, chest and the front leg.
    blob(cr, m, {24, 80, 22, 66, 32, 58, 50, 54, 62, 58, 66, 70, 62, 80, 44, 83});
    stonePart(cr, kStone, 52);
    blob(cr, m, {52, 64, 60, 62, 64, 72, 66, 80, 54, 81, 55, 72});
    stonePart(cr, kStone, 53, 1.0);
    paint::ellipsePath(cr, m.x(30), 73, 10, 8);
    stonePart(cr, kStone, 54, 1.0);
    // Horn sweeping back, ear, skull, long snout with open jaws.
    blob(cr, m, {40, 24, 32, 14, 20, 4, 16, 4, 26, 14, 32, 26});
    stonePart(cr, kStone, 55, 1.2);
    blob(cr, m, {34, 30, 20, 28, 26, 36, 34, 40});
    stonePart(cr, kStone, 56, 1.0);
    blob(cr, m, {58, 56, 70, 56, 82, 58.5, 84, 61, 72, 63, 60, 62});
    stonePart(cr, kStoneDeep, 57, 1.0);
    paint::ellipsePath(cr, m.x(80), 56.5, 5, 3.2);
    emberShape(cr, pal::lava);
    blob(cr, m, {30, 38, 34, 24, 46, 19, 58, 24, 66, 34, 80, 42, 86, 49, 84, 54, 70, 55, 56, 58, 40, 56, 32, 48});
    stonePart(cr, kStone, 58);
    // Brow, glowing eye, nostril and a fang.
    blob(cr, m, {52, 31, 60, 30, 66, 34, 58, 36});
    paint::fill(cr, pal::basalt.alpha(0.55));
    cairo_new_path(cr);
    blob(cr, m, {55, 35, 63, 34, 64, 37.5, 57, 38.5});
    emberShape(cr, pal::lava);
    paint::ellipsePath(cr, m.x(82), 47, 1.6, 1.3);
    paint::fill(cr, pal::basalt);
    cairo_new_path(cr);
    cairo_move_to(cr, m.x(75), 54);
    cairo_line_to(cr, m.x(78), 54);
    cairo_line_to(cr, m.x(76.5), 58.5);
    cairo_close_path(cr);
    paint::fill(cr, pal::cream);
    cairo_new_path(cr);
}

Canvas gargoyle(int facing)
{
    Canvas canvas(kGargoyleW, kGargoyleH);
    cairo_t* cr = canvas.cr();
    switch (facing) {
    case 0: gargoyleBack(cr); break;
    case 1: gargoyleSide(cr, Mirror{false}); break;
    case 2: gargoyleFront(cr); break;
    default: gargoyleSide(cr, Mirror{true}); break;
    }
    return canvas;
}

// --- planet body ---------------------------------------------------------------------------------

// One hexagonal basalt column: lit left face, middle face, shaded right face, pale top.
// `lean` moves the foot sideways, so a pillar can stand on the globe below a ledge out over space.
void basaltColumn(cairo_t* cr, double cx, double topY, double halfW, double baseY, int seed, double lean = 0)
{
    const double h = halfW * 0.3;
    const double l = cx - halfW, ml = cx - halfW * 0.5, mr = cx + halfW * 0.5, r = cx + halfW;
    const double faces[3][8] = {
        {l, topY, ml, topY + h, ml + lean, baseY + h, l + lean, baseY},
        {ml, topY + h, mr, topY + h, mr + lean, baseY + h, ml + lean, baseY + h},
        {mr, topY + h, r, topY, r + lean, baseY, mr + lean, baseY + h},
    };
    const Colour tones[3] = {pal::rockDark.mix(pal::rock, 0.2), pal::basalt.mix(pal::rockDark, 0.35),
                             pal::basalt.darker(0.3).mix(pal::lavaDeep, 0.15)};
    for (int f = 0; f < 3; ++f) {
        cairo_move_to(cr, faces[f][0], faces[f][1]);
        for (int i = 1; i < 4; ++i)
            cairo_line_to(cr, faces[f][2 * i], faces[f][2 * i + 1]);
        cairo_close_path(cr);
        paint::fillVertical(cr, tones[f].lighter(0.08), tones[f].darker(0.25));
        paint::noiseFill(cr, {pal::basalt.darker(0.3).alpha(0.35), pal::rockLight.alpha(0.12), 0.12, 3, 1.6, seed + f});
        paint::outline(cr, pal::outline.alpha(0.7), 1.5);
    }
    // Silhouette and top face.
    cairo_move_to(cr, l + lean, baseY);
    cairo_line_to(cr, l, topY);
    cairo_line_to(cr, ml, topY - h);
    cairo_line_to(cr, mr, topY - h);
    cairo_line_to(cr, r, topY);
    cairo_line_to(cr, r + lean, baseY);
    paint::outline(cr);
    cairo_move_to(cr, l, topY);
    cairo_line_to(cr, ml, topY - h);
    cairo_line_to(cr, mr, topY - h);
    cairo_line_to(cr, r, topY);
    cairo_line_to(cr, mr, topY + h);
    cairo_line_to(cr, ml, topY + h);
    cairo_close_path(cr);
    paint::fillLinear(cr, {pal::rock.mix(pal::rockLight, 0.2), pal::rockDark.mix(pal::rock, 0.4),
                           pal::rockDark.mix(pal::basalt, 0.4)});
    paint::edgeHighlight(cr, pal::highlight.alpha(0.3), 1.5);
    paint::outline(cr);
}

// Short columns standing on the globe in front of a tall one; `side` puts them inwards.
void columnFoot(cairo_t* cr, const Ledge& ledge, double halfW, int side, int seed)
{
    const double x1 = ledge.cx + side * (halfW + 2);
    const double x2 = ledge.cx + side * (halfW - 12);
    paint::ellipsePath(cr, (x1 + x2) / 2, ledge.topY + 64, 30, 8);
    paint::fill(cr, pal::shadow.alpha(0.4));
    cairo_new_path(cr);
    basaltColumn(cr, x1, ledge.topY + 34, 10, ledge.topY + 60, seed + 10);
    basaltColumn(cr, x2, ledge.topY + 44, 13, ledge.topY + 66, seed + 20);
}

// Glowing cracks: short random walks over the surface.
void lavaCracks(Canvas& canvas, Rng& rng)
{
    cairo_t* cr = canvas.cr();
    for (int i = 0; i < 26; ++i) {
        double angle = rng.uniform(0, 2 * kPi);
        const double dist = std::sqrt(rng.unit()) * (kSphereR - 22);
        double x = kSphereCx + std::cos(angle) * dist;
        double y = kSphereCy + std::sin(angle) * dist;
        std::vector<double> pts{x, y};
        double heading = rng.uniform(0, 2 * kPi);
        const int steps = rng.range(3, 6);
        for (int s = 0; s < steps; ++s) {
            heading += rng.uniform(-0.9, 0.9);
            const double len = rng.uniform(9, 18);
            x += std::cos(heading) * len;
            y += std::sin(heading) * len;
            pts.push_back(x);
            pts.push_back(y);
        }
        const double width = rng.uniform(1.6, 3.2);
        strokeGlow(canvas, pts, width + 5, 4, pal::lava.alpha(0.55));
        paint::curvePath(cr, pts);
        paint::outlinePreserve(cr, pal::lavaDeep, width + 1.2);
        paint::outlinePreserve(cr, pal::lava, width);
        paint::outline(cr, pal::lavaHot.alpha(0.8), width * 0.4);
    }
}

// The empty crater: a rough rocky lip around a dark, cooled hollow with a faint ember glow.
void crater(cairo_t* cr)
{
    Rng rng(0xc7a7e5);
    std::vector<double> lip;
    for (int i = 0; i < 28; ++i) {
        const double a = 2 * kPi * i / 28;
        const double jitter = rng.uniform(-3.5, 3.5);
        lip.push_back(kCraterCx + std::cos(a) * (kCraterRx + 7 + jitter));
        lip.push_back(kCraterCy + 2 + std::sin(a) * (kCraterRy + 8 + jitter * 0.6));
    }
    paint::blobPath(cr, lip.data(), 28);
    paint::dropShadow(cr, 3, 5, 5, pal::shadow.alpha(0.5));
    paint::fillShaded(cr, {pal::rockLight.mix(pal::rock, 0.45), pal::rockDark.mix(pal::rock, 0.3), pal::basalt});
    paint::noiseFill(cr, {pal::basalt.alpha(0.45), pal::rockLight.alpha(0.2), 0.09, 4, 1.6, 12});
    paint::edgeHighlight(cr, pal::highlight.alpha(0.3), 2.5);
    paint::outline(cr);
    // Inner wall: shaded at the back (top), warmer towards the floor.
    paint::ellipsePath(cr, kCraterCx, kCraterCy + 1, kLakeRx + 5, kLakeRy + 5);
    paint::fillVertical(cr, pal::basalt.darker(0.55), pal::rockDark.mix(pal::lavaDeep, 0.3));
    paint::noiseFill(cr, {pal::basalt.darker(0.4).alpha(0.6), pal::lavaDeep.alpha(0.3), 0.05, 4, 1.6, 77});
    paint::rimLight(cr, pal::lavaDeep.alpha(0.5), 4);
    paint::outline(cr);
    paint::ellipsePath(cr, kCraterCx, kCraterCy + 14, 50, 12);
    paint::glow(cr, 10, pal::lavaDeep.alpha(0.45));
    cairo_new_path(cr);
}

// A small volcanic cone with a glowing vent, a lava drip and a wisp of smoke.
void ventCone(Canvas& canvas, double cx, double baseY, double halfW, double height, int seed)
{
    cairo_t* cr = canvas.cr();
    const double topY = baseY - height;
    const double ventW = halfW * 0.32;
    paint::ellipsePath(cr, cx + 3, baseY + 2, halfW + 4, halfW * 0.22);
    paint::fill(cr, pal::shadow.alpha(0.4));
    cairo_new_path(cr);
    blob(cr, Mirror{}, {cx - halfW, baseY, cx - halfW * 0.55, baseY - height * 0.45, cx - ventW, topY,
                        cx + ventW, topY, cx + halfW * 0.55, baseY - height * 0.45, cx + halfW, baseY,
                        cx, baseY + halfW * 0.16});
    paint::fillShaded(cr, kBasalt);
    paint::noiseFill(cr, {pal::basalt.darker(0.3).alpha(0.5), pal::rock.alpha(0.25), 0.1, 4, 1.6, seed});
    paint::edgeHighlight(cr, pal::highlight.alpha(0.25), 2);
    paint::rimLight(cr, pal::lava.alpha(0.5), 2.5);
    paint::outline(cr);
    // Drip running down the lit flank.
    const std::vector<double> drip{cx - ventW * 0.4, topY + 2, cx - ventW * 0.9, topY + height * 0.35,
                                   cx - halfW * 0.38, topY + height * 0.7};
    strokeGlow(canvas, drip, 6, 3, pal::lava.alpha(0.6));
    paint::curvePath(cr, drip);
    paint::outlinePreserve(cr, pal::outline, 4.5);
    paint::outlinePreserve(cr, pal::lava, 2.6);
    paint::outline(cr, pal::lavaHot, 1.0);
    paint::ellipsePath(cr, cx, topY + 1, ventW + 1, ventW * 0.38);
    paint::glow(cr, 5, pal::lava.alpha(0.9));
    paint::fillShaded(cr, {pal::lavaHot, pal::lava, pal::lavaDeep});
    paint::outline(cr, pal::outline, 2.0);
    // Smoke: a few soft puffs drifting up and right.
    for (int i = 0; i < 3; ++i) {
        const double r = ventW * (0.7 + 0.35 * i);
        paint::ellipsePath(cr, cx + 3 + i * 5, topY - 7 - i * 9, r, r * 0.85);
        paint::fill(cr, pal::rockLight.mix(pal::spaceHaze, 0.4).alpha(0.32 - i * 0.08));
        cairo_new_path(cr);
    }
}

// Loose boulders resting on the crater lip.
void lipBoulders(cairo_t* cr, Rng& rng)
{
    const double angles[] = {2.75, 2.98, 0.42, 1.15, 1.32, 6.0};
    for (const double a : angles) {
        const double bx = kCraterCx + std::cos(a) * (kCraterRx + 6);
        const double by = kCraterCy + 2 + std::sin(a) * (kCraterRy + 7);
        const double r = rng.uniform(7, 11);
        blob(cr, Mirror{}, {bx - r, by + r * 0.2, bx - r * 0.6, by - r * 0.7, bx + r * 0.5, by - r * 0.8,
                            bx + r, by, bx + r * 0.3, by + r * 0.55, bx - r * 0.5, by + r * 0.6});
        paint::dropShadow(cr, 1.5, 2.5, 1.5, pal::shadow.alpha(0.4));
        paint::fillShaded(cr, {pal::rock, pal::rockDark, pal::basalt});
        paint::outline(cr, pal::outline, 2.0);
    }
}

Canvas planetBody()
{
    Canvas canvas = placedCanvas(kBodyW, kBodyH, kBodyX, kBodyY);
    cairo_t* cr = canvas.cr();
    // Pillars for the two side gargoyles, their feet behind the globe.
    for (const lava::Pillar& pillar : lava::pillars) {
        const Ledge ledge = ledgeUnder(pillar.gargoyle);
        basaltColumn(cr, ledge.cx, ledge.topY - 3, pillar.halfWidth, pillar.foot.y, 5 + (pillar.gargoyle == 3),
                     pillar.foot.x - ledge.cx);
    }

    paint::PlanetStyle style;
    style.ramp = {pal::rock.mix(pal::lavaDeep, 0.35), pal::rockDark.mix(pal::basalt, 0.3), pal::basalt.darker(0.5)};
    style.surface.low = pal::basalt.darker(0.4).alpha(0.75);
    style.surface.high = pal::rock.alpha(0.18);
    style.surface.scale = 0.026;
    style.surface.contrast = 3.2;
    style.surface.seed = 31;
    style.atmosphere = pal::lava.alpha(0.45);
    style.atmosphereBlur = 6; // a thin haze: the globe sits near the bottom of the planet square
    style.rim = pal::lava.mix(pal::lavaHot, 0.3);
    style.shadowStrength = 0.5;
    paint::planetBody(cr, kSphereCx, kSphereCy, kSphereR, style);

    // Cracks, clipped to the globe.
    cairo_save(cr);
    paint::ellipsePath(cr, kSphereCx, kSphereCy, kSphereR - 3, kSphereR - 3);
    cairo_clip(cr);
    Rng rng(0x1a7a);
    lavaCracks(canvas, rng);
    // A few boulders scattered on the surface.
    for (int i = 0; i < 9; ++i) {
        const double angle = rng.uniform(0, 2 * kPi);
        const double dist = std::sqrt(rng.unit()) * (kSphereR - 30);
        const double bx = kSphereCx + std::cos(angle) * dist;
        const double by = kSphereCy + std::sin(angle) * dist;
        if (std::abs(bx - kCraterCx) < kCraterRx + 20 && std::abs(by - kCraterCy) < kCraterRy + 18)
            continue;
        const double r = rng.uniform(5, 10);
        blob(cr, Mirror{}, {bx - r, by, bx - r * 0.5, by - r * 0.8, bx + r * 0.6, by - r * 0.7, bx + r, by,
                            bx + r * 0.4, by + r * 0.5, bx - r * 0.6, by + r * 0.5});
        paint::dropShadow(cr, 2, 3, 2, pal::shadow.alpha(0.35));
        paint::fillShaded(cr, kBasalt);
        paint::outline(cr, pal::outline, 2.0);
    }
    cairo_restore(cr);

    // Terrace on the summit for the top gargoyle.
    columnFoot(cr, kRightLedge, 32, -1, 5);
    columnFoot(cr, kLeftLedge, 30, 1, 6);
    basaltColumn(cr, kTopLedge.cx - 38, kTopLedge.topY + 10, 12, kTopLedge.topY + 26, 60);
    basaltColumn(cr, kTopLedge.cx + 37, kTopLedge.topY + 14, 11, kTopLedge.topY + 28, 61);
    basaltColumn(cr, kTopLedge.cx, kTopLedge.topY - 3, 32, kTopLedge.topY + 16, 62);
    crater(cr);
    Rng boulders(0xb01d);
    lipBoulders(cr, boulders);
    ventCone(canvas, 160, 440, 34, 36, 70);
    ventCone(canvas, 352, 452, 24, 24, 71);
    return canvas;
}

// --- pool -----------------------------------------------------------------------------------------

// Lava surface filling the crater to `fill` (0..1); `phase` animates crust and bubbles.
Canvas pool(double fill, int phase, bool full)
{
    Canvas canvas = placedCanvas(kPoolW, kPoolH, kPoolX, kPoolY);
    cairo_t* cr = canvas.cr();
    const double rx = kLakeRx * (0.42 + 0.58 * fill);
    const double ry = kLakeRy * (0.42 + 0.58 * fill);
    const double cy = kCraterCy + 1 + (kLakeRy - ry) * 0.55;
    // Heat glow washing over the crater walls.
    paint::ellipsePath(cr, kCraterCx, cy, rx, ry);
    paint::glow(cr, full ? 9 : 6, pal::lava.alpha(full ? 0.75 + 0.1 * (phase % 2) : 0.55));
    paint::fillShaded(cr, {pal::lavaHot, pal::lava, pal::lavaDeep});
    // Dark crust plates; the full pool's plates drift a little further every frame.
    const paint::NoiseStyle crust{pal::lavaDeep.darker(0.35).alpha(0.75), pal::lavaHot.alpha(0.0), 0.045, 4, 2.6, 90};
    const double drift = full ? phase * 5.0 : 0.0;
    cairo_save(cr);
    cairo_translate(cr, drift, drift * 0.3);
    cairo_new_path(cr);
    paint::ellipsePath(cr, kCraterCx - drift, cy - drift * 0.3, rx, ry);
    paint::noiseFill(cr, crust);
    cairo_restore(cr);
    cairo_new_path(cr);
    paint::ellipsePath(cr, kCraterCx, cy, rx, ry);
    paint::edgeHighlight(cr, pal::lavaHot.alpha(0.8), 3);
    paint::outline(cr, pal::lavaDeep.darker(0.3), 2.0);
    // Bubbles: each grows over the frames and pops, so the full pool seethes.
    Rng rng(0xb0b + static_cast<std::uint64_t>(full ? 1 : 0));
    const int bubbles = full ? 7 : static_cast<int>(2 + fill * 3);
    for (int i = 0; i < bubbles; ++i) {
        const double a = rng.uniform(0, 2 * kPi);
        const double d = std::sqrt(rng.unit()) * 0.75;
        const double bx = kCraterCx + std::cos(a) * rx * d;
        const double by = cy + std::sin(a) * ry * d;
        const int age = (phase + i) % 4;
        const double r = full ? 2.0 + age * 1.6 : rng.uniform(1.8, 3.5);
        if (full && age == 3) {
            // Popped: a bright ring.
            paint::ellipsePath(cr, bx, by, r + 1, (r + 1) * 0.55);
            paint::outline(cr, pal::lavaHot, 1.4);
            continue;
        }
        paint::ellipsePath(cr, bx, by, r, r * 0.75);
        paint::fillShaded(cr, {pal::lavaHot, pal::lava, pal::lavaDeep});
        paint::outline(cr, pal::lavaDeep, 1.1);
        paint::specular(cr, bx - r * 0.35, by - r * 0.3, r * 0.4, r * 0.25, 0.8);
    }
    return canvas;
}

// --- streams --------------------------------------------------------------------------------------

// Room round a stream's path for its glow and round end; the scene places the frames this much further up and left.
constexpr int kStreamMargin = 12;
struct Stream {
    int gargoyle; // whose stream: its frames and its place come from the layout
    int w, h;
    std::vector<double> path;
    double startWidth, endWidth;
};

// Points along the smooth curve through `xy`, about every `step` pixels.
std::vector<double> sampleCurve(const std::vector<double>& xy, double step)
{
    const int n = static_cast<int>(xy.size() / 2);
    const auto p = [&](int i, int c) { return xy[2 * std::clamp(i, 0, n - 1) + c]; };
    std::vector<double> out;
    for (int i = 0; i + 1 < n; ++i) {
        const double chord = std::hypot(p(i + 1, 0) - p(i, 0), p(i + 1, 1) - p(i, 1));
        const int parts = std::max(1, static_cast<int>(chord / step));
        for (int k = 0; k < parts; ++k) {
            const double u = static_cast<double>(k) / parts;
            for (int c = 0; c < 2; ++c) {
                const double p0 = p(i - 1, c), p1 = p(i, c), p2 = p(i + 1, c), p3 = p(i + 2, c);
                out.push_back(p1 + u * (-0.5 * p0 + 0.5 * p2) + u * u * (p0 - 2.5 * p1 + 2 * p2 - 0.5 * p3) +
                              u * u * u * (-0.5 * p0 + 1.5 * p1 - 1.5 * p2 + 0.5 * p3));
            }
        }
    }
    out.push_back(xy[xy.size() - 2]);
    out.push_back(xy[xy.size() - 1]);
    return out;
}

// A closed ribbon around the sampled centre line, widening from w0 to w1, round at the far end.
void ribbonPath(cairo_t* cr, const std::vector<double>& pts, double w0, double w1)
{
    const int n = static_cast<int>(pts.size() / 2);
    std::vector<double> left, right;
    for (int i = 0; i < n; ++i) {
        const int a = std::max(0, i - 1), b = std::min(n - 1, i + 1);
        double dx = pts[2 * b] - pts[2 * a];
        double dy = pts[2 * b + 1] - pts[2 * a + 1];
        const double len = std::max(1e-6, std::hypot(dx, dy));
        dx /= len;
        dy /= len;
        const double t = static_cast<double>(i) / (n - 1);
        const double half = (w0 + (w1 - w0) * std::sqrt(t)) / 2;
        left.push_back(pts[2 * i] - dy * half);
        left.push_back(pts[2 * i + 1] + dx * half);
        right.push_back(pts[2 * i] + dy * half);
        right.push_back(pts[2 * i + 1] - dx * half);
    }
    cairo_new_sub_path(cr);
    cairo_move_to(cr, left[0], left[1]);
    for (int i = 1; i < n; ++i)
        cairo_line_to(cr, left[2 * i], left[2 * i + 1]);
    const double ex = pts[2 * n - 2], ey = pts[2 * n - 1];
    const double endAngle = std::atan2(left[2 * n - 1] - ey, left[2 * n - 2] - ex);
    cairo_arc_negative(cr, ex, ey, w1 / 2, endAngle, endAngle - kPi);
    for (int i = n - 1; i >= 0; --i)
        cairo_line_to(cr, right[2 * i], right[2 * i + 1]);
    cairo_close_path(cr);
}

// Molten ribbon along the stream's path; the second frame moves the bright streaks on.
void paintStream(Canvas& canvas, const Stream& s, int frame)
{
    cairo_t* cr = canvas.cr();
    const std::vector<double> pts = sampleCurve(s.path, 2.0);
    strokeGlow(canvas, pts, s.endWidth + 3, 3, pal::lava.alpha(0.55));
    ribbonPath(cr, pts, s.startWidth, s.endWidth);
    paint::fill(cr, pal::lavaDeep);
    cairo_new_path(cr);
    ribbonPath(cr, pts, s.startWidth * 0.6, s.endWidth * 0.62);
    paint::fill(cr, pal::lava);
    cairo_new_path(cr);
    ribbonPath(cr, pts, s.startWidth, s.endWidth);
    paint::outline(cr);
    // Streaks of hot lava travel downstream: half a period further in the second frame.
    const double period = 16;
    const double dashes[4] = {5, 2.5, 3, 5.5};
    cairo_save(cr);
    ribbonPath(cr, pts, s.startWidth * 0.8, s.endWidth * 0.8);
    cairo_clip(cr);
    cairo_set_dash(cr, dashes, 4, -(frame * period * 0.5));
    paint::curvePath(cr, pts);
    paint::setColour(cr, pal::lavaHot.alpha(0.85));
    cairo_set_line_width(cr, std::max(1.4, s.endWidth * 0.22));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // Dark crust flecks riding along the edges, offset the other way.
    const double crustDash[2] = {3, period - 3};
    cairo_set_dash(cr, crustDash, 2, -(frame * period * 0.5) - 5);
    for (const double side : {-1.0, 1.0}) {
        std::vector<double> edge(pts);
        for (std::size_t i = 0; i + 3 < edge.size(); i += 2) {
            const double dx = pts[i + 2] - pts[i], dy = pts[i + 3] - pts[i + 1];
            const double len = std::max(1e-6, std::hypot(dx, dy));
            const double t = static_cast<double>(i) / pts.size();
            const double off = side * (s.startWidth + (s.endWidth - s.startWidth) * std::sqrt(t)) * 0.3;
            edge[i] -= dy / len * off;
            edge[i + 1] += dx / len * off;
        }
        paint::curvePath(cr, edge);
        paint::setColour(cr, pal::lavaDeep.darker(0.35).alpha(0.8));
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    // Splash where it lands.
    const std::size_t n = pts.size();
    const double ex = pts[n - 2];
    const double ey = pts[n - 1];
    Rng rng(0x5a + static_cast<std::uint64_t>(frame));
    for (int i = 0; i < 5; ++i) {
        const double dx = rng.uniform(-10, 10);
        const double dy = rng.uniform(-8, 0);
        const double r = rng.uniform(1.2, 2.2);
        paint::ellipsePath(cr, ex + dx, ey + dy, r, r);
        paint::fill(cr, i % 2 ? pal::lavaHot : pal::lava);
        cairo_new_path(cr);
    }
}

// A gargoyle's stream from its mouth towards the pool.
Canvas streamFrame(const Stream& s, int frame)
{
    const layout::Point at = lava::gargoyles[s.gargoyle].streamAt;
    Canvas canvas = placedCanvas(s.w + 2 * kStreamMargin, s.h + 2 * kStreamMargin, at.x, at.y);
    paintStream(canvas, s, frame);
    return canvas;
}

// --- the streamless gargoyle's heat ----------------------------------------------------------------

// The centre gargoyle pours no stream of its own, so facing its way it shows the lava otherwise:
// its stone glows from behind and a tongue of lava wells from under its plinth into the pool.
// Drawn behind it and no wider than its picture, so it shows only round its outline and below it.
constexpr int kHeatH = 180;
// How far in from the frame's sides the halo fades out, so it is never sliced flat by the frame.
constexpr double kHeatFade = 7;

// Fades `layer` to nothing towards its edges (its own pixels: no placement).
void fadeEdges(const Canvas& layer, double reach)
{
    cairo_t* cr = layer.cr();
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
    const double w = layer.width();
    const double h = layer.height();
    for (const bool across : {true, false}) {
        const double length = across ? w : h;
        cairo_pattern_t* ramp = across ? cairo_pattern_create_linear(0, 0, w, 0) : cairo_pattern_create_linear(0, 0, 0, h);
        // Clear for two pixels at each end, then rising over `reach`.
        const double clear = 2 / length;
        cairo_pattern_add_color_stop_rgba(ramp, clear, 0, 0, 0, 0);
        cairo_pattern_add_color_stop_rgba(ramp, clear + reach / length, 0, 0, 0, 1);
        cairo_pattern_add_color_stop_rgba(ramp, 1 - clear - reach / length, 0, 0, 0, 1);
        cairo_pattern_add_color_stop_rgba(ramp, 1 - clear, 0, 0, 0, 0);
        cairo_set_source(cr, ramp);
        cairo_paint(cr);
        cairo_pattern_destroy(ramp);
    }
    cairo_restore(cr);
}

Canvas centreHeat(int frame)
{
    const layout::Point at = lava::centreHeatAt;
    Canvas canvas = placedCanvas(kGargoyleW, kHeatH, at.x, at.y);
    cairo_t* cr = canvas.cr();
    // Halo: the silhouette of the facing that pours, blurred, in lava colours.
    const Canvas figure = gargoyle(lava::correctFacing[lava::streamlessGargoyle]);
    Canvas halo(kGargoyleW, kHeatH);
    paint::setColour(halo.cr(), pal::lavaHot.mix(pal::lava, 0.5));
    cairo_mask_surface(halo.cr(), figure.surface(), 0, 0);
    blurLayer(halo, 6);
    fadeEdges(halo, kHeatFade);
    // Laid on several times for a hot edge right round the stone; one pass less flickers.
    layOver(canvas, halo, frame == 0 ? 4 : 3);
    // The tongue: over the crater lip and down into the lake at every fill level.
    const Stream tongue{lava::streamlessGargoyle, 0, 0, {245, 249, 245.5, 262, 246, 282, 246, 308}, 22, 40};
    paintStream(canvas, tongue, frame);
    // Embers rising round the figure; the second frame lifts them on.
    Rng rng(0xe3b);
    for (int i = 0; i < 9; ++i) {
        const double ex = at.x + rng.uniform(10, kGargoyleW - 10);
        const double ey = at.y + rng.uniform(16, 90) - frame * 5;
        const double r = rng.uniform(1.0, 1.9);
        paint::starDot(cr, ex, ey, r, i % 3 ? pal::lavaHot : pal::lava, r * 2.5);
    }
    return canvas;
}

// --- orb --------------------------------------------------------------------------------------------

Canvas orb()
{
    Canvas canvas(kOrbSize, kOrbSize);
    cairo_t* cr = canvas.cr();
    const double c = kOrbSize / 2.0;
    const double r = kOrbSize * 0.38;
    paint::ellipsePath(cr, c, c, r, r);
    paint::glow(cr, 4, pal::lava.alpha(0.9));
    paint::fillShaded(cr, pal::lavaOrbRamp);
    paint::noiseFill(cr, {pal::lavaDeep.alpha(0.65), pal::lavaHot.alpha(0.5), 0.16, 4, 2.2, 4});
    paint::rimLight(cr, pal::lavaHot.alpha(0.8), 2.0);
    paint::outline(cr);
    paint::specular(cr, c - r * 0.38, c - r * 0.42, r * 0.38, r * 0.22, 0.9);
    paint::sparkle(cr, c + r * 0.62, c - r * 0.66, 6, pal::starWhite);
    return canvas;
}

} // namespace

ASSETGEN_JOB(lava_planet)
{
    SheetBuilder sheet(lava::sheet);
    sheet.add(lava::planet.frame, planetBody());
    sheet.add(lava::orb.frame, orb());
    for (int facing = 0; facing < lava::facingCount; ++facing)
        sheet.add(lava::gargoyleFrames[facing], gargoyle(facing));

    const Stream streams[] = {
        {0, 16, 148, {242.5, 71, 242.5, 100, 242.5, 140, 243, 170, 243, 212}, 5, 9},
        {1, 112, 196,
         {391, 123, 385, 129, 379, 142, 376, 158, 371, 182, 366, 210, 366, 240, 358, 268, 340, 292, 318, 306},
         5, 12},
        {3, 108, 194,
         {107, 127, 112, 133, 118, 146, 124, 165, 130, 190, 137, 218, 145, 245, 160, 272, 178, 293, 198, 306},
         5, 12},
    };
    for (const Stream& s : streams) {
        for (int frame = 0; frame < lava::streamFrameCount; ++frame)
            sheet.add(lava::gargoyles[s.gargoyle].streamFrames[frame], streamFrame(s, frame));
    }

    for (int frame = 0; frame < lava::centreHeatFrameCount; ++frame)
        sheet.add(lava::centreHeatFrames[frame], centreHeat(frame));

    const double fills[3] = {0.0, 0.45, 0.8};
    for (int level = 0; level < lava::poolLevelCount; ++level)
        sheet.add(lava::poolLevelFrames[level], pool(fills[level], level, false));
    for (int phase = 0; phase < lava::poolFullFrameCount; ++phase)
        sheet.add(lava::poolFullFrames[phase], pool(1.0, phase, true));
    sheet.write(out);
}

} // namespace assetgen
