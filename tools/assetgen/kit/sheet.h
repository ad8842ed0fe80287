#pragma once

#include "kit/canvas.h"
#include "levels/layout/placement.h"
#include "registry.h"

#include <string>
#include <vector>

namespace assetgen {

// Collects named frames and writes them as one atlas: <stem>.png plus the JSON hash
// description <stem>.json (2 px transparent padding, frames sorted by name), and a
// contact sheet <stem>-contact.png into the preview folder with every frame outlined and named.
class SheetBuilder {
public:
    explicit SheetBuilder(std::string stem);
    // The sheet a scene's layout names: "<stem>.png" with "<stem>.json"; throws
    // std::runtime_error when the two names do not share one stem.
    explicit SheetBuilder(const layout::Sheet& files);

    // `frameName` is the key the game looks up, e.g. "gaia-eye1-open.png".
    // Throws std::runtime_error on a repeated name.
    void add(std::string frameName, Canvas frame);
    // Writes the atlas, its description and the contact sheet; throws std::runtime_error on failure.
    void write(const OutputDirs& out) const;

private:
    void writeContactSheet(const OutputDirs& out, const std::vector<std::size_t>& byName) const;

    std::string stem_;
    std::vector<std::pair<std::string, Canvas>> frames_;
};

} // namespace assetgen
