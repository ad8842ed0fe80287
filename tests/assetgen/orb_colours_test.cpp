// The five planet orbs sit side by side in the ring round the eye and the orbs-home slots, 26 px
// across: each must be told from the others by its body colour alone, also by a player who cannot
// tell red from green.
#include "generated_pack.h"

#include "support/colour_vision.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

using namespace packtest;

namespace {

struct OrbFrame {
    const char* sheet;
    const char* frame;
};
// In the order the planets give them up.
constexpr std::array<OrbFrame, 5> orbFrames{{{"mushroom_planet", "mushroom-orb.png"},
                                             {"metal_planet", "metal-orb.png"},
                                             {"cat_planet", "cat-orb.png"},
                                             {"lava_planet", "lava-orb.png"},
                                             {"tree_planet", "tree-orb.png"}}};

using colourvision::deuteranopia;
using colourvision::Matrix;
using colourvision::protanopia;
using colourvision::toLinear;
using Linear = std::array<double, 3>;

constexpr Matrix normalSight{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

// The mean of the orb's solid pixels in linear light: what the eye averages a 26 px ball to.
Linear bodyColour(const sf::Image& sheet, const sf::IntRect& frame, int& solid)
{
    Linear sum{};
    solid = 0;
    for (int y = frame.top; y < frame.top + frame.height; ++y)
        for (int x = frame.left; x < frame.left + frame.width; ++x) {
            const sf::Color c = sheet.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
            if (c.a != 255)
                continue;
            sum[0] += toLinear(c.r);
            sum[1] += toLinear(c.g);
            sum[2] += toLinear(c.b);
            ++solid;
        }
    for (double& channel : sum)
        channel /= std::max(solid, 1);
    return sum;
}

struct Lab {
    double l, a, b;
    [[nodiscard]] double hue() const { return std::atan2(b, a) * 180.0 / 3.14159265358979; }
    [[nodiscard]] double chroma() const { return std::hypot(a, b); }
};

// CIELAB (D65) of a linear-light colour seen through `view`.
Lab seen(const Linear& c, const Matrix& view)
{
    Linear v{};
    for (int i = 0; i < 3; ++i)
        v[i] = std::clamp(view[i][0] * c[0] + view[i][1] * c[1] + view[i][2] * c[2], 0.0, 1.0);
    const double x = (0.4124 * v[0] + 0.3576 * v[1] + 0.1805 * v[2]) / 0.95047;
    const double y = 0.2126 * v[0] + 0.7152 * v[1] + 0.0722 * v[2];
    const double z = (0.0193 * v[0] + 0.1192 * v[1] + 0.9505 * v[2]) / 1.08883;
    const auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double hueGap(const Lab& p, const Lab& q)
{
    const double d = std::fabs(p.hue() - q.hue());
    return std::min(d, 360 - d);
}

double distance(const Lab& p, const Lab& q)
{
    return std::sqrt((p.l - q.l) * (p.l - q.l) + (p.a - q.a) * (p.a - q.a) + (p.b - q.b) * (p.b - q.b));
}

// Distances in CIELAB: ten is a difference seen at a glance between small patches side by side.
constexpr double minimumDistance = 10;
constexpr double minimumHueGap = 30;
constexpr double minimumLightnessGap = 6;

// A frame of a pack sheet and the sheet's picture.
struct SheetFrame {
    sf::Image sheet;
    sf::IntRect frame;
};
SheetFrame loadFrame(const OrbFrame& named)
{
    std::string error;
    const auto frames = framesOf(readJson(packDir() / (std::string(named.sheet) + ".json"), error));
    EXPECT_TRUE(error.empty()) << error;
    const auto found = frames.find(named.frame);
    EXPECT_NE(found, frames.end()) << named.frame;
    if (found == frames.end())
        return {};
    return {readImage(packDir() / (std::string(named.sheet) + ".png")), found->second};
}

std::array<Linear, 5> orbBodies()
{
    std::array<Linear, 5> bodies{};
    for (std::size_t i = 0; i < orbFrames.size(); ++i) {
        const SheetFrame orb = loadFrame(orbFrames[i]);
        int solid = 0;
        bodies[i] = bodyColour(orb.sheet, orb.frame, solid);
        EXPECT_GT(solid, 1000) << orbFrames[i].frame;
    }
    return bodies;
}

TEST(OrbColours, EveryTwoOrbsDifferInHueAndLightnessAlsoThroughColourBlindViews)
{
    const std::array<Linear, 5> bodies = orbBodies();
    ASSERT_FALSE(::testing::Test::HasFailure());

    struct View {
        const char* name;
        Matrix matrix;
    };
    for (const View& view : {View{"normal", normalSight}, View{"deuteranopia", deuteranopia},
                             View{"protanopia", protanopia}}) {
        std::array<Lab, 5> labs{};
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            labs[i] = seen(bodies[i], view.matrix);
            std::printf("%-13s %-18s L %5.1f  C %5.1f  h %6.1f\n", view.name, orbFrames[i].frame, labs[i].l,
                        labs[i].chroma(), labs[i].hue());
        }
        for (std::size_t i = 0; i < labs.size(); ++i)
            for (std::size_t j = i + 1; j < labs.size(); ++j) {
                const double lighter = std::fabs(labs[i].l - labs[j].l);
                const double hues = hueGap(labs[i], labs[j]);
                std::printf("%-13s %-18s %-18s dL %5.1f  dh %5.1f  dE %5.1f\n", view.name, orbFrames[i].frame,
                            orbFrames[j].frame, lighter, hues, distance(labs[i], labs[j]));
                const std::string pair = std::string(view.name) + ": " + orbFrames[i].frame + " / " + orbFrames[j].frame;
                EXPECT_GE(distance(labs[i], labs[j]), minimumDistance) << pair;
                // With full sight the hue tells every two apart; through a colour-blind view the
                // hues fold onto blue and yellow, and two on one side must differ in lightness.
                if (view.matrix == normalSight) {
                    EXPECT_GE(hues, minimumHueGap) << pair;
                } else if (hues < minimumHueGap) {
                    EXPECT_GE(lighter, minimumLightnessGap) << pair;
                }
            }
    }
}

// Gaia's bubble that tells of the five scattered orbs draws each in its own orb's colour: for
// every orb, a ball's worth of the bubble's strongly coloured pixels carries that orb's hue.
TEST(OrbColours, TheStoryBubblesFiveBallsWearTheOrbsOwnHues)
{
    const std::array<Linear, 5> bodies = orbBodies();
    const SheetFrame bubble = loadFrame({"gaia_planet", "gaia-bubble-orbs.png"});
    ASSERT_FALSE(::testing::Test::HasFailure());
    std::vector<Lab> coloured; // the bubble's opaque pixels with a clear hue
    for (int y = bubble.frame.top; y < bubble.frame.top + bubble.frame.height; ++y)
        for (int x = bubble.frame.left; x < bubble.frame.left + bubble.frame.width; ++x) {
            const sf::Color c = bubble.sheet.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
            const Lab lab = seen({toLinear(c.r), toLinear(c.g), toLinear(c.b)}, normalSight);
            if (c.a == 255 && lab.chroma() > 20)
                coloured.push_back(lab);
        }
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        const Lab orb = seen(bodies[i], normalSight);
        const auto near = std::count_if(coloured.begin(), coloured.end(),
                                        [&](const Lab& p) { return hueGap(p, orb) < 15; });
        std::printf("%-18s h %6.1f  bubble pixels of its hue %ld\n", orbFrames[i].frame, orb.hue(),
                    static_cast<long>(near));
        EXPECT_GT(near, 50) << orbFrames[i].frame << ": no ball in the bubble wears this orb's hue";
    }
}

} // namespace
