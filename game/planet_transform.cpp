/*
 * Maps between a planet's own pixels and the window: one transform places the picture, and its
 * inverse carries window points back for the bounds test.
 */
#include "game/planet_transform.h"

#include <SFML/Graphics/Transformable.hpp>

sf::Transform planetTransform(float x, float y, float angle)
{
    // Built exactly as a sprite builds its own, so the mapping matches the picture on screen.
    sf::Transformable placement;
    placement.setPosition(x, y);
    placement.setRotation(angle);
    return placement.getTransform();
}

sf::Vector2i toPlanetPixel(const PlanetWobble& planet, sf::Vector2i windowPoint)
{
    const sf::Vector2f local = planetTransform(planet.x, planet.y, planet.angle)
                                   .getInverse()
                                   .transformPoint(static_cast<float>(windowPoint.x),
                                                   static_cast<float>(windowPoint.y));
    // The casts drop the fraction: 511.9 becomes 511, which insidePlanet accepts, while 512.0
    // stays 512 and is refused; -0.4 becomes 0.
    return {static_cast<int>(local.x), static_cast<int>(local.y)};
}

bool insidePlanet(sf::Vector2i planetPixel)
{
    return planetPixel.x >= 0 && planetPixel.x < planetSize && planetPixel.y >= 0 && planetPixel.y < planetSize;
}
