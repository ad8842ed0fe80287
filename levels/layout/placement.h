#pragma once

// The plain building blocks of a planet's layout. Plain values only: the asset generator,
// which has no graphics library, includes the layouts too.

namespace layout {

// A sprite sheet of the pack: the picture and the description of its frames.
struct Sheet {
    const char* picture;
    const char* frames;
};

// A point in planet-local pixels (the 512 x 512 planet square).
struct Point {
    int x;
    int y;
};

// A rectangle in planet-local pixels.
struct Box {
    int left;
    int top;
    int width;
    int height;
};

// A frame of a sheet drawn with its top-left corner at `at`.
struct Placed {
    const char* frame;
    Point at;
};

} // namespace layout
