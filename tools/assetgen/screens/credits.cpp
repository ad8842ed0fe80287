// The credits that rise over the last scene: roles and thanks, readable over a busy picture.
#include "kit/paint.h"
#include "registry.h"
#include "screens/backdrop.h"

namespace {

using namespace assetgen;
using namespace assetgen::paint;

// It stops with its top at y 55 and its left at x 260, so 540 x 540 stays fully in view.
constexpr int kWidth = 540;
constexpr int kHeight = 540;
constexpr double kCentre = kWidth / 2.0;

struct Credit {
    const char* role;
    const char* who;
};

constexpr Credit kCredits[] = {
    {"Design, code, art, sound and music", "the Lumivor team"},
    {"Every picture and every note made by", "our own little generator"},
    {"Made with", "SFML, cairo and picojson"},
    {"Lettering", "DejaVu fonts"},
    {"Thanks", "to everyone who shares free software"},
};

} // namespace

ASSETGEN_JOB(credits)
{
    Canvas canvas(kWidth, kHeight);
    cairo_t* cr = canvas.cr();
    // A soft veil behind the words keeps them readable over the planet they stop on.
    cairo_new_path(cr);
    roundedRectPath(cr, 14, 88, kWidth - 28, kHeight - 100, 26);
    glow(cr, 14, palette::spaceDeep.alpha(0.35));
    fill(cr, palette::spaceDeep.alpha(0.55));
    cairo_new_path(cr);
    screens::headline(cr, "LUMIVOR", kCentre, 70, 58, 6);
    screens::caption(cr, "Thank you for playing!", kCentre, 112, 22, palette::uiText, true);

    double y = 172;
    for (const Credit& credit : kCredits) {
        screens::caption(cr, credit.role, kCentre, y, 16, palette::uiAccent);
        screens::caption(cr, credit.who, kCentre, y + 27, 22, palette::uiText, true);
        y += 64;
    }
    // A small closing eye, winking goodbye.
    cairo_new_path(cr);
    ellipsePath(cr, kCentre, y + 8, 16, 16);
    glow(cr, 8, palette::irisLight.alpha(0.5));
    cairo_new_path(cr);
    eyeball(cr, kCentre, y + 8, 16, 0.0, 0.2);
    sparkle(cr, kCentre + 26, y - 8, 7, palette::starWhite);
    canvas.writePng(out.assets / "credits.png");
}
