#pragma once

#include <SFML/Window/Window.hpp>

// Puts the pack's icon on the window; a missing or broken icon leaves the default one.
void setWindowIcon(sf::Window& window);
