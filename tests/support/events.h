#pragma once

#include <SFML/Window/Event.hpp>

// The window events tests hand the shell, the game and the input translator, built in one place.
[[nodiscard]] sf::Event keyPress(sf::Keyboard::Key key, bool shift = false);
[[nodiscard]] sf::Event keyRelease(sf::Keyboard::Key key, bool shift = false);
[[nodiscard]] sf::Event mousePress(int x, int y, sf::Mouse::Button button = sf::Mouse::Left);
[[nodiscard]] sf::Event mouseRelease(int x, int y, sf::Mouse::Button button = sf::Mouse::Left);
[[nodiscard]] sf::Event mouseMove(int x, int y);
[[nodiscard]] sf::Event closed();
[[nodiscard]] sf::Event focus(bool gained);
[[nodiscard]] sf::Event padButton(unsigned pad, unsigned button, bool pressed = true);
[[nodiscard]] sf::Event padAxis(unsigned pad, sf::Joystick::Axis axis, float position);
[[nodiscard]] sf::Event padPlugged(unsigned pad, bool connected);
