// The program's icon: the title's eye on a small disc of night sky, for the window and the
// desktop menu (every hicolor size as PNG, plus the same drawing as SVG).
#include "kit/canvas.h"
#include "kit/paint.h"
#include "registry.h"

#include <cairo-svg.h>

#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <stdexcept>
#include <string>

namespace {

using namespace assetgen;
using namespace assetgen::paint;

// The drawing is made on a 512-unit square and scaled to each size.
constexpr double kDesign = 512;
constexpr int kPngSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};
// The window's own icon, read from the pack at start-up.
constexpr int kWindowIconSize = 128;
constexpr const char* kIconName = "lumivor";

void drawIcon(cairo_t* cr, bool small)
{
    const double c = kDesign / 2;
    // Night-sky disc with the title's warm glow behind the eye.
    cairo_new_path(cr);
    cairo_arc(cr, c, c, 246, 0, 2 * kPi);
    setRadialSource(cr, c, c - 40, 20, c, c, 246,
                    {{0, palette::spaceHaze}, {0.7, palette::spaceMid}, {1, palette::spaceDeep}});
    cairo_fill_preserve(cr);
    setColour(cr, palette::outline);
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);

    cairo_new_path(cr);
    cairo_arc(cr, c, c, 240, 0, 2 * kPi);
    const Colour w = palette::glowWarm;
    setRadialSource(cr, c, c, 0, c, c, 240, {{0, w.alpha(0.45)}, {0.55, w.alpha(0.12)}, {1, w.alpha(0)}});
    cairo_fill(cr);

    // Small sizes keep only the eye: a sparkle or stars there are a single stray pixel.
    if (!small) {
        starDot(cr, 118, 150, 5, palette::starCool);
        starDot(cr, 400, 392, 4, palette::starWhite);
        starDot(cr, 150, 380, 3, palette::starWarm);
    }
    eyeball(cr, c, c + 6, small ? 190 : 168, 0.1, 0.28);
    if (!small)
        sparkle(cr, c + 150, c - 136, 34, palette::starWhite);
}

void writePngIcon(const std::filesystem::path& path, int size)
{
    Canvas canvas(size, size);
    cairo_scale(canvas.cr(), size / kDesign, size / kDesign);
    drawIcon(canvas.cr(), size <= 32);
    canvas.writePng(path);
}

// cairo names the SVG's surfaces and images by a count over the whole process, which depends on
// what other jobs drew first: numbered in order of appearance instead, the file is the same every run.
void renumberSurfaces(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    // An id where it is named or referred to, never inside the embedded pictures' data.
    static const std::regex surfaceId("(id=\"|#)(surface|image)([0-9]+)");
    std::map<std::string, int> numbers;
    std::string renumbered;
    auto last = text.cbegin();
    for (std::sregex_iterator it(text.begin(), text.end(), surfaceId), end; it != end; ++it) {
        const auto inserted = numbers.emplace((*it)[2].str() + (*it)[3].str(), static_cast<int>(numbers.size()) + 1);
        renumbered.append(last, (*it)[0].first);
        renumbered += (*it)[1].str() + (*it)[2].str() + std::to_string(inserted.first->second);
        last = (*it)[0].second;
    }
    renumbered.append(last, text.cend());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << renumbered;
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

void writeSvgIcon(const std::filesystem::path& path)
{
    cairo_surface_t* surface = cairo_svg_surface_create(path.c_str(), kDesign, kDesign);
    // Pixels, not points: icon themes read the size as 512 x 512.
    cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PX);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    drawIcon(cr, false);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    const cairo_status_t status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + path.string() + ": " + cairo_status_to_string(status));
    renumberSurfaces(path);
}

} // namespace

ASSETGEN_JOB_ONCE(app_icon)
{
    for (const int size : kPngSizes) {
        const auto folder = out.icons / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        std::filesystem::create_directories(folder);
        writePngIcon(folder / (std::string(kIconName) + ".png"), size);
    }
    const auto scalable = out.icons / "scalable" / "apps";
    std::filesystem::create_directories(scalable);
    writeSvgIcon(scalable / (std::string(kIconName) + ".svg"));
    writePngIcon(out.assets / "lumivor-icon.png", kWindowIconSize);
}
