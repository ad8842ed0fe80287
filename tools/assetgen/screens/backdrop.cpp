/*
 * Paints a starry sky and two styles of lettering onto the caller's cairo context. The sky is
 * shaded pixel by pixel, then stars from one seeded generator go on top, and the calm spots weaken
 * both. Each kind of lettering builds one text path and paints its layers from back to front, so
 * the order of those calls decides what covers what.
 */
#include "screens/backdrop.h"

#include "kit/paint.h"
#include "kit/rng.h"

#include <algorithm>
#include <cmath>

namespace assetgen::screens {

namespace {

// 0 where the sky may be busy, up to 1 inside a calm spot.
double calmness(const std::vector<CalmSpot>& calm, double x, double y)
{
    double c = 0;
    for (const CalmSpot& spot : calm) {
        const double d = std::hypot(x - spot.x, y - spot.y);
        // The strongest spot wins, so overlapping spots do not add up. With radius 100 and
        // strength 1 the result is 1 up to 100 pixels away and 0 from 150.
        c = std::max(c, spot.strength * (1.0 - paint::smoothStep(spot.radius, spot.radius * 1.5, d)));
    }
    return c;
}

// Deterministic per-pixel jitter in -0.5..0.5, to break gradient banding.
double dither(int x, int y)
{
    // Packs x and y into separate halves, so every pixel starts from a different number. The
    // 32-bit casts keep a negative y from spilling its sign into x's half.
    std::uint64_t z = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) ^ static_cast<std::uint32_t>(y);
    z += 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return (z & 0xFFFF) / 65535.0 - 0.5;
}

} // namespace

void paintSpace(cairo_t* cr, int width, int height, std::uint64_t seed, const std::vector<CalmSpot>& calm,
                double nebulaStrength)
{
    // Seeds 5 and 102 give the same nebula, but different star sequences, as those use the whole
    // seed.
    const int noiseSeed = static_cast<int>(seed % 97);
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, width, height);
    paint::shadePixels(cr, [&](double x, double y) {
        // Sky: deep at the top, a touch of haze low down, darker corners.
        const double v = y / height;
        Colour sky = palette::spaceDeep.mix(palette::spaceMid, 0.35 + 0.5 * v);
        const double cx = (x / width - 0.5) * 1.3;
        const double cy = (y / height - 0.5) * 1.3;
        // The mix towards the darker tone is 0 in the centre and about 0.76 in the corners: 0.65
        // squared, twice, times 0.9.
        sky = sky.mix(palette::spaceDeep.darker(0.3), std::clamp((cx * cx + cy * cy) * 0.9, 0.0, 0.8));

        // Even full calmness leaves a fifth of the nebula.
        const double quiet = 1.0 - 0.8 * calmness(calm, x, y);
        const double density = paint::fbm(x * 0.0045, y * 0.0045, 5, noiseSeed);
        const double hue = paint::fbm(x * 0.0025 + 40, y * 0.0025 + 17, 3, noiseSeed + 1);
        const double dust = paint::fbm(x * 0.012 + 5, y * 0.012 + 9, 4, noiseSeed + 2);
        const double amount = paint::smoothStep(-0.15, 0.75, density) * nebulaStrength * quiet;
        Colour cloud = palette::nebulaViolet.mix(palette::nebulaRose, paint::smoothStep(-0.4, 0.5, hue));
        // Teal takes the low end of the same noise whose high end is rose, leaving violet between
        // them.
        cloud = cloud.mix(palette::nebulaTeal, paint::smoothStep(0.1, 0.7, -hue) * 0.8);
        Colour c = sky.mix(cloud, amount * 0.55);
        // Bright filaments in the densest parts, dark dust lanes across them.
        c = c.mix(palette::nebulaRose.lighter(0.35),
                  paint::smoothStep(0.55, 1.0, density) * 0.25 * nebulaStrength * quiet);
        // Scaled by the cloud's own amount, so dust darkens only where there is nebula to cover.
        c = c.mix(palette::spaceDeep, paint::smoothStep(0.1, 0.6, dust) * amount * 0.6);
        // At most half an 8-bit step either way, and equal in all three channels, so it shifts
        // brightness and not hue.
        const double j = dither(static_cast<int>(x), static_cast<int>(y)) / 255.0;
        return Colour{c.r + j, c.g + j, c.b + j, 1.0};
    });
    cairo_new_path(cr);

    Rng rng(seed);
    const auto starColour = [&]() {
        const double pick = rng.unit();
        return pick < 0.6 ? palette::starWhite : pick < 0.82 ? palette::starCool : palette::starWarm;
    };
    // Faint dust of tiny stars everywhere.
    const int tiny = width * height / 1400;
    for (int i = 0; i < tiny; ++i) {
        const double x = rng.uniform(0, width);
        const double y = rng.uniform(0, height);
        const double a = rng.uniform(0.25, 0.8) * (1.0 - 0.4 * calmness(calm, x, y));
        paint::starDot(cr, x, y, rng.uniform(0.45, 0.95), starColour().alpha(a));
    }
    // Brighter stars with halos, kept out of the calm places.
    const int bright = width * height / 9000;
    for (int i = 0; i < bright; ++i) {
        const double x = rng.uniform(0, width);
        const double y = rng.uniform(0, height);
        const double r = rng.uniform(0.9, 1.6);
        const Colour c = starColour();
        // A skipped star is not replaced and leaves its last two draws untaken, so changing the
        // calm spots also moves the bright stars and sparkles after it.
        if (calmness(calm, x, y) > 0.5)
            continue;
        paint::starDot(cr, x, y, r, c.alpha(rng.uniform(0.7, 1.0)), r * rng.uniform(3, 6));
    }
    // A few sparkles for life.
    const int sparkles = std::max(3, width * height / 60000);
    for (int i = 0; i < sparkles; ++i) {
        const double x = rng.uniform(10, width - 10);
        const double y = rng.uniform(10, height - 10);
        const double r = rng.uniform(5, 9);
        const Colour c = starColour();
        // Stricter than the 0.5 for bright stars, so sparkles keep further from a spot's centre.
        // All draws are already made here, so a skip does not shift later sparkles.
        if (calmness(calm, x, y) > 0.2)
            continue;
        paint::sparkle(cr, x, y, r, c.alpha(0.9));
    }
    cairo_restore(cr);
}

void headline(cairo_t* cr, const std::string& text, double cx, double baseline, double size, double tracking)
{
    cairo_save(cr);
    cairo_new_path(cr);
    paint::textPathSpaced(cr, paint::Font::SansBold, text, cx, baseline, size, tracking, paint::Align::Centre);
    paint::glow(cr, size * 0.18, palette::nebulaRose.alpha(0.35));
    paint::dropShadow(cr, size * 0.03, size * 0.06, size * 0.05, palette::shadow.alpha(0.8));
    // The stroke straddles the letter edges; the fill painted later covers its inner half.
    paint::outlinePreserve(cr, palette::outline, paint::kOutline * 2.4);
    // The gradient spans the height of the path itself, so its colours fit the letters at any
    // size.
    const paint::Box box = paint::pathBox(cr);
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, box.y, 0, box.y + box.h);
    const auto stop = [&](double at, Colour c) { cairo_pattern_add_color_stop_rgba(gradient, at, c.r, c.g, c.b, c.a); };
    stop(0.0, hex(0xfffbea));
    stop(0.45, hex(0xffe39a));
    stop(0.55, palette::uiAccent);
    stop(1.0, hex(0xe5773a));
    cairo_set_source(cr, gradient);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so this gives up only the local one.
    cairo_pattern_destroy(gradient);
    // The path is still needed here, hence the preserving fill above. The minimum width applies
    // below size 60: size 44 would give 1.1, so 1.5 is used.
    paint::edgeHighlight(cr, Colour{1, 1, 1, 0.7}, std::max(1.5, size * 0.025));
    paint::rimLight(cr, hex(0xffb3c9).alpha(0.6), std::max(1.5, size * 0.02));
    cairo_new_path(cr);
    cairo_restore(cr);
}

void caption(cairo_t* cr, const std::string& text, double cx, double baseline, double size, Colour colour, bool bold)
{
    cairo_save(cr);
    cairo_new_path(cr);
    paint::textPath(cr, bold ? paint::Font::SansBold : paint::Font::Sans, text, cx, baseline, size,
                    paint::Align::Centre);
    paint::glow(cr, size * 0.35, palette::shadow.alpha(0.85));
    // Size 14 would give 1.96, so 2 is used; size 24 gives 3.36. The fill comes last to keep the
    // letters their full weight.
    paint::outlinePreserve(cr, palette::outline.alpha(0.9), std::max(2.0, size * 0.14));
    paint::fill(cr, colour);
    cairo_new_path(cr);
    cairo_restore(cr);
}

} // namespace assetgen::screens
