#pragma once

#include "game/motion.h"

#include <SFML/Graphics/Transform.hpp>
#include <SFML/System/Vector2.hpp>

// Side of the square picture every planet scene draws into.
inline constexpr int planetSize = 512;

// The transform a planet picture is drawn with: moved to (x, y), turned by `angle` degrees
// about its top-left corner.
[[nodiscard]] sf::Transform planetTransform(float x, float y, float angle);

// A window point in the planet's own pixels, through the inverse of the drawn transform,
// truncated toward zero; not clipped to the square.
[[nodiscard]] sf::Vector2i toPlanetPixel(const PlanetWobble& planet, sf::Vector2i windowPoint);

// Whether a planet pixel lies inside the planet's square (half-open on the far edges).
[[nodiscard]] bool insidePlanet(sf::Vector2i planetPixel);
