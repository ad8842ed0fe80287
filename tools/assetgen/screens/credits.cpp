// The credits that rise over the last scene: roles and thanks beside Gaia's face, then a
// closing card that says how to leave.
#include "kit/paint.h"
#include "registry.h"
#include "screens/backdrop.h"
#include "screens/credits_layout.h"

#include <string>

namespace {

using namespace assetgen;
using namespace assetgen::paint;
namespace credits = assetgen::credits;

constexpr double kCentre = credits::column.x + credits::column.w / 2.0;

struct Credit {
    const char* role;
    const char* who;
};

constexpr Credit kCredits[] = {
    {"Design, code, art, sound and music", "the Lumivor team"},
    {"Every picture and every note made by", "our own little generator"},
    {"Made with", "SFML, cairo and picojson"},
    {"Lettering", "DejaVu fonts"},
    {"Thanks to", "everyone who shares free software"},
};

// The largest size up to `size` at which the line fits `width`.
double fitted(Font font, const std::string& text, double size, double width = credits::column.w)
{
    while (size > 8.0 && textWidth(font, text, size) > width)
        size -= 0.5;
    return size;
}

void roleAndName(cairo_t* cr, const Credit& credit, double baseline)
{
    screens::caption(cr, credit.role, kCentre, baseline, fitted(Font::Sans, credit.role, 14), palette::uiAccent);
    screens::caption(cr, credit.who, kCentre, baseline + 22, fitted(Font::SansBold, credit.who, 18), palette::uiText,
                     true);
}

// A rounded, softly glowing panel; no path left.
void panel(cairo_t* cr, const credits::Box& box, double corner, Colour halo, Colour inside)
{
    cairo_new_path(cr);
    roundedRectPath(cr, box.x, box.y, box.w, box.h, corner);
    glow(cr, corner * 0.6, halo);
    fill(cr, inside);
    cairo_new_path(cr);
}

// The last thing the rise brings into view: thanks, and the key that ends the program.
void closingCard(cairo_t* cr)
{
    const credits::Box& card = credits::card;
    panel(cr, card, 18, palette::irisLight.alpha(0.35), palette::spaceDeep.alpha(0.8));
    roundedRectPath(cr, card.x + 1.5, card.y + 1.5, card.w - 3, card.h - 3, 17);
    setColour(cr, palette::uiAccent.alpha(0.7));
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    const std::string thanks = "Thank you for playing!";
    screens::caption(cr, thanks, kCentre, card.y + 44, fitted(Font::SansBold, thanks, 24, card.w - 48), palette::uiText,
                     true);
    screens::caption(cr, "Esc to quit", kCentre, card.y + 78, 16, palette::uiAccent);
    sparkle(cr, card.x + 16, card.y + 16, 6, palette::starWhite);
    sparkle(cr, card.x + card.w - 16, card.y + card.h - 16, 5, palette::starWhite);
}

// The veil behind the words: a soft-edged wash only as wide as the column, so the globe beside
// the face stays clear and the planet shows through it dimmed.
void veil(cairo_t* cr)
{
    const credits::Box& box = credits::veil;
    cairo_new_path(cr);
    roundedRectPath(cr, box.x, box.y, box.w, box.h, credits::veilFeather);
    // Only the blurred copy is painted: its edges fade over the feather both ways of the box's.
    glow(cr, credits::veilFeather, palette::spaceDeep.alpha(credits::veilDarkness));
    cairo_new_path(cr);
}

} // namespace

ASSETGEN_JOB(credits)
{
    Canvas canvas(credits::width, credits::height);
    cairo_t* cr = canvas.cr();
    // A soft veil behind the words keeps them readable over the globe they stop on; the face stays clear.
    veil(cr);
    screens::headline(cr, "LUMIVOR", kCentre, credits::column.y + 44, 44, 4);

    double baseline = credits::column.y + 90;
    for (const Credit& credit : kCredits) {
        roleAndName(cr, credit, baseline);
        baseline += 56;
    }
    closingCard(cr);
    canvas.writePng(out.assets / "credits.png");
}
