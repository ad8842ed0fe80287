// libFuzzer target for the sprite-sheet reader: whatever the bytes, parsing never crashes,
// an error stays one short line, and every frame kept lies inside its picture.

#include "fuzz_require.h"
#include "resources/asset_limits.h"
#include "resources/sprite_frames.h"

#include <picojson.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

const sf::Vector2u atlas{1024, 512};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The loader refuses larger descriptions before they reach the parser.
    if (static_cast<std::int64_t>(size) > maxSheetBytes)
        return 0;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    picojson::value description;
    std::string error;
    if (!parseDescription(text, description, error)) {
        require(!error.empty() && error.size() < 160 && error.find('\n') == std::string::npos);
        return 0;
    }
    const auto oneLine = [](const std::string& frame, const std::string& why) {
        require(excerpt(frame).size() <= 63 && why.find('\n') == std::string::npos);
    };
    FrameMap frames;
    collectFrames(description, frames, oneLine);
    keepFramesInside(frames, atlas, oneLine);
    for (const auto& [name, rect] : frames) {
        require(rect.width > 0 && rect.height > 0 && rect.left >= 0 && rect.top >= 0);
        require(std::int64_t{rect.left} + rect.width <= atlas.x && std::int64_t{rect.top} + rect.height <= atlas.y);
    }
    return 0;
}
