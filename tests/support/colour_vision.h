#pragma once

// Colour-blind views (Machado, Oliveira and Fernandes 2009, full severity, in linear light),
// for tests that check a picture can be read without telling red from green.

#include <array>
#include <cmath>
#include <cstdint>

namespace colourvision {

using Matrix = std::array<std::array<double, 3>, 3>;
constexpr Matrix deuteranopia{{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413},
                               {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix protanopia{{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216},
                             {-0.003882, -0.048116, 1.051998}}};

inline double toLinear(std::uint8_t v)
{
    const double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

} // namespace colourvision
