/*
 * Owns a cairo image and its drawing context, and hands the finished picture to the PNG writer.
 * Callers draw in 1x units while the image is larger by the pack's scale. Moving a canvas passes
 * on both handles and leaves the source with null ones, so no handle is released twice.
 */
#include "kit/canvas.h"

#include "kit/pack_scale.h"
#include "kit/png_file.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace assetgen {

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), scale_(packScale())
{
    if (width <= 0 || height <= 0)
        throw std::runtime_error("canvas size must be positive: " + std::to_string(width) + "x" + std::to_string(height));
    // At a scale of 2, a 100 by 50 canvas holds a 200 by 100 image.
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width * scale_, height * scale_);
    if (scale_ != 1)
        cairo_surface_set_device_scale(surface_, scale_, scale_);
    cr_ = cairo_create(surface_);
    // Cairo carries a failed surface's error into the context made from it, so this one check
    // covers both calls.
    if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot create a cairo context");
    // Fresh image surfaces are already transparent; smooth shapes everywhere.
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GOOD);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas()
{
    if (cr_)
        cairo_destroy(cr_);
    if (surface_)
        cairo_surface_destroy(surface_);
}

Canvas::Canvas(Canvas&& other) noexcept
    : width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)),
      scale_(std::exchange(other.scale_, 1)),
      surface_(std::exchange(other.surface_, nullptr)),
      cr_(std::exchange(other.cr_, nullptr))
{
}

Canvas& Canvas::operator=(Canvas&& other) noexcept
{
    // Without this test, a self-move would destroy the handles it is about to take.
    if (this != &other) {
        if (cr_)
            cairo_destroy(cr_);
        if (surface_)
            cairo_surface_destroy(surface_);
        width_ = std::exchange(other.width_, 0);
        height_ = std::exchange(other.height_, 0);
        scale_ = std::exchange(other.scale_, 1);
        surface_ = std::exchange(other.surface_, nullptr);
        cr_ = std::exchange(other.cr_, nullptr);
    }
    return *this;
}

void Canvas::writePng(const std::filesystem::path& path) const
{
    writeFastPng(surface_, path);
}

Canvas placedCanvas(int width, int height, double x, double y)
{
    Canvas canvas(width, height);
    // Placed at (40, 10), a point drawn at (45, 12) lands at (5, 2) in the frame. The shift lives
    // in the context, so it stays with the returned canvas.
    cairo_translate(canvas.cr(), -x, -y);
    return canvas;
}

} // namespace assetgen
