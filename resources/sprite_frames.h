#pragma once

// Sprite-sheet descriptions: the rectangles of a sheet's frames by frame name.

#include "resources/message_text.h"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace picojson {
class value;
}

using FrameMap = std::map<std::string, sf::IntRect, std::less<>>;

// Told about each frame entry that is left out: its name and why, in a few words.
using SkippedFrame = std::function<void(const std::string& frameName, const std::string& why)>;

// Fills `frames` from a parsed description: "frames" / <name> / "frame" / "x" "y" "w" "h".
// Entries that are not of that shape, or whose numbers do not fit a 32-bit int, are skipped
// (and told to `skipped` when one is given).
void collectFrames(const picojson::value& description, FrameMap& frames, const SkippedFrame& skipped = {});

// Drops every frame that is empty, negative or not wholly inside a picture of `atlasSize`,
// telling `skipped` about each; drawing it would show nothing or the wrong part of the atlas.
void keepFramesInside(FrameMap& frames, sf::Vector2u atlasSize, const SkippedFrame& skipped = {});

// Parses one JSON value from `text`. A number too large for a double reads as null instead
// of throwing, and nesting (objects and arrays alike) is limited to maxSheetNesting.
// Returns false and sets `error` to one short line on failure: what went wrong, the line
// number and at most sixty characters of the text there.
[[nodiscard]] bool parseDescription(std::string_view text, picojson::value& description, std::string& error);
