#pragma once

#include <cairo.h>

#include <filesystem>

namespace assetgen {

// Writes an ARGB32 surface as an 8-bit RGBA PNG with fast settings (cairo's own writer spends
// most of its time searching filters and compressing hard); throws std::runtime_error on failure.
void writeFastPng(cairo_surface_t* surface, const std::filesystem::path& path);

} // namespace assetgen
