#pragma once

#include "kit/canvas.h"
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

    // `frameName` is the key the game looks up, e.g. "gaia-eye1-open.png".
    void add(std::string frameName, Canvas frame);
    void write(const OutputDirs& out) const;

private:
    std::string stem_;
    std::vector<std::pair<std::string, Canvas>> frames_;
};

} // namespace assetgen
