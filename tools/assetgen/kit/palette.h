#pragma once

#include <algorithm>
#include <cstdint>

namespace assetgen {

// A straight (not premultiplied) RGBA colour, channels 0..1.
struct Colour {
    double r = 0, g = 0, b = 0, a = 1;

    // Same colour with another opacity.
    [[nodiscard]] constexpr Colour alpha(double newAlpha) const { return {r, g, b, newAlpha}; }
    // Linear blend towards `other`; t = 0 keeps this colour, t = 1 gives `other`.
    [[nodiscard]] constexpr Colour mix(Colour other, double t) const
    {
        return {r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t, a + (other.a - a) * t};
    }
    // Towards white / towards black by t (0..1), opacity kept.
    [[nodiscard]] constexpr Colour lighter(double t) const { return mix({1, 1, 1, a}, t); }
    [[nodiscard]] constexpr Colour darker(double t) const { return mix({0, 0, 0, a}, t); }
};

// 0xRRGGBB as a colour.
constexpr Colour hex(std::uint32_t rgb, double a = 1.0)
{
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, a};
}

// Light, base and shadow tone of one material; shading helpers take a ramp.
struct Ramp {
    Colour light;
    Colour base;
    Colour dark;
};

// The one palette of the game: cool violet space, warm lit surfaces, plum outlines and shadows.
namespace palette {
// Space and sky
inline constexpr Colour spaceDeep = hex(0x0a0b1f);
inline constexpr Colour spaceMid = hex(0x17173d);
inline constexpr Colour spaceHaze = hex(0x2a2358);
inline constexpr Colour nebulaViolet = hex(0x5b3a8e);
inline constexpr Colour nebulaRose = hex(0xb0558f);
inline constexpr Colour nebulaTeal = hex(0x2f7f95);
inline constexpr Colour starWhite = hex(0xfff7e6);
inline constexpr Colour starWarm = hex(0xffd79a);
inline constexpr Colour starCool = hex(0xb9d8ff);

// Line work and light
inline constexpr Colour outline = hex(0x21163a);       // the one outline colour
inline constexpr Colour shadow = hex(0x140d2b);        // cast and core shadows (use with alpha)
inline constexpr Colour highlight = hex(0xfff4d6);     // specular and top-left highlights
inline constexpr Colour rimLight = hex(0x9fd8ff);      // cool bounce light on the shadow side
inline constexpr Colour glowWarm = hex(0xffcf7a);

// Materials
inline constexpr Colour rockLight = hex(0xc9b49a);
inline constexpr Colour rock = hex(0x927c6c);
inline constexpr Colour rockDark = hex(0x574456);
inline constexpr Colour mossLight = hex(0xb6dd6e);
inline constexpr Colour moss = hex(0x6fae4f);
inline constexpr Colour mossDark = hex(0x2f6546);
inline constexpr Colour leafLight = hex(0x8fe08a);
inline constexpr Colour leaf = hex(0x3f9a5c);
inline constexpr Colour leafDark = hex(0x1f5a48);
inline constexpr Colour oceanLight = hex(0x6fd2d8);
inline constexpr Colour ocean = hex(0x2f8fb3);
inline constexpr Colour oceanDark = hex(0x1d4a7a);
inline constexpr Colour sandLight = hex(0xf3dca0);
inline constexpr Colour sand = hex(0xd9b370);
inline constexpr Colour metalLight = hex(0xe2e8ef);
inline constexpr Colour metal = hex(0x94a1b3);
inline constexpr Colour metalDark = hex(0x4c566d);
inline constexpr Colour brass = hex(0xd9a54a);
inline constexpr Colour brassDark = hex(0x8a5a2b);
inline constexpr Colour lavaHot = hex(0xffe985);
inline constexpr Colour lava = hex(0xff8b2e);
inline constexpr Colour lavaDeep = hex(0xc73a2c);
inline constexpr Colour basalt = hex(0x3b2c3f);
inline constexpr Colour skinLight = hex(0xffd6b5);
inline constexpr Colour skin = hex(0xe8a386);
inline constexpr Colour skinDark = hex(0xa9656a);
inline constexpr Colour blush = hex(0xf07f8c);
inline constexpr Colour furLight = hex(0xffe3c2);
inline constexpr Colour fur = hex(0xf0a65a);
inline constexpr Colour furDark = hex(0xa85a3a);
inline constexpr Colour mushroomRed = hex(0xe5484d);
inline constexpr Colour mushroomRedDark = hex(0x96283f);
inline constexpr Colour cream = hex(0xfbeed3);
inline constexpr Colour creamDark = hex(0xcdb8a6);
inline constexpr Colour fruitRed = hex(0xf04a4a);
inline constexpr Colour fruitGreen = hex(0x8ccf45);
inline constexpr Colour wood = hex(0x9a6440);
inline constexpr Colour woodDark = hex(0x5a3432);

// Eyes
inline constexpr Colour eyeWhite = hex(0xfcf8f0);
inline constexpr Colour eyeWhiteShade = hex(0xc9bfd6);
inline constexpr Colour irisLight = hex(0x8ff0e0);
inline constexpr Colour iris = hex(0x33b3c4);
inline constexpr Colour irisDark = hex(0x17607f);
inline constexpr Colour pupil = hex(0x150f26);
inline constexpr Colour lid = hex(0x7a4f6e);

// Interface
inline constexpr Colour uiText = hex(0xfff4dc);
inline constexpr Colour uiAccent = hex(0xffc65c);
inline constexpr Colour uiPanel = hex(0x2b2150);
inline constexpr Colour bubble = hex(0xfffaf0);
inline constexpr Colour bubbleShade = hex(0xd8cde6);

// Ready-made ramps (light, base, dark) for the shading helpers.
inline constexpr Ramp rockRamp{rockLight, rock, rockDark};
inline constexpr Ramp mossRamp{mossLight, moss, mossDark};
inline constexpr Ramp leafRamp{leafLight, leaf, leafDark};
inline constexpr Ramp oceanRamp{oceanLight, ocean, oceanDark};
inline constexpr Ramp metalRamp{metalLight, metal, metalDark};
inline constexpr Ramp brassRamp{hex(0xffe08a), brass, brassDark};
inline constexpr Ramp lavaRamp{lavaHot, lava, lavaDeep};
inline constexpr Ramp skinRamp{skinLight, skin, skinDark};
inline constexpr Ramp furRamp{furLight, fur, furDark};
inline constexpr Ramp eyeRamp{eyeWhite, hex(0xeee6ea), eyeWhiteShade};
inline constexpr Ramp irisRamp{irisLight, iris, irisDark};
inline constexpr Ramp mushroomRamp{hex(0xff8a7a), mushroomRed, mushroomRedDark};
inline constexpr Ramp creamRamp{hex(0xfffbf0), cream, creamDark};
inline constexpr Ramp woodRamp{hex(0xc98e5e), wood, woodDark};
inline constexpr Ramp bubbleRamp{hex(0xffffff), bubble, bubbleShade};

// Each planet's orb body: the orb itself and every picture of the five share these.
inline constexpr Ramp mushroomOrbRamp{hex(0xfffdf0), hex(0xffeb8c), hex(0xdcaa4a)};
inline constexpr Ramp metalOrbRamp{hex(0xe6fdff), hex(0x5fd8f0), hex(0x1d5f9a)};
inline constexpr Ramp catOrbRamp{hex(0xffd9f0), hex(0xc85aac), hex(0x862c74)};
// A deeper ember than the pool's lava, so it is the darkest of the warm orbs.
inline constexpr Ramp lavaOrbRamp{lava, hex(0xe85524), lavaDeep};
inline constexpr Ramp treeOrbRamp{hex(0xeaffc0), mossLight, leaf};
} // namespace palette

} // namespace assetgen
