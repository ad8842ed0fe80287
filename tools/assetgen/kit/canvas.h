#pragma once

#include <cairo.h>

#include <filesystem>

namespace assetgen {

// A transparent ARGB32 cairo image and its drawing context; one per frame or screen.
// Sizes and drawing are in 1x pixels; the image holds packScale() pixels per unit (cairo's
// device scale), so the same drawing code paints either pack.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(Canvas&& other) noexcept;
    Canvas& operator=(Canvas&& other) noexcept;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    [[nodiscard]] cairo_t* cr() const { return cr_; }
    [[nodiscard]] cairo_surface_t* surface() const { return surface_; }
    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    // Image pixels per drawing unit.
    [[nodiscard]] int scale() const { return scale_; }

    // Writes the picture as PNG; throws std::runtime_error on failure.
    void writePng(const std::filesystem::path& path) const;

private:
    int width_ = 0;
    int height_ = 0;
    int scale_ = 1;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
};

// A canvas whose user space is planet-local pixels, for a frame placed at (x, y).
[[nodiscard]] Canvas placedCanvas(int width, int height, double x, double y);

} // namespace assetgen
