#pragma once

// Sprite-sheet descriptions: the rectangles of a sheet's frames by frame name.

#include <SFML/Graphics/Rect.hpp>

#include <functional>
#include <istream>
#include <map>
#include <string>

namespace picojson {
class value;
}

using FrameMap = std::map<std::string, sf::IntRect, std::less<>>;

// Fills `frames` from a parsed description: "frames" / <name> / "frame" / "x" "y" "w" "h".
// Entries that are not of that shape, or whose numbers do not fit a 32-bit int, are skipped.
void collectFrames(const picojson::value& description, FrameMap& frames);

// Parses one JSON value from `in`. A number too large for a double reads as null instead
// of throwing, and nesting is limited for objects as well as arrays.
// Returns false and sets `error` to the parser's text on failure.
[[nodiscard]] bool parseDescription(std::istream& in, picojson::value& description, std::string& error);
