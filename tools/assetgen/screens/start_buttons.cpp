// The title's start button, plain and lit; both exactly fill the 262 x 52 click area.
#include "kit/paint.h"
#include "registry.h"

#include "common/screen_layout.h"

namespace {

using namespace assetgen;
using namespace assetgen::paint;

// Paints one pill-shaped button in two colour schemes and writes each as its own picture. Both
// pictures come from the same painter, so the shape, the letters and the sparkle centres line up
// when one replaces the other.
constexpr int kWidth = layout::screens::titleButtonWidth;
constexpr int kHeight = layout::screens::titleButtonHeight;

Canvas paintButton(bool lit)
{
    Canvas canvas(kWidth, kHeight);
    cairo_t* cr = canvas.cr();
    // Inset by 2 on each side to leave room for the outline. At 262 x 52 the pill is 258 x 48 with
    // radius 24, so its ends are half circles.
    roundedRectPath(cr, 2, 2, kWidth - 4, kHeight - 4, (kHeight - 4) / 2.0);
    if (lit) {
        fillVertical(cr, hex(0xfff2c2), hex(0xf29a45));
        edgeHighlight(cr, Colour{1, 1, 1, 0.95}, 4);
        rimLight(cr, hex(0xc8542f).alpha(0.7), 3);
    } else {
        fillVertical(cr, hex(0x4a3a86), hex(0x231a4a));
        edgeHighlight(cr, hex(0x9d8be0).alpha(0.7), 3);
        rimLight(cr, palette::rimLight.alpha(0.35), 2);
    }
    outline(cr);
    // Shine band across the upper half.
    roundedRectPath(cr, 14, 6, kWidth - 28, 14, 7);
    fillVertical(cr, Colour{1, 1, 1, lit ? 0.55 : 0.22}, Colour{1, 1, 1, 0});
    cairo_new_path(cr);

    const double baseline = 36;
    textPathSpaced(cr, Font::SansBold, "START", kWidth / 2.0, baseline, 26, 5, Align::Centre);
    if (lit) {
        fill(cr, palette::outline);
    } else {
        // Stroked before the fill, which then covers the inner half of the line and leaves 1.5
        // pixels round each letter.
        outlinePreserve(cr, palette::outline, 3);
        fill(cr, palette::uiText);
    }
    cairo_new_path(cr);
    // Small sparkles at the ends invite a click.
    const Colour spark = lit ? hex(0xffffff) : palette::uiAccent.alpha(0.85);
    sparkle(cr, 44, 26, lit ? 9 : 7, spark);
    sparkle(cr, kWidth - 44, 26, lit ? 9 : 7, spark);
    return canvas;
}

} // namespace

ASSETGEN_JOB(start_buttons)
{
    paintButton(false).writePng(out.assets / "start.png");
    paintButton(true).writePng(out.assets / "start-over.png");
}
