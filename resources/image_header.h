#pragma once

#include "resources/asset_file.h"

#include <SFML/System/Vector2.hpp>

#include <optional>

// A picture's width and height from its header alone, before anything decodes it; nothing
// when the header is not one the decoder knows. The file is left at its start.
[[nodiscard]] std::optional<sf::Vector2u> imageHeaderSize(AssetFile& file);
