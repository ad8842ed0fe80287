/*
 * Formats SFML vectors, rectangles and colours as text for gtest, which finds these PrintTo
 * overloads by argument-dependent lookup because they sit in namespace sf beside the types.
 */
#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include <ostream>

// Readable gtest failure output for SFML value types.
namespace sf {
inline void PrintTo(const Vector2f& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(const Vector2i& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(const IntRect& r, std::ostream* os)
{
    *os << "IntRect(" << r.left << ", " << r.top << ", " << r.width << ", " << r.height << ")";
}
inline void PrintTo(const FloatRect& r, std::ostream* os)
{
    *os << "FloatRect(" << r.left << ", " << r.top << ", " << r.width << ", " << r.height << ")";
}
// The channels are 8-bit unsigned integers, which a stream would print as characters, so each is
// widened to int.
inline void PrintTo(const Color& c, std::ostream* os)
{
    *os << "Color(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
} // namespace sf
