/*
 * Turns a cairo ARGB32 surface into an 8-bit RGBA PNG, trading a little file size for speed. The
 * surface is flushed and checked, then each row is converted from premultiplied native-endian
 * pixels to straight RGBA bytes in one buffer, and libpng writes that buffer through a table of
 * row pointers. The output file is opened only after the conversion, so a surface of the wrong
 * format leaves an existing file untouched. Failures surface as std::runtime_error, including
 * those libpng reports by longjmp.
 */
#include "kit/png_file.h"

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace assetgen {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Cairo keeps colour premultiplied by alpha; PNG wants it straight. Same rounding as cairo's writer.
void unpremultiplyRow(const unsigned char* source, int width, unsigned char* rgba)
{
    for (int x = 0; x < width; ++x) {
        std::uint32_t pixel;
        // A pixel is a native-endian 32-bit word with alpha in the top byte. Reading it whole and
        // shifting gives the same channels on either byte order.
        std::memcpy(&pixel, source + 4 * x, 4);
        const unsigned alpha = pixel >> 24;
        unsigned char* out = rgba + 4 * x;
        // Fully transparent pixels carry no colour to recover, and the division below would be by
        // zero.
        if (alpha == 0) {
            out[0] = out[1] = out[2] = out[3] = 0;
            continue;
        }
        // Adding half of alpha rounds to nearest: channel 64 at alpha 128 gives (16320 + 64) / 128
        // = 128. Premultiplied channels never exceed alpha, which keeps the result within 255.
        const auto straight = [alpha](unsigned channel) {
            return static_cast<unsigned char>((channel * 255 + alpha / 2) / alpha);
        };
        out[0] = straight((pixel >> 16) & 0xff);
        out[1] = straight((pixel >> 8) & 0xff);
        out[2] = straight(pixel & 0xff);
        out[3] = static_cast<unsigned char>(alpha);
    }
}

} // namespace

void writeFastPng(cairo_surface_t* surface, const std::filesystem::path& path)
{
    // Cairo may still hold pending drawing, so the flush must come before the pixel data is read
    // directly.
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* pixels = cairo_image_surface_get_data(surface);
    if (cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32 || !pixels)
        throw std::runtime_error("cannot write " + path.string() + ": not an ARGB32 image");

    std::vector<unsigned char> rgba(static_cast<std::size_t>(width) * height * 4);
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        // Output rows are packed at width * 4 bytes, while cairo's rows are stride bytes apart and
        // may end in padding.
        rows[y] = rgba.data() + static_cast<std::size_t>(y) * width * 4;
        unpremultiplyRow(pixels + static_cast<std::size_t>(y) * stride, width, rows[y]);
    }

    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file)
        throw std::runtime_error("cannot write " + path.string() + ": " + std::strerror(errno));
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        throw std::runtime_error("cannot write " + path.string() + ": out of memory");
    }
    // libpng reports errors by longjmp; nothing with a destructor is created past this point.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("cannot write " + path.string() + ": libpng failed");
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // One cheap filter and light compression: a few percent more bytes, several times faster.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_compression_level(png, 3);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Pushes out what stdio still buffers while an error can still be reported, since FileCloser
    // ignores the result of fclose.
    if (std::fflush(file.get()) != 0 || std::ferror(file.get()))
        throw std::runtime_error("cannot write " + path.string() + ": " + std::strerror(errno));
}

} // namespace assetgen
