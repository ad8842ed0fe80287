/*
 * Packs named frames into one atlas PNG, with a JSON listing of their rectangles and, at scale 1,
 * a labelled contact sheet for people to look at. Frames are collected with add and stay in the
 * builder; write then sorts them, tries a range of strip widths with packSkyline, keeps the best
 * layout, and draws and lists the frames from it. Sizes and positions are in 1x units until the
 * JSON is written, where they are multiplied by the canvas scale. Output order and layout depend
 * on frame names and sizes, not on the order of add calls. Problems such as an empty sheet, a
 * repeated name, mixed scales or an oversized atlas throw std::runtime_error.
 */
#include "kit/sheet.h"

#include "kit/paint.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <numeric>
#include <set>
#include <sstream>
#include <stdexcept>

namespace assetgen {

namespace {

// Each box is packed this much larger than its frame, and the frame is drawn this far in from the
// box's top-left corner. Neighbours thus share one gap of 2, and write adds the same margin at the
// right and bottom edges.
constexpr int kPadding = 2;        // transparent pixels around every frame (smoothing must not bleed)
constexpr int kMaxAtlasSide = 4096;

struct Placement {
    int x = 0;
    int y = 0;
};

// One flat step of the skyline. The steps are sorted by x and cover the whole strip without gaps
// or overlaps, which the search and the merge in packSkyline rely on.
struct Segment {
    int x;
    int y;
    int width;
};

// Skyline bottom-left packing of padded boxes into a strip `width` wide; returns the height used,
// or -1 if some box does not fit the width.
int packSkyline(const std::vector<std::pair<int, int>>& sizes, const std::vector<std::size_t>& order, int width,
                std::vector<Placement>& placed)
{
    // Example in a strip 10 wide: a 6x5 box lands at (0,0), leaving steps at height 5 (x 0 to 6)
    // and 0 (x 6 to 10). A 4x3 box goes to (6,0). A 5x2 box would overrun the strip from x 6, so
    // it lands at (0,5), and the height is 7.
    std::vector<Segment> skyline{{0, 0, width}};
    placed.assign(sizes.size(), {});
    int height = 0;
    for (const std::size_t index : order) {
        const int w = sizes[index].first;
        const int h = sizes[index].second;
        int bestY = std::numeric_limits<int>::max();
        int bestX = 0;
        std::size_t bestSegment = skyline.size();
        for (std::size_t i = 0; i < skyline.size(); ++i) {
            const int x = skyline[i].x;
            // Steps are sorted by x, so once a box overruns the strip here it would overrun at
            // every later step too.
            if (x + w > width)
                break;
            // The box rests on the highest segment it spans.
            int y = 0;
            int spanned = 0;
            for (std::size_t j = i; j < skyline.size() && spanned < w; ++j) {
                y = std::max(y, skyline[j].y);
                spanned += skyline[j].width;
            }
            if (y < bestY || (y == bestY && x < bestX)) {
                bestY = y;
                bestX = x;
                bestSegment = i;
            }
        }
        // No step took the box. The first step starts at x 0, so this means the box is wider than
        // the whole strip.
        if (bestSegment == skyline.size())
            return -1;
        placed[index] = {bestX, bestY};
        height = std::max(height, bestY + h);
        // Raise the skyline under the new box.
        std::vector<Segment> next;
        next.reserve(skyline.size() + 2);
        const int left = bestX;
        const int right = bestX + w;
        // Cuts the box's span out of the old steps: those outside it are kept whole, and those
        // that straddle an edge keep only the part that sticks out. Space beneath the box is given
        // up for good.
        for (const Segment& s : skyline) {
            const int sRight = s.x + s.width;
            if (sRight <= left || s.x >= right) {
                next.push_back(s);
                continue;
            }
            if (s.x < left)
                next.push_back({s.x, s.y, left - s.x});
            if (sRight > right)
                next.push_back({right, s.y, sRight - right});
        }
        next.push_back({left, bestY + h, w});
        std::sort(next.begin(), next.end(), [](const Segment& a, const Segment& b) { return a.x < b.x; });
        // Merge neighbours of equal height so the search stays short.
        skyline.clear();
        for (const Segment& s : next) {
            if (!skyline.empty() && skyline.back().y == s.y && skyline.back().x + skyline.back().width == s.x)
                skyline.back().width += s.width;
            else
                skyline.push_back(s);
        }
    }
    return height;
}

std::string jsonEscape(const std::string& text)
{
    std::string escaped;
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            escaped += '\\';
            escaped += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            static const char* digits = "0123456789abcdef";
            escaped += "\\u00";
            escaped += digits[(c >> 4) & 0xF];
            escaped += digits[c & 0xF];
        } else {
            escaped += c;
        }
    }
    return escaped;
}

// Binary mode keeps line endings the same on every platform. A failed open leaves the stream in a
// failed state, so the check after writing catches that as well.
void writeText(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    if (!file)
        throw std::runtime_error("cannot write " + path.string());
}

} // namespace

namespace {

// The builder keeps only the stem and derives both output names from it, so the layout entry must
// agree: cards.png has to pair with cards.json. A bare ".png" is refused because its stem would be
// empty.
std::string stemOf(const layout::Sheet& files)
{
    const std::string picture = files.picture;
    const std::string suffix = ".png";
    if (picture.size() <= suffix.size() || picture.compare(picture.size() - suffix.size(), suffix.size(), suffix) != 0)
        throw std::runtime_error("sheet picture " + picture + " is not a .png");
    std::string stem = picture.substr(0, picture.size() - suffix.size());
    if (files.frames != stem + ".json")
        throw std::runtime_error("sheet " + picture + " is described by " + files.frames + ", not " + stem + ".json");
    return stem;
}

} // namespace

SheetBuilder::SheetBuilder(const layout::Sheet& files) : SheetBuilder(stemOf(files)) {}

SheetBuilder::SheetBuilder(std::string stem) : stem_(std::move(stem)) {}

// Names become keys in the JSON, so they must be unique within a sheet.
void SheetBuilder::add(std::string frameName, Canvas frame)
{
    for (const auto& existing : frames_)
        if (existing.first == frameName)
            throw std::runtime_error("sheet " + stem_ + ": frame added twice: " + frameName);
    frames_.emplace_back(std::move(frameName), std::move(frame));
}

void SheetBuilder::write(const OutputDirs& out) const
{
    if (frames_.empty())
        throw std::runtime_error("sheet " + stem_ + " has no frames");

    // Frames in name order: the listing and the packing tie-breaks never depend on add() order.
    std::vector<std::size_t> byName(frames_.size());
    std::iota(byName.begin(), byName.end(), std::size_t{0});
    std::sort(byName.begin(), byName.end(),
              [&](std::size_t a, std::size_t b) { return frames_[a].first < frames_[b].first; });

    std::vector<std::pair<int, int>> padded(frames_.size());
    long long area = 0;
    int widest = 0;
    for (std::size_t i = 0; i < frames_.size(); ++i) {
        padded[i] = {frames_[i].second.width() + kPadding, frames_[i].second.height() + kPadding};
        area += static_cast<long long>(padded[i].first) * padded[i].second;
        widest = std::max(widest, padded[i].first);
    }
    // Tall boxes first packs tightly; name order breaks ties.
    std::vector<std::size_t> order = byName;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (padded[a].second != padded[b].second)
            return padded[a].second > padded[b].second;
        return padded[a].first > padded[b].first;
    });

    // Try strip widths and keep the smallest, squarest atlas.
    std::vector<Placement> best;
    int bestWidth = 0;
    int bestHeight = 0;
    long long bestScore = std::numeric_limits<long long>::max();
    std::vector<Placement> placed;
    // The narrowest strip that holds the widest box plus the extra margin, so packSkyline can
    // place every box at each width tried.
    const int start = widest + kPadding;
    // Widths are tried in steps of 16 below 1024 and of 64 from there on, which limits the number
    // of full packings for large sheets.
    for (int width = start; width <= kMaxAtlasSide; width += (width < 1024 ? 16 : 64)) {
        // Skips the packing when the boxes' total area would not fit even in a strip of the full
        // permitted height.
        if (static_cast<long long>(width) * kMaxAtlasSide < area)
            continue;
        const int used = packSkyline(padded, order, width - kPadding, placed);
        if (used < 0)
            continue;
        const int height = used + kPadding;
        if (height > kMaxAtlasSide)
            continue;
        // Real width: rightmost edge used.
        int right = 0;
        for (std::size_t i = 0; i < placed.size(); ++i)
            right = std::max(right, placed[i].x + padded[i].first);
        const int atlasWidth = right + kPadding;
        // Area decides first, with one pixel of area weighing as much as four of side length. The
        // longer side settles ties: 64x64 scores 16384 + 64 and beats 128x32 at 16384 + 128.
        const long long score = static_cast<long long>(atlasWidth) * height * 4 + std::max(atlasWidth, height);
        if (score < bestScore) {
            bestScore = score;
            best = placed;
            bestWidth = atlasWidth;
            bestHeight = height;
        }
        // Stops only once some layout has been kept. With a start of 100 and a height of 300, the
        // search ends after the first width above 600.
        if (width > 2 * std::max(start, height) && !best.empty())
            break; // wider strips only get flatter
    }
    if (best.empty())
        throw std::runtime_error("sheet " + stem_ + " does not fit in " + std::to_string(kMaxAtlasSide) + " px");

    // Laid out in 1x units, so the sharp pack's atlas is the same layout at twice the coordinates.
    Canvas atlas(bestWidth, bestHeight);
    const int scale = atlas.scale();
    // The search above limits the layout in 1x units, while this limits real pixels. At scale 2, a
    // layout 3000 wide passes the search but would need 6000 pixels, so it is refused here.
    if (std::max(bestWidth, bestHeight) * scale > kMaxAtlasSide)
        throw std::runtime_error("sheet " + stem_ + " at scale " + std::to_string(scale) + " does not fit in " +
                                 std::to_string(kMaxAtlasSide) + " px");
    cairo_t* cr = atlas.cr();
    // Copies frame pixels, alpha included, in place of what the atlas holds instead of blending
    // over it. The rectangle around each frame keeps the copy from touching its neighbours.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    for (std::size_t i = 0; i < frames_.size(); ++i) {
        const Canvas& frame = frames_[i].second;
        // The JSON multiplies every frame's size by the sheet's one scale, so a frame drawn at
        // another scale would be listed with the wrong pixel rectangle.
        if (frame.scale() != scale)
            throw std::runtime_error("sheet " + stem_ + ": frame " + frames_[i].first + " drawn at scale " +
                                     std::to_string(frame.scale()) + " in a sheet at scale " + std::to_string(scale));
        const int x = best[i].x + kPadding;
        const int y = best[i].y + kPadding;
        cairo_surface_flush(frame.surface());
        cairo_set_source_surface(cr, frame.surface(), x, y);
        cairo_rectangle(cr, x, y, frame.width(), frame.height());
        cairo_fill(cr);
    }
    atlas.writePng(out.assets / (stem_ + ".png"));

    std::ostringstream json;
    json << "{\"frames\": {\n";
    for (std::size_t n = 0; n < byName.size(); ++n) {
        const std::size_t i = byName[n];
        // The listing is in real pixels: at scale 2, a frame 50 wide packed at x 10 gets w 100 and
        // x (10 + 2) * 2 = 24. Frames are never rotated or trimmed, so the source size repeats the
        // same numbers.
        const int w = frames_[i].second.width() * scale;
        const int h = frames_[i].second.height() * scale;
        json << "\t\"" << jsonEscape(frames_[i].first) << "\": {\n"
             << "\t\t\"frame\": {\"x\": " << (best[i].x + kPadding) * scale << ", \"y\": " << (best[i].y + kPadding) * scale
             << ", \"w\": " << w << ", \"h\": " << h << "},\n"
             << "\t\t\"rotated\": false,\n"
             << "\t\t\"trimmed\": false,\n"
             << "\t\t\"spriteSourceSize\": {\"x\": 0, \"y\": 0, \"w\": " << w << ", \"h\": " << h << "},\n"
             << "\t\t\"sourceSize\": {\"w\": " << w << ", \"h\": " << h << "}\n"
             << "\t}" << (n + 1 < byName.size() ? "," : "") << "\n";
    }
    json << "},\n\"meta\": {\n"
         << "\t\"image\": \"" << jsonEscape(stem_) << ".png\",\n"
         << "\t\"size\": {\"w\": " << bestWidth * scale << ", \"h\": " << bestHeight * scale << "},\n"
         << "\t\"format\": \"RGBA8888\",\n"
         << "\t\"scale\": \"" << scale << "\"\n"
         << "}\n}\n";
    writeText(out.assets / (stem_ + ".json"), json.str());

    // One contact sheet is enough to review the drawings; the 1x one is made.
    if (scale == 1)
        writeContactSheet(out, byName);
}

// Works in two passes because the canvas needs its final size up front: the first flows the cells
// and measures the sheet, the second draws them.
void SheetBuilder::writeContactSheet(const OutputDirs& out, const std::vector<std::size_t>& byName) const
{
    // Cells in name order, flowed into rows; big frames are shown scaled down.
    constexpr int kRowWidth = 1500;
    constexpr int kMargin = 12;
    constexpr int kLabel = 30;
    constexpr double kMaxShown = 360;
    struct Cell {
        std::size_t frame;
        double scale;
        int x, y, w, h;
    };
    std::vector<Cell> cells;
    int x = kMargin;
    int y = kMargin + 34;
    int rowHeight = 0;
    int sheetWidth = 0;
    for (const std::size_t i : byName) {
        const Canvas& frame = frames_[i].second;
        // Shrinks so that the longer side is at most 360 and never enlarges: 720x300 is shown at
        // 0.5 as 360x150.
        const double scale = std::min(1.0, kMaxShown / std::max(frame.width(), frame.height()));
        const int shownW = static_cast<int>(frame.width() * scale + 0.5);
        const int shownH = static_cast<int>(frame.height() * scale + 0.5);
        // Measured with the font and size that draw the name below, so a long name widens its cell
        // and does not run into the next one.
        const int labelW = static_cast<int>(paint::textWidth(paint::Font::Sans, frames_[i].first, 11)) + 4;
        const int cellW = std::max({shownW, labelW, 48});
        const int cellH = shownH + kLabel;
        // The second condition keeps a cell that is wider than a whole row from wrapping when it
        // is already first in its row, which would leave an empty row above it.
        if (x + cellW + kMargin > kRowWidth && x > kMargin) {
            x = kMargin;
            y += rowHeight + kMargin;
            rowHeight = 0;
        }
        cells.push_back({i, scale, x, y, cellW, cellH});
        x += cellW + kMargin;
        rowHeight = std::max(rowHeight, cellH);
        // x already includes the margin after the last cell, so the widest row brings its own
        // right margin.
        sheetWidth = std::max(sheetWidth, x);
    }
    const int sheetHeight = y + rowHeight + kMargin;
    Canvas sheet(std::max(sheetWidth, 400), sheetHeight);
    cairo_t* cr = sheet.cr();
    paint::setColour(cr, hex(0x2a2a33));
    cairo_paint(cr);
    paint::drawText(cr, paint::Font::SansBold, stem_ + "  (" + std::to_string(frames_.size()) + " frames)", kMargin,
                    26, 18, hex(0xffffff));

    for (const Cell& cell : cells) {
        const Canvas& frame = frames_[cell.frame].second;
        const double shownW = frame.width() * cell.scale;
        const double shownH = frame.height() * cell.scale;
        // Checkerboard so transparency reads as transparency.
        cairo_save(cr);
        // The clip trims checker squares that overhang the picture's right and bottom edges. The
        // restore further down drops both clip and scaling, so the border and labels are drawn at
        // full size.
        cairo_rectangle(cr, cell.x, cell.y, shownW, shownH);
        cairo_clip(cr);
        for (int cy = 0; cy < shownH; cy += 8)
            for (int cx = 0; cx < shownW; cx += 8) {
                paint::setColour(cr, ((cx + cy) / 8) % 2 ? hex(0x55555f) : hex(0x45454e));
                cairo_rectangle(cr, cell.x + cx, cell.y + cy, 8, 8);
                cairo_fill(cr);
            }
        cairo_translate(cr, cell.x, cell.y);
        cairo_scale(cr, cell.scale, cell.scale);
        cairo_set_source_surface(cr, frame.surface(), 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);

        cairo_set_line_width(cr, 1);
        paint::setColour(cr, hex(0xff5fd2));
        // A line of width 1 centred half a pixel outside the picture fills the pixels just beyond
        // its left and top edges, so the border hides none of the drawing there.
        cairo_rectangle(cr, cell.x - 0.5, cell.y - 0.5, shownW + 1, shownH + 1);
        cairo_stroke(cr);
        paint::drawText(cr, paint::Font::Sans, frames_[cell.frame].first, cell.x, cell.y + shownH + 13, 11,
                        hex(0xffffff));
        // States the frame's true size in 1x units. The percentage appears only for shrunken
        // frames, so a 1000 px side reads as shown at 36%.
        std::string size = std::to_string(frame.width()) + " x " + std::to_string(frame.height());
        if (cell.scale < 1.0)
            size += "  (shown at " + std::to_string(static_cast<int>(cell.scale * 100 + 0.5)) + "%)";
        paint::drawText(cr, paint::Font::Sans, size, cell.x, cell.y + shownH + 26, 10, hex(0xb0b0c0));
    }
    sheet.writePng(out.preview / (stem_ + "-contact.png"));
}

} // namespace assetgen
