#pragma once

namespace assetgen {

// How many pixels back one unit of the drawings: 1 for the pack the game is laid out in, 2 for
// the sharp pack of big screens. Every drawing is written once in 1x units; new canvases take
// the calling thread's scale, and the kit's per-pixel work reads it from the surface it paints.
[[nodiscard]] int packScale();

// Sets the calling thread's pack scale while it lives.
class PackScale {
public:
    explicit PackScale(int scale);
    ~PackScale();
    PackScale(const PackScale&) = delete;
    PackScale& operator=(const PackScale&) = delete;

private:
    int previous_;
};

} // namespace assetgen
