// Text as cairo paths from the DejaVu outlines, read by file path: no font lookup, same bytes everywhere.
#include "kit/paint.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#pragma GCC diagnostic pop

#include <array>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace assetgen::paint {

namespace {

// info keeps a pointer into bytes, so the two must stay together, and bytes must not be resized or
// freed while info is in use.
struct LoadedFont {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
};

const char* fileFor(Font font)
{
    switch (font) {
    case Font::Sans: return "DejaVuSans.ttf";
    case Font::SansBold: return "DejaVuSans-Bold.ttf";
    case Font::SansCondensedBold: return "DejaVuSansCondensed-Bold.ttf";
    case Font::Serif: return "DejaVuSerif.ttf";
    case Font::SerifBold: return "DejaVuSerif-Bold.ttf";
    }
    return "DejaVuSans.ttf";
}

// The returned reference outlives the lock: slots are filled once and never replaced, and each
// unique_ptr keeps its font at a fixed address. Callers can therefore measure and draw without
// holding the mutex.
const LoadedFont& load(Font font)
{
    static std::array<std::unique_ptr<LoadedFont>, 5> cache;
    // Jobs run on several threads; a font is read once and never changes after.
    static std::mutex loading;
    const std::lock_guard<std::mutex> lock(loading);
    // The enum value is the array index, so each Font must have a value below 5. Adding a font
    // means growing the array as well as adding its case to fileFor.
    auto& slot = cache[static_cast<std::size_t>(font)];
    if (!slot) {
        const std::string path = std::string(ASSETGEN_FONT_DIR) + "/" + fileFor(font);
        std::ifstream file(path, std::ios::binary);
        if (!file)
            throw std::runtime_error("cannot open font " + path);
        auto loaded = std::make_unique<LoadedFont>();
        loaded->bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        if (!stbtt_InitFont(&loaded->info, loaded->bytes.data(), stbtt_GetFontOffsetForIndex(loaded->bytes.data(), 0)))
            throw std::runtime_error("cannot read font " + path);
        // The slot is filled only after parsing succeeds. A load that throws leaves it empty, and
        // the next call tries the file again.
        slot = std::move(loaded);
    }
    return *slot;
}

// Code points of a UTF-8 string; malformed bytes become U+FFFD.
std::vector<int> decodeUtf8(const std::string& text)
{
    std::vector<int> points;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the sequence length: 0xC3 is 110 00011 in binary, so it
        // starts a two-byte sequence. A length of 0 marks a byte that cannot start one, such as
        // 0x80.
        int length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3 : (byte >> 3) == 0x1E ? 4 : 0;
        // A bad lead byte, or a sequence cut off by the end of the string, costs one byte and
        // yields one replacement point. Decoding then resumes at the very next byte.
        if (length == 0 || i + length > text.size()) {
            points.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask strips the length bits from the lead byte, and each further byte adds six bits.
        // For 0xC3 0xA9, 0xC3 & 0x1F is 3, then 3 << 6 | 0x29 gives 233, which is U+00E9.
        int point = length == 1 ? byte : byte & (0x7F >> length);
        for (int k = 1; k < length; ++k)
            point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        points.push_back(point);
        i += length;
    }
    return points;
}

} // namespace

// Sums advances, kerning and tracking just as textPathSpaced moves its pen. The two loops must
// change together, or centred and right-aligned text will drift from its anchor.
double textWidthSpaced(Font font, const std::string& text, double size, double tracking)
{
    const LoadedFont& f = load(font);
    // Size is the height of the em square, not of the capitals or the line. With 2048 units per
    // em, size 20 gives a scale of about 0.0098.
    const double scale = stbtt_ScaleForMappingEmToPixels(&f.info, static_cast<float>(size));
    double width = 0;
    int previous = 0;
    for (const int point : decodeUtf8(text)) {
        const int glyph = stbtt_FindGlyphIndex(&f.info, point);
        // Glyph 0 means "no glyph", so kerning is skipped both for the first character and after a
        // character the font lacks.
        if (previous)
            width += stbtt_GetGlyphKernAdvance(&f.info, previous, glyph) * scale;
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&f.info, glyph, &advance, &bearing);
        width += advance * scale + tracking;
        previous = glyph;
    }
    // The loop adds tracking after every glyph, but it belongs only between glyphs, so the last
    // one is taken off. Three letters with tracking 2 gain 4, not 6, and empty text stays at 0.
    return width - (text.empty() ? 0 : tracking);
}

double textWidth(Font font, const std::string& text, double size) { return textWidthSpaced(font, text, size, 0); }

// Appends the outlines to the context's current path and paints nothing. The caller clears the
// path beforehand and fills or strokes it afterwards.
void textPathSpaced(cairo_t* cr, Font font, const std::string& text, double x, double baseline, double size,
                    double tracking, Align align)
{
    const LoadedFont& f = load(font);
    const double scale = stbtt_ScaleForMappingEmToPixels(&f.info, static_cast<float>(size));
    double penX = x;
    // x is the left edge, middle or right edge of the text depending on align. With x = 100 and a
    // width of 40, the pen starts at 100, 80 or 60.
    if (align != Align::Left) {
        const double width = textWidthSpaced(font, text, size, tracking);
        penX -= align == Align::Centre ? width / 2 : width;
    }
    int previous = 0;
    for (const int point : decodeUtf8(text)) {
        const int glyph = stbtt_FindGlyphIndex(&f.info, point);
        if (previous)
            penX += stbtt_GetGlyphKernAdvance(&f.info, previous, glyph) * scale;
        stbtt_vertex* vertices = nullptr;
        const int count = stbtt_GetGlyphShape(&f.info, glyph, &vertices);
        // Font units are y-up; the glyph origin sits on the baseline.
        const auto px = [&](double vx) { return penX + vx * scale; };
        const auto py = [&](double vy) { return baseline - vy * scale; };
        double lastX = 0, lastY = 0;
        for (int i = 0; i < count; ++i) {
            const stbtt_vertex& v = vertices[i];
            switch (v.type) {
            case STBTT_vmove:
                cairo_close_path(cr);
                cairo_new_sub_path(cr);
                cairo_move_to(cr, px(v.x), py(v.y));
                break;
            case STBTT_vline:
                cairo_line_to(cr, px(v.x), py(v.y));
                break;
            case STBTT_vcurve: {
                // Quadratic to cubic: controls two thirds of the way to the quadratic control.
                const double qx = px(v.cx), qy = py(v.cy), ex = px(v.x), ey = py(v.y);
                // Cairo has only cubic curves, hence the conversion. On one axis, a start of 0,
                // control of 30 and end of 60 give cubic controls at 20 and 40.
                cairo_curve_to(cr, lastX + 2.0 / 3.0 * (qx - lastX), lastY + 2.0 / 3.0 * (qy - lastY),
                               ex + 2.0 / 3.0 * (qx - ex), ey + 2.0 / 3.0 * (qy - ey), ex, ey);
                break;
            }
            case STBTT_vcubic:
                cairo_curve_to(cr, px(v.cx), py(v.cy), px(v.cx1), py(v.cy1), px(v.x), py(v.y));
                break;
            default:
                break;
            }
            // Updated after every vertex, moves included, because the next quadratic curve needs
            // its start point and stb_truetype does not store it in the vertex.
            lastX = px(v.x);
            lastY = py(v.y);
        }
        // A space has no vertices, so there is no contour to close, yet its advance below still
        // moves the pen.
        if (count > 0)
            cairo_close_path(cr);
        stbtt_FreeShape(&f.info, vertices);
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&f.info, glyph, &advance, &bearing);
        penX += advance * scale + tracking;
        previous = glyph;
    }
}

void textPath(cairo_t* cr, Font font, const std::string& text, double x, double baseline, double size, Align align)
{
    textPathSpaced(cr, font, text, x, baseline, size, 0, align);
}

// Paints back to front from a single path: shadow, outline, then fill. The fill has to come last
// because it covers the inner half of the outline stroke.
void drawText(cairo_t* cr, Font font, const std::string& text, double x, double baseline, double size,
              Colour fillColour, Align align, Colour outlineColour, double outlineWidth, double shadowAlpha)
{
    cairo_save(cr);
    // cairo_save does not cover the path, so anything left by the caller would be painted along
    // with the letters. The same call after the fill keeps the letters out of the caller's next
    // drawing.
    cairo_new_path(cr);
    textPath(cr, font, text, x, baseline, size, align);
    // With the winding rule, overlapping contours of the same direction stay solid, where even-odd
    // would punch holes in them.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // Shadow measures grow with the text: size 50 gives 2, 3.5 and 3. The last is held at 1 or
    // more, which takes effect below a size of about 17.
    if (shadowAlpha > 0)
        dropShadow(cr, size * 0.04, size * 0.07, std::max(1.0, size * 0.06), palette::shadow.alpha(shadowAlpha));
    if (outlineWidth > 0) {
        // Stroke twice as wide under the fill, so the outline sits outside the letter.
        outlinePreserve(cr, outlineColour, outlineWidth * 2);
    }
    fill(cr, fillColour);
    cairo_new_path(cr);
    cairo_restore(cr);
}

} // namespace assetgen::paint
