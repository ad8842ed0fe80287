#pragma once

#include "kit/canvas.h"

#include <cairo.h>

#include <functional>

namespace assetgen {

// Paints `draw(cr, scale)` into a width x height frame at the largest scale (at most 1) for
// which its paint keeps off the frame's one-pixel border, so no outline or shadow is sliced
// flat. `draw` applies the scale itself (see scaledAbout) to whatever may shrink, so a part
// that must stay put, a stem on its ground, can be drawn unscaled. Throws
// std::runtime_error if even a small scale cannot keep the paint inside.
[[nodiscard]] Canvas drawFitted(int width, int height, const std::function<void(cairo_t*, double scale)>& draw);

// The scale drawFitted would choose; lets frames of one animation share a scale.
[[nodiscard]] double fittedScale(int width, int height, const std::function<void(cairo_t*, double scale)>& draw);

// Runs `build` with user space scaled by `scale` about (x, y).
void scaledAbout(cairo_t* cr, double x, double y, double scale, const std::function<void()>& build);

} // namespace assetgen

namespace assetgen {
// drawFitted for a drawing that may shrink as a whole about the frame's middle.
[[nodiscard]] Canvas fitToFrame(int width, int height, const std::function<void(cairo_t*)>& paint);
} // namespace assetgen
