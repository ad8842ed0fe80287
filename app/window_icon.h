#pragma once

#include <SFML/Graphics/Image.hpp>
#include <SFML/Window/Window.hpp>

#include <iosfwd>
#include <optional>
#include <string>

// The icon picture at `path`, when it is there and decodes. One larger than maxIconSide is
// refused from its header, before decoding, with one line on `warnings`; a missing or
// broken icon is cosmetic and stays quiet.
[[nodiscard]] std::optional<sf::Image> readWindowIcon(const std::string& path, std::ostream& warnings);

// Puts the pack's icon on the window; without one the window keeps the default icon.
void setWindowIcon(sf::Window& window);
