/*
 * Finds how far a drawing must shrink to keep off its frame's border by painting it on an
 * oversized scratch canvas, measuring the painted pixels and trying again smaller. At a pack scale
 * other than 1, drawFitted first calls itself at 1 through fittedScale, then paints once with the
 * scale found there. The chosen scale travels in a thread-local that fittedScale reads right after
 * drawFitted returns, so no other fit may run between the two.
 */
#include "kit/fit.h"

#include "kit/pack_scale.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace assetgen {

namespace {

thread_local double lastFittedScale = 1.0;

// Painted pixels of a surface: the box [minX, maxX] x [minY, maxY]; empty if nothing is painted.
struct Extent {
    int minX = 0, minY = 0, maxX = -1, maxY = -1;
    [[nodiscard]] bool empty() const { return maxX < minX; }
};

// The box starts inside out, so a surface with nothing painted comes back empty. Alpha is the top
// byte of each 32-bit pixel, and even an alpha of 1 counts as paint.
Extent paintedExtent(cairo_surface_t* surface)
{
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    Extent extent{width, height, -1, -1};
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            if ((row[x] >> 24) == 0)
                continue;
            extent.minX = std::min(extent.minX, x);
            extent.maxX = std::max(extent.maxX, x);
            extent.minY = std::min(extent.minY, y);
            extent.maxY = std::max(extent.maxY, y);
        }
    }
    return extent;
}

} // namespace

void scaledAbout(cairo_t* cr, double x, double y, double scale, const std::function<void()>& build)
{
    cairo_save(cr);
    // A point p lands on x + scale * (p - x): with x 50 and scale 0.5, 10 goes to 30 and 50 stays
    // put.
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -x, -y);
    build();
    cairo_restore(cr);
}

double fittedScale(int width, int height, const std::function<void(cairo_t*, double scale)>& draw)
{
    const Canvas frame = drawFitted(width, height, draw);
    return lastFittedScale;
}

Canvas drawFitted(int width, int height, const std::function<void(cairo_t*, double scale)>& draw)
{
    if (packScale() != 1) {
        // The sharp pack keeps the 1x pack's choice, so both packs hold the same drawing.
        double scale = 1.0;
        {
            // Ends the recursion, as the nested call sees a pack scale of 1. This block must close
            // before the frame is made, so that the frame gets the sharp scale back.
            const PackScale once(1);
            scale = fittedScale(width, height, draw);
        }
        Canvas frame(width, height);
        draw(frame.cr(), scale);
        lastFittedScale = scale;
        return frame;
    }
    // Painted on a larger scratch canvas, so paint past the frame can be measured.
    const int margin = std::max(width, height) / 2 + 16;
    double scale = 1.0;
    std::string overshoot;
    for (int attempt = 0; attempt < 12; ++attempt) {
        Canvas scratch(width + 2 * margin, height + 2 * margin);
        cairo_translate(scratch.cr(), margin, margin);
        draw(scratch.cr(), scale);
        const Extent e = paintedExtent(scratch.surface());
        const int left = e.minX - margin;
        const int top = e.minY - margin;
        const int right = e.maxX - margin;
        const int bottom = e.maxY - margin;
        // Columns 0 and width - 1 and rows 0 and height - 1 must stay clear. A drawing that
        // painted nothing is accepted as it is.
        if (e.empty() || (left >= 1 && top >= 1 && right <= width - 2 && bottom <= height - 2)) {
            Canvas frame(width, height);
            cairo_set_source_surface(frame.cr(), scratch.surface(), -margin, -margin);
            cairo_set_operator(frame.cr(), CAIRO_OPERATOR_SOURCE);
            cairo_paint(frame.cr());
            lastFittedScale = scale;
            return frame;
        }
        overshoot = "paint spans x " + std::to_string(left) + ".." + std::to_string(right) + ", y " +
                    std::to_string(top) + ".." + std::to_string(bottom) + " at scale " + std::to_string(scale);
        // Shrink by the worst overshoot, measured from the frame's middle, plus a little.
        const double cx = width / 2.0;
        const double cy = height / 2.0;
        double ratio = 1.0;
        // In a frame 100 wide, paint starting at -10 gives 49 / 60, about 0.82. The right side
        // uses right + 1, the far edge of the last pixel, so the mirrored overshoot at 109 gives
        // the same ratio.
        if (left < 1)
            ratio = std::min(ratio, (cx - 1.0) / (cx - left));
        if (right > width - 2)
            ratio = std::min(ratio, (width - 1.0 - cx) / (right + 1.0 - cx));
        if (top < 1)
            ratio = std::min(ratio, (cy - 1.0) / (cy - top));
        if (bottom > height - 2)
            ratio = std::min(ratio, (height - 1.0 - cy) / (bottom + 1.0 - cy));
        // Shrinks by at least 1 % per attempt, so rounding cannot stall the loop.
        scale *= std::min(ratio, 0.99);
    }
    throw std::runtime_error("a drawing does not fit its " + std::to_string(width) + " x " + std::to_string(height) +
                             " frame at any scale: " + overshoot);
}

} // namespace assetgen

namespace assetgen {
// Scales about the middle, the point the shrink ratios are measured from.
Canvas fitToFrame(int width, int height, const std::function<void(cairo_t*)>& paint)
{
    return drawFitted(width, height, [&](cairo_t* cr, double scale) {
        scaledAbout(cr, width / 2.0, height / 2.0, scale, [&] { paint(cr); });
    });
}
} // namespace assetgen
