/*
 * Paints the shared shapes, shadings, shadows and noise through cairo. A caller builds a path, and
 * the fills and lights then work on that current path and keep it, so they can be stacked before
 * an outline clears it. Shadows, glows and crescents go through DeviceMask, which redraws the path
 * on an A8 surface, blurs its bytes and paints a colour through it. Per-pixel painters instead
 * fill an ARGB32 texture and paint it clipped to the path. Both kinds of surface take the device
 * scale of the current target.
 */
#include "kit/paint.h"

#define STB_PERLIN_IMPLEMENTATION
#include <stb_perlin.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace assetgen::paint {

namespace {

// Image pixels per device unit of whatever `cr` paints on now (2 on the sharp pack's canvases).
double pixelsPerUnit(cairo_t* cr)
{
    double sx = 1, sy = 1;
    // The group target is asked, so inside a pushed group this is the group's own surface. The x
    // scale stands for both axes.
    cairo_surface_get_device_scale(cairo_get_group_target(cr), &sx, &sy);
    return sx;
}

void blurPixels(cairo_surface_t* surface, int radius);

// An A8 surface covering the current path's device-space extents (plus a margin), with a
// context whose user space matches the caller's.
class DeviceMask {
public:
    // The path must already be current on `source`, since its extents and a copy of it are taken
    // here. `marginDevice` has to leave room for whatever shift and blur follow, as paint past the
    // surface is lost.
    DeviceMask(cairo_t* source, double marginDevice)
    {
        double x0, y0, x1, y1;
        cairo_path_extents(source, &x0, &y0, &x1, &y1);
        // Corners of the user box in device space.
        double xs[4] = {x0, x1, x0, x1};
        double ys[4] = {y0, y0, y1, y1};
        // All four corners are mapped because a rotation can make any of them the outermost one.
        double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
        for (int i = 0; i < 4; ++i) {
            cairo_user_to_device(source, &xs[i], &ys[i]);
            minX = std::min(minX, xs[i]);
            minY = std::min(minY, ys[i]);
            maxX = std::max(maxX, xs[i]);
            maxY = std::max(maxY, ys[i]);
        }
        // Rounds outwards so partly covered pixels are kept: with margin 2, a box from 10.3 to
        // 20.6 starts at 8 and ends at 23, 15 units wide. The lower limit of 1 keeps the surface
        // size valid.
        left_ = static_cast<int>(std::floor(minX - marginDevice));
        top_ = static_cast<int>(std::floor(minY - marginDevice));
        const int width = std::max(1, static_cast<int>(std::ceil(maxX + marginDevice)) - left_);
        const int height = std::max(1, static_cast<int>(std::ceil(maxY + marginDevice)) - top_);
        // As sharp as the picture it is painted onto.
        pixels_ = pixelsPerUnit(source);
        const int scale = static_cast<int>(pixels_);
        surface_ = cairo_image_surface_create(CAIRO_FORMAT_A8, width * scale, height * scale);
        if (scale != 1)
            cairo_surface_set_device_scale(surface_, pixels_, pixels_);
        cr_ = cairo_create(surface_);
        cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GOOD);
        // The offset goes in before the caller's matrix, so a user point is first mapped as the
        // caller would map it and then moved by (-left_, -top_) onto this surface.
        cairo_translate(cr_, -left_, -top_);
        cairo_matrix_t matrix;
        cairo_get_matrix(source, &matrix);
        cairo_transform(cr_, &matrix);
        // The copy is in user space, which is shared with cr_, so shape() can replay it as often
        // as needed while the caller's own path stays untouched.
        path_ = cairo_copy_path(source);
    }
    ~DeviceMask()
    {
        cairo_path_destroy(path_);
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
    }
    DeviceMask(const DeviceMask&) = delete;
    DeviceMask& operator=(const DeviceMask&) = delete;

    // Fills (or, with `erase`, cuts out) the caller's path shifted by (dx, dy) user pixels.
    void shape(double dx, double dy, bool erase = false)
    {
        cairo_save(cr_);
        cairo_translate(cr_, dx, dy);
        cairo_new_path(cr_);
        cairo_append_path(cr_, path_);
        // DEST_OUT removes what the mask already holds under the shape, so an erase only has an
        // effect after a fill.
        cairo_set_operator(cr_, erase ? CAIRO_OPERATOR_DEST_OUT : CAIRO_OPERATOR_OVER);
        cairo_set_source_rgba(cr_, 0, 0, 0, 1);
        cairo_fill(cr_);
        cairo_restore(cr_);
    }
    // `radius` in device units of the caller.
    void blur(double radius)
    {
        // The blur works on the bytes directly: cairo must finish its drawing first and be told of
        // the change afterwards.
        cairo_surface_flush(surface_);
        // On a surface with 2 pixels per unit, a radius of 3 blurs over 6 image pixels.
        blurPixels(surface_, static_cast<int>(std::lround(radius * pixels_)));
        cairo_surface_mark_dirty(surface_);
    }
    // Paints `c` through the mask onto `target`, optionally clipped to the target's current path.
    void paintOnto(cairo_t* target, Colour c, bool clipToPath) const
    {
        // The clip is taken before the matrix is reset, and the mask is then placed in device
        // units, where left_ and top_ were measured. The target's path survives, as cairo keeps it
        // in device space and the clip preserves it.
        cairo_save(target);
        if (clipToPath)
            cairo_clip_preserve(target);
        cairo_identity_matrix(target);
        cairo_set_source_rgba(target, c.r, c.g, c.b, c.a);
        cairo_mask_surface(target, surface_, left_, top_);
        cairo_restore(target);
    }

private:
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
    cairo_path_t* path_ = nullptr;
    double pixels_ = 1;
    int left_ = 0;
    int top_ = 0;
};

// Average scale of the current transformation, to turn user pixels into device pixels.
double deviceScale(cairo_t* cr)
{
    // The length of the transformed unit x vector, which a rotation leaves unchanged.
    double dx = 1, dy = 0;
    cairo_user_to_device_distance(cr, &dx, &dy);
    return std::hypot(dx, dy);
}

// A crescent inside the path: the path minus itself shifted by (dx, dy), softened.
void crescent(cairo_t* cr, double dx, double dy, double softness, Colour c)
{
    // The copy shifted by (dx, dy) cuts away all but a strip on the opposite side, so a shift to
    // the upper left leaves the lower right edge. Blurring comes after the cut to soften its inner
    // border, and the clip stops that blur from spilling outside the path.
    const double scale = deviceScale(cr);
    DeviceMask mask(cr, 2);
    mask.shape(0, 0);
    mask.shape(dx, dy, true);
    mask.blur(softness * scale);
    mask.paintOnto(cr, c, true);
}

void addStops(cairo_pattern_t* pattern, const Ramp& ramp)
{
    const auto stop = [&](double at, Colour c) { cairo_pattern_add_color_stop_rgba(pattern, at, c.r, c.g, c.b, c.a); };
    stop(0.0, ramp.light);
    stop(0.5, ramp.base);
    stop(1.0, ramp.dark);
}

// Takes over the caller's reference to the pattern and drops it after the fill, so callers must
// not use or destroy the pattern afterwards.
void fillWithPattern(cairo_t* cr, cairo_pattern_t* pattern)
{
    cairo_set_source(cr, pattern);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(pattern);
}

// One horizontal then one vertical box-blur pass over `channels` interleaved bytes.
void boxBlurPass(unsigned char* data, int width, int height, int stride, int channels, int radius)
{
    // Each line is copied here first, because the results overwrite the pixels that the running
    // sum still has to subtract.
    std::vector<int> line(static_cast<std::size_t>(std::max(width, height)) * channels);
    const int window = 2 * radius + 1;
    for (int pass = 0; pass < 2; ++pass) {
        // The second pass reads what the first one wrote, which turns two line blurs into a square
        // one.
        const bool horizontal = pass == 0;
        const int length = horizontal ? width : height;
        const int lines = horizontal ? height : width;
        for (int l = 0; l < lines; ++l) {
            const auto at = [&](int i) -> unsigned char* {
                return horizontal ? data + l * stride + i * channels : data + i * stride + l * channels;
            };
            for (int i = 0; i < length; ++i)
                for (int ch = 0; ch < channels; ++ch)
                    line[static_cast<std::size_t>(i) * channels + ch] = at(i)[ch];
            for (int ch = 0; ch < channels; ++ch) {
                int sum = 0;
                // Sums the window around pixel 0. Positions off the line add nothing while the
                // divisor stays the full window, so edges fade: at radius 1 a line of 90, 90, 90
                // becomes 60, 90, 60.
                for (int i = -radius; i <= radius; ++i)
                    if (i >= 0 && i < length)
                        sum += line[static_cast<std::size_t>(i) * channels + ch];
                for (int i = 0; i < length; ++i) {
                    at(i)[ch] = static_cast<unsigned char>((sum + window / 2) / window);
                    // Slides the window one step by dropping its oldest pixel and adding the next,
                    // so the cost per pixel does not grow with the radius.
                    const int out = i - radius;
                    const int in = i + radius + 1;
                    if (out >= 0)
                        sum -= line[static_cast<std::size_t>(out) * channels + ch];
                    if (in < length)
                        sum += line[static_cast<std::size_t>(in) * channels + ch];
                }
            }
        }
    }
}

} // namespace

// --- paths ----------------------------------------------------------------------------------

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry)
{
    cairo_new_sub_path(cr);
    // The stretch is undone before anything is stroked, so an outline keeps an even width around
    // the ellipse. Both radii must be nonzero, as cairo rejects a scale of 0.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    cairo_close_path(cr);
}

void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r)
{
    // Caps the radius at half the shorter side so the corner arcs cannot overlap: a 10 x 40 box
    // asked for 8 gets 5. Cairo joins the arcs with the straight sides by itself.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void blobPath(cairo_t* cr, const double* xy, int pointCount)
{
    // Fewer than three points add nothing to the path.
    if (pointCount < 3)
        return;
    // The double modulo wraps negative indices too: with 5 points, -1 % 5 is -1 in C++, and adding
    // 5 makes it 4, the last point.
    const auto px = [&](int i) { return xy[2 * ((i % pointCount + pointCount) % pointCount)]; };
    const auto py = [&](int i) { return xy[2 * ((i % pointCount + pointCount) % pointCount) + 1]; };
    cairo_new_sub_path(cr);
    cairo_move_to(cr, px(0), py(0));
    for (int i = 0; i < pointCount; ++i) {
        // The tangent at a point is half the distance between its neighbours, and a Bézier handle
        // is a third of the tangent, hence the 6. With neighbours at 0 and 20, a point at 10 gets
        // its handle at about 13.3.
        const double c1x = px(i) + (px(i + 1) - px(i - 1)) / 6;
        const double c1y = py(i) + (py(i + 1) - py(i - 1)) / 6;
        const double c2x = px(i + 1) - (px(i + 2) - px(i)) / 6;
        const double c2y = py(i + 1) - (py(i + 2) - py(i)) / 6;
        cairo_curve_to(cr, c1x, c1y, c2x, c2y, px(i + 1), py(i + 1));
    }
    cairo_close_path(cr);
}

void curvePath(cairo_t* cr, const std::vector<double>& xy)
{
    // At least one point is needed, since the clamps below require n - 1 to be 0 or more. Clamping
    // repeats the end points as their own missing neighbours, where blobPath wraps round instead.
    const int n = static_cast<int>(xy.size() / 2);
    const auto px = [&](int i) { return xy[2 * std::clamp(i, 0, n - 1)]; };
    const auto py = [&](int i) { return xy[2 * std::clamp(i, 0, n - 1) + 1]; };
    cairo_new_sub_path(cr);
    cairo_move_to(cr, px(0), py(0));
    for (int i = 0; i + 1 < n; ++i) {
        cairo_curve_to(cr, px(i) + (px(i + 1) - px(i - 1)) / 6, py(i) + (py(i + 1) - py(i - 1)) / 6,
                       px(i + 1) - (px(i + 2) - px(i)) / 6, py(i + 1) - (py(i + 2) - py(i)) / 6, px(i + 1),
                       py(i + 1));
    }
}

Box pathBox(cairo_t* cr)
{
    double x0, y0, x1, y1;
    // Measures the path alone, without any stroke width, in user space. An empty path gives a box
    // of zeros.
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    return {x0, y0, x1 - x0, y1 - y0};
}

// --- colour and fills ------------------------------------------------------------------------

void setColour(cairo_t* cr, Colour c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void fill(cairo_t* cr, Colour c)
{
    setColour(cr, c);
    cairo_fill_preserve(cr);
}

void fillShaded(cairo_t* cr, const Ramp& ramp, const Box& box)
{
    // Built on a unit circle and stretched over the box, so ellipses shade like spheres.
    cairo_pattern_t* pattern =
        cairo_pattern_create_radial(kLightX * 0.45, kLightY * 0.45, 0, kLightX * 0.15, kLightY * 0.15, 1.25);
    addStops(pattern, ramp);
    cairo_matrix_t matrix;
    // A pattern matrix maps user space to pattern space, so the box is shrunk to -1..1: with x 10
    // and w 40, the right edge 50 becomes (50 - 30) * 2 / 40 = 1. The limit of 1e-6 avoids
    // dividing by zero on a flat box.
    cairo_matrix_init_scale(&matrix, 2 / std::max(box.w, 1e-6), 2 / std::max(box.h, 1e-6));
    cairo_matrix_translate(&matrix, -box.cx(), -box.cy());
    cairo_pattern_set_matrix(pattern, &matrix);
    fillWithPattern(cr, pattern);
}

void fillShaded(cairo_t* cr, const Ramp& ramp) { fillShaded(cr, ramp, pathBox(cr)); }

void fillLinear(cairo_t* cr, const Ramp& ramp)
{
    const Box box = pathBox(cr);
    cairo_pattern_t* pattern = cairo_pattern_create_linear(box.x, box.y, box.x + box.w, box.y + box.h);
    addStops(pattern, ramp);
    fillWithPattern(cr, pattern);
}

void fillVertical(cairo_t* cr, Colour top, Colour bottom)
{
    const Box box = pathBox(cr);
    // Both x values are 0 because only the y distance matters to a vertical gradient.
    cairo_pattern_t* pattern = cairo_pattern_create_linear(0, box.y, 0, box.y + box.h);
    cairo_pattern_add_color_stop_rgba(pattern, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(pattern, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    fillWithPattern(cr, pattern);
}

void setRadialSource(cairo_t* cr, double x0, double y0, double r0, double x1, double y1, double r1,
                     std::initializer_list<GradientStop> stops)
{
    cairo_pattern_t* pattern = cairo_pattern_create_radial(x0, y0, r0, x1, y1, r1);
    for (const GradientStop& stop : stops)
        cairo_pattern_add_color_stop_rgba(pattern, stop.at, stop.colour.r, stop.colour.g, stop.colour.b, stop.colour.a);
    // The context keeps its own reference for as long as this is its source.
    cairo_set_source(cr, pattern);
    cairo_pattern_destroy(pattern);
}

void rimLight(cairo_t* cr, Colour c, double width)
{
    // Shifts the cut towards the light, which leaves the side facing away. A width of 3 gives a
    // shift of (-2.88, -3.84), 4.8 long, with a softness of 1.5.
    crescent(cr, kLightX * width * 1.6, kLightY * width * 1.6, width * 0.5, c);
}

void edgeHighlight(cairo_t* cr, Colour c, double width)
{
    // The opposite shift to rimLight, so the strip left over is the one facing the light.
    crescent(cr, -kLightX * width * 1.6, -kLightY * width * 1.6, width * 0.6, c);
}

void coreShadow(cairo_t* cr, double strength, Colour c)
{
    const Box box = pathBox(cr);
    // The shorter side sets the size, so a long thin shape is not swallowed by its shadow: a 100 x
    // 60 path is cut 16.8 away and softened by 7.2. `strength` scales the colour's own alpha.
    const double size = std::min(box.w, box.h);
    crescent(cr, kLightX * size * 0.28, kLightY * size * 0.28, size * 0.12, c.alpha(c.a * strength));
}

void specular(cairo_t* cr, double x, double y, double rx, double ry, double opacity)
{
    cairo_save(cr);
    // Drops the caller's path, which cairo_save does not keep, so this has to come after the
    // painters that still need that path.
    cairo_new_path(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, -0.6);
    cairo_scale(cr, rx, ry);
    const Colour h = palette::highlight;
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    // Set after the transform, so the unit gradient is turned and stretched together with the unit
    // circle and fades out exactly at its edge.
    setRadialSource(cr, 0, 0, 0, 0, 0, 1, {{0, h.alpha(opacity)}, {0.45, h.alpha(opacity * 0.8)}, {1, h.alpha(0)}});
    cairo_fill(cr);
    cairo_restore(cr);
}

// --- outline ---------------------------------------------------------------------------------

void outlinePreserve(cairo_t* cr, Colour c, double width)
{
    // Colour, line width, join and cap stay set on the context afterwards. The stroke is centred
    // on the path, so a width of 2.5 reaches 1.25 outside the shape.
    setColour(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
}

void outline(cairo_t* cr, Colour c, double width)
{
    outlinePreserve(cr, c, width);
    cairo_new_path(cr);
}

// --- shadows and blur --------------------------------------------------------------------------

void dropShadow(cairo_t* cr, double dx, double dy, double blur, Colour c)
{
    const double scale = deviceScale(cr);
    const int radius = static_cast<int>(std::lround(blur * scale));
    // Leaves room for the shift and the three blur passes, in device units: (3, 4) with blur 5 at
    // scale 1 gives 7 + 15 + 2 = 24.
    DeviceMask mask(cr, (std::abs(dx) + std::abs(dy)) * scale + 3 * radius + 2);
    mask.shape(dx, dy);
    mask.blur(blur * scale);
    // Not clipped, so the shadow also covers the inside of the path. Call it before filling the
    // shape, or it darkens the fill.
    mask.paintOnto(cr, c, false);
}

void glow(cairo_t* cr, double blur, Colour c) { dropShadow(cr, 0, 0, blur, c); }

void blurSurface(cairo_surface_t* surface, int radius)
{
    double sx = 1, sy = 1;
    cairo_surface_get_device_scale(surface, &sx, &sy);
    // A radius of 4 on a surface with device scale 2 blurs over 8 image pixels.
    blurPixels(surface, static_cast<int>(std::lround(radius * sx)));
}

namespace {
void blurPixels(cairo_surface_t* surface, int radius)
{
    // A radius of 0 or less leaves the surface as it is.
    if (radius <= 0)
        return;
    const cairo_format_t format = cairo_image_surface_get_format(surface);
    // Anything but A8 is treated as four bytes per pixel, each channel blurred on its own.
    const int channels = format == CAIRO_FORMAT_A8 ? 1 : 4;
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // Three box passes approximate a gaussian of the same reach.
    const int passRadius = std::max(1, radius / 2);
    // A radius of 9 gives passes of radius 4, which together reach 12 pixels.
    for (int i = 0; i < 3; ++i)
        boxBlurPass(data, width, height, stride, channels, passRadius);
}
} // namespace

// --- noise ---------------------------------------------------------------------------------------

double fbm(double x, double y, int octaves, int seed)
{
    double sum = 0;
    double amplitude = 1;
    double norm = 0;
    double frequency = 1;
    // The seed picks a slice through 3D noise: seed 2 starts at z 15.12. Each octave then moves
    // 1.73 further, so octaves do not share a slice.
    const float z = static_cast<float>(seed) * 7.31f + 0.5f;
    for (int o = 0; o < octaves; ++o) {
        sum += amplitude * stb_perlin_noise3(static_cast<float>(x * frequency), static_cast<float>(y * frequency),
                                             z + static_cast<float>(o) * 1.73f, 0, 0, 0);
        norm += amplitude;
        amplitude *= 0.5;
        frequency *= 2.0;
    }
    // Divides by the sum of the amplitudes, 1.875 for four octaves, so the range does not depend
    // on their number; the 1.6 then widens it. `octaves` must be at least 1, or the sum is zero.
    return sum / norm * 1.6;
}

double smoothStep(double e0, double e1, double x)
{
    // The edges must differ. Passing e0 above e1 gives a falling ramp. A quarter of the way along,
    // the result is 0.0625 * 2.5 = 0.156.
    const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

void shadePixels(cairo_t* cr, const std::function<Colour(double x, double y)>& colourAt)
{
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    double xs[4] = {x0, x1, x0, x1};
    double ys[4] = {y0, y0, y1, y1};
    double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
    // Finds the device box of the path, as DeviceMask does, so a rotated path is covered whole.
    for (int i = 0; i < 4; ++i) {
        cairo_user_to_device(cr, &xs[i], &ys[i]);
        minX = std::min(minX, xs[i]);
        minY = std::min(minY, ys[i]);
        maxX = std::max(maxX, xs[i]);
        maxY = std::max(maxY, ys[i]);
    }
    // One extra unit on each side keeps the softened edge of the path inside the texture.
    const int left = static_cast<int>(std::floor(minX)) - 1;
    const int top = static_cast<int>(std::floor(minY)) - 1;
    const int width = static_cast<int>(std::ceil(maxX)) + 1 - left;
    const int height = static_cast<int>(std::ceil(maxY)) + 1 - top;
    if (width <= 0 || height <= 0)
        return;
    // One colour per image pixel, however many of them back a device unit.
    const double pixels = pixelsPerUnit(cr);
    const int scale = static_cast<int>(pixels);
    cairo_surface_t* texture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width * scale, height * scale);
    if (scale != 1)
        cairo_surface_set_device_scale(texture, pixels, pixels);
    unsigned char* data = cairo_image_surface_get_data(texture);
    const int stride = cairo_image_surface_get_stride(texture);
    cairo_matrix_t toUser;
    cairo_get_matrix(cr, &toUser);
    // Turns the matrix round, so that device positions can be taken back to the user coordinates
    // `colourAt` expects.
    cairo_matrix_invert(&toUser);
    const auto byte = [](double v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    for (int py = 0; py < height * scale; ++py) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + py * stride);
        for (int px = 0; px < width * scale; ++px) {
            // The half puts the sample at the pixel's centre: with left 10 and 2 pixels per unit,
            // pixel 3 is sampled at 11.75. `colourAt` is called for the whole box, so it must also
            // cope with points outside the path.
            double ux = left + (px + 0.5) / pixels;
            double uy = top + (py + 0.5) / pixels;
            cairo_matrix_transform_point(&toUser, &ux, &uy);
            const Colour c = colourAt(ux, uy);
            const double a = std::clamp(c.a, 0.0, 1.0);
            // ARGB32 holds colours multiplied by alpha: a full red at alpha 0.5 is stored as alpha
            // 128 and red 128.
            row[px] = (byte(a) << 24) | (byte(c.r * a) << 16) | (byte(c.g * a) << 8) | byte(c.b * a);
        }
    }
    cairo_surface_mark_dirty(texture);
    cairo_save(cr);
    // Clips while the path is current, then resets the matrix because left and top are device
    // units. The texture's device scale makes it cover width x height of them.
    cairo_clip_preserve(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, texture, left, top);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(texture);
}

void noiseFill(cairo_t* cr, const NoiseStyle& style)
{
    shadePixels(cr, [&](double x, double y) {
        // Sampled in user space, so the pattern moves and scales with the drawing. A noise value
        // of 0.25 at contrast 1.6 gives a weight of 0.7, and the clamp absorbs whatever runs past
        // the ends.
        const double n = fbm(x * style.scale, y * style.scale, style.octaves, style.seed);
        return style.low.mix(style.high, std::clamp(0.5 + 0.5 * n * style.contrast, 0.0, 1.0));
    });
}

// --- composite painters -------------------------------------------------------------------------

void planetBody(cairo_t* cr, double cx, double cy, double r, const PlanetStyle& style)
{
    cairo_new_path(cr);
    ellipsePath(cr, cx, cy, r, r);
    // The haze comes first, as it also falls inside the circle, where the body is then painted
    // over it. With no blur given, a radius of 100 gets a haze of 7.
    if (style.atmosphere.a > 0)
        glow(cr, style.atmosphereBlur > 0 ? style.atmosphereBlur : r * 0.07, style.atmosphere);
    fillShaded(cr, style.ramp);
    noiseFill(cr, style.surface);
    // Comes after the noise so the surface pattern darkens along with the body, and before the rim
    // so the bounce light stays bright.
    coreShadow(cr, style.shadowStrength);
    rimLight(cr, style.rim.alpha(style.rim.a * 0.8), r * 0.035);
    edgeHighlight(cr, palette::highlight.alpha(0.35), r * 0.05);
    outlinePreserve(cr);
    cairo_new_path(cr);
    specular(cr, cx + kLightX * r * 0.5, cy + kLightY * r * 0.5, r * 0.22, r * 0.12, 0.22);
}

void eyeball(cairo_t* cr, double cx, double cy, double r, double lookX, double lookY, const Ramp& iris)
{
    cairo_save(cr);
    cairo_new_path(cr);
    ellipsePath(cr, cx, cy, r, r);
    fillShaded(cr, palette::eyeRamp);
    // Everything up to the last restore stays inside the ball. The path is copied because the
    // steps below replace it, and the shading and the outline need it again.
    cairo_clip_preserve(cr);
    cairo_path_t* ball = cairo_copy_path(cr);
    cairo_new_path(cr);

    // Iris, pushed towards where the eye looks and squashed a little as it turns away.
    const double ix = cx + lookX * r * 0.34;
    const double iy = cy + lookY * r * 0.34;
    // With r 50 and a look fully to the right, the iris centre moves 17 and its radius of 26 is
    // squashed to 21.3, so it ends about 38 from the middle, well inside the ball.
    const double ir = r * 0.52;
    const double turn = std::min(1.0, std::hypot(lookX, lookY));
    const double angle = std::atan2(lookY, lookX);
    cairo_save(cr);
    cairo_translate(cr, ix, iy);
    // Rotating before scaling makes the squash act along the direction of the look, up to 18 %.
    cairo_rotate(cr, angle);
    cairo_scale(cr, 1.0 - 0.18 * turn, 1.0);
    cairo_arc(cr, 0, 0, ir, 0, 2 * kPi);
    setRadialSource(cr, 0, 0, ir * 0.2, 0, 0, ir,
                    {{0.0, iris.base}, {0.45, iris.light}, {0.8, iris.base}, {1.0, iris.dark}});
    cairo_fill_preserve(cr);
    setColour(cr, iris.dark);
    cairo_set_line_width(cr, std::max(1.0, r * 0.07));
    cairo_stroke(cr);
    // Fine fibres give the iris depth.
    cairo_set_line_width(cr, std::max(0.6, r * 0.025));
    setColour(cr, iris.light.alpha(0.35));
    for (int i = 0; i < 28; ++i) {
        const double a = i * 2 * kPi / 28;
        // The fibres begin at 0.45 of the iris, just outside the pupil's 0.42. They share one
        // stroke, so their translucent colour does not build up where they meet.
        cairo_move_to(cr, std::cos(a) * ir * 0.45, std::sin(a) * ir * 0.45);
        cairo_line_to(cr, std::cos(a) * ir * 0.85, std::sin(a) * ir * 0.85);
    }
    cairo_stroke(cr);
    cairo_arc(cr, 0, 0, ir * 0.42, 0, 2 * kPi);
    setColour(cr, palette::pupil);
    cairo_fill(cr);
    cairo_restore(cr);

    // The upper lid shades the top of the ball.
    cairo_pattern_t* lidShade = cairo_pattern_create_linear(0, cy - r, 0, cy - r * 0.2);
    const Colour s = palette::lid;
    cairo_pattern_add_color_stop_rgba(lidShade, 0, s.r, s.g, s.b, 0.45);
    cairo_pattern_add_color_stop_rgba(lidShade, 1, s.r, s.g, s.b, 0);
    // The rectangle spans the upper half and the clip trims it to the ball. The shade has already
    // faded to nothing at 0.2 r above the middle, so no lower edge shows.
    cairo_rectangle(cr, cx - r, cy - r, 2 * r, r);
    cairo_set_source(cr, lidShade);
    cairo_fill(cr);
    cairo_pattern_destroy(lidShade);

    // Brings the ball back as the current path, which coreShadow and rimLight work on.
    cairo_append_path(cr, ball);
    coreShadow(cr, 0.3);
    rimLight(cr, palette::rimLight.alpha(0.7), std::max(1.5, r * 0.08));
    cairo_new_path(cr);
    // Catch lights: one big soft window, one small bounce.
    const Colour h = palette::highlight;
    // Placed from the iris centre, so the lights follow the look, and painted after the shadows so
    // they are not dimmed.
    ellipsePath(cr, ix - ir * 0.38, iy - ir * 0.42, ir * 0.3, ir * 0.24);
    setColour(cr, h.alpha(0.95));
    cairo_fill(cr);
    ellipsePath(cr, ix + ir * 0.38, iy + ir * 0.36, ir * 0.11, ir * 0.11);
    setColour(cr, h.alpha(0.8));
    cairo_fill(cr);
    cairo_restore(cr);

    cairo_new_path(cr);
    // The outline waits until the restore has lifted the clip, which would have cut off the outer
    // half of the stroke.
    cairo_append_path(cr, ball);
    outline(cr);
    cairo_path_destroy(ball);
}

void starDot(cairo_t* cr, double x, double y, double r, Colour c, double glowRadius)
{
    cairo_save(cr);
    cairo_new_path(cr);
    // No halo unless it reaches past the dot, so the default of 0 draws a plain dot. The halo goes
    // first and the dot covers its centre.
    if (glowRadius > r) {
        cairo_pattern_t* halo = cairo_pattern_create_radial(x, y, 0, x, y, glowRadius);
        cairo_pattern_add_color_stop_rgba(halo, 0, c.r, c.g, c.b, c.a * 0.45);
        cairo_pattern_add_color_stop_rgba(halo, 0.35, c.r, c.g, c.b, c.a * 0.12);
        cairo_pattern_add_color_stop_rgba(halo, 1, c.r, c.g, c.b, 0);
        cairo_arc(cr, x, y, glowRadius, 0, 2 * kPi);
        cairo_set_source(cr, halo);
        cairo_fill(cr);
        cairo_pattern_destroy(halo);
    }
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    setColour(cr, c);
    cairo_fill(cr);
    cairo_restore(cr);
}

void sparkle(cairo_t* cr, double x, double y, double r, Colour c)
{
    // For r 20 the core has radius 3.6 and the halo 18, under arms 20 long up and down and 14 to
    // the sides.
    starDot(cr, x, y, r * 0.18, c, r * 0.9);
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_translate(cr, x, y);
    // Four concave points: long vertical, shorter horizontal.
    const double arms[4][2] = {{0, -r}, {r * 0.7, 0}, {0, r}, {-r * 0.7, 0}};
    cairo_move_to(cr, arms[0][0], arms[0][1]);
    for (int i = 0; i < 4; ++i) {
        const double* from = arms[i];
        const double* to = arms[(i + 1) % 4];
        // Both handles lie at 12 % of their tips, which pulls each side in towards the centre:
        // from (0, -20) to (14, 0) they are (0, -2.4) and (1.68, 0). The wrapped index brings the
        // last curve back to the first tip.
        cairo_curve_to(cr, from[0] * 0.12, from[1] * 0.12, to[0] * 0.12, to[1] * 0.12, to[0], to[1]);
    }
    cairo_close_path(cr);
    setColour(cr, c);
    cairo_fill(cr);
    cairo_restore(cr);
}

} // namespace assetgen::paint
