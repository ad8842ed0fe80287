// What the tree planet's picture tells a player beyond the fruits' colours: the goal, the
// one-way link, and red against green for eyes that do not tell those colours apart.
#include "levels/layout/tree.h"
#include "levels/scene_render.h"
#include "levels/tree_links.h"
#include "levels/tree_planet.h"
#include "resources/assets.h"
#include "support/colour_vision.h"
#include "support/real_asset_pack.h"
#include "support/sfml_printers.h"

#include <SFML/Graphics/Texture.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr float frameStep = 1.f / 60.f;
constexpr const char* sheetName = "tree_planet.json";
const std::vector<int> solution = {0, 3, 6, 7, 8, 9, 11};

sf::IntRect frame(const char* name)
{
    return getFrame(sheetName, name);
}

class TreeCues : public ::testing::Test {
protected:
    void SetUp() override
    {
        useRealAssetPack();
        sheet = getTexture("tree_planet.png")->copyToImage();
        level.load();
    }

    void click(int i)
    {
        const Fruit& fruit = level.getFruits()[static_cast<std::size_t>(i)];
        level.onClick(fruit.hitRect.left + fruit.hitRect.width / 2, fruit.hitRect.top + fruit.hitRect.height / 2);
    }

    [[nodiscard]] int greenFruits() const
    {
        int green = 0;
        for (const Fruit& fruit : level.getFruits())
            green += fruit.green;
        return green;
    }

    // Which goal picture the render shows (-1 for none).
    [[nodiscard]] int goalShown(const sf::Image& render) const
    {
        int shown = -1;
        for (int n = 0; n <= treelinks::fruitCount; ++n)
            if (shownShare(render, sheet, frame(layout::tree::goalFrames[n]), layout::tree::goalAt) > 0.99) {
                EXPECT_EQ(shown, -1) << "two goal pictures at once";
                shown = n;
            }
        return shown;
    }

    sf::Image sheet;
    Level5 level;
};

// The bud on the soil fills one petal per green fruit, whatever the click did, until the tree grows.
TEST_F(TreeCues, TheGoalBudShowsOneGreenPetalPerGreenFruitUntilTheTreeGrows)
{
    EXPECT_EQ(goalShown(renderScene(level)), greenFruits());
    EXPECT_EQ(greenFruits(), 8);
    for (const int i : {4, 4, 8, 1}) {
        click(i);
        EXPECT_EQ(goalShown(renderScene(level)), greenFruits()) << "after clicking fruit " << i;
    }
    for (const int i : {1, 8})
        click(i);
    for (std::size_t k = 0; k + 1 < solution.size(); ++k) {
        click(solution[k]);
        EXPECT_EQ(goalShown(renderScene(level)), greenFruits());
    }
    click(solution.back());
    ASSERT_TRUE(level.isGrowing());
    EXPECT_EQ(level.shownGoal(), -1);
    EXPECT_EQ(goalShown(renderScene(level)), -1) << "the growing tree takes the bud's place";
}

// Every goal picture differs from its neighbours, so the count can be read off the bud.
TEST_F(TreeCues, EveryGoalPictureDiffersFromTheNextInOnePetal)
{
    for (int n = 0; n < treelinks::fruitCount; ++n) {
        const sf::IntRect a = frame(layout::tree::goalFrames[n]);
        const sf::IntRect b = frame(layout::tree::goalFrames[n + 1]);
        ASSERT_EQ(a.width, b.width);
        int differing = 0;
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x)
                differing += colourDistance(pixelAt(sheet, a.left + x, a.top + y), pixelAt(sheet, b.left + x, b.top + y)) > 40;
        EXPECT_GT(differing, 30) << n << " and " << n + 1 << " green";
    }
}

// The arrowhead's cream shows near the flipped fruit of the one link that works one way, and on
// no vine that works both ways.
TEST_F(TreeCues, OnlyTheOneWayLinkCarriesAnArrowheadPointingAtTheFruitItFlips)
{
    const sf::Image render = renderScene(level);
    saveRender(render, "tree-cues");
    const sf::Color arrow(0xff, 0xf6, 0xdc);
    const sf::IntRect fruitFrame = frame(layout::tree::greenFruitFrame);
    // Cream pixels within `reach` px of the vine from a to b at t.
    const auto creamNear = [&](int a, int b, double t, int reach = 10) {
        double x, y;
        treelinks::vinePoint(a, b, t, fruitFrame.width, x, y);
        int cream = 0;
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx)
                cream += colourDistance(pixelAt(render, static_cast<int>(x) + dx, static_cast<int>(y) + dy), arrow) <= 6;
        return cream;
    };
    int oneWay = 0;
    for (int a = 0; a < treelinks::fruitCount; ++a)
        for (int b = a + 1; b < treelinks::fruitCount; ++b) {
            const bool forward = treelinks::linksTo(a, b), backward = treelinks::linksTo(b, a);
            if (!forward && !backward)
                continue;
            const std::string pair = std::to_string(a) + "-" + std::to_string(b);
            if (forward == backward) {
                // Along its middle: near its ends the vines of one fruit meet, and their arrows.
                for (const double t : {0.4, 0.5, 0.6})
                    EXPECT_EQ(creamNear(a, b, t, 6), 0) << pair << " works both ways at " << t;
                continue;
            }
            ++oneWay;
            EXPECT_GT(creamNear(a, b, forward ? 0.8 : 0.2), 20) << pair << ": no arrowhead at the flipped fruit";
            EXPECT_EQ(creamNear(a, b, forward ? 0.2 : 0.8), 0) << pair << ": an arrowhead at the clicked fruit";
        }
    EXPECT_EQ(oneWay, 1);
}

// A spark runs along the one-way link only from the fruit clicked towards the fruit it flips:
// found in the picture as the pixels that differ from a moment when it is faded out, it lies on
// that vine and comes nearer the flipped fruit as time passes; once the tree grows it is gone.
TEST_F(TreeCues, AGlintRunsAlongTheOneWayLinkOnlyTowardsTheFruitItFlips)
{
    int from = -1, to = -1;
    for (int a = 0; a < treelinks::fruitCount; ++a)
        for (int b = 0; b < treelinks::fruitCount; ++b)
            if (treelinks::linksTo(a, b) && !treelinks::linksTo(b, a))
                from = a, to = b;
    ASSERT_GE(from, 0);
    const int fruitWidth = frame(layout::tree::greenFruitFrame).width;
    double toX = 0, toY = 0;
    treelinks::vinePoint(from, to, 1.0, fruitWidth, toX, toY);

    // At the start of a run the spark is faded out: the plain picture.
    const sf::Image plain = renderScene(level);
    // Middle of the pixels that differ from the plain picture, and how many there are.
    const auto spark = [&](const sf::Image& picture, sf::Vector2f& middle) {
        int count = 0;
        middle = {};
        for (int y = 0; y < 512; ++y)
            for (int x = 0; x < 512; ++x)
                if (colourDistance(pixelAt(picture, x, y), pixelAt(plain, x, y)) > 30) {
                    ++count;
                    middle += sf::Vector2f(static_cast<float>(x), static_cast<float>(y));
                }
        if (count > 0)
            middle /= static_cast<float>(count);
        return count;
    };
    float lastDistance = 1e9f;
    for (const float share : {0.25f, 0.5f, 0.75f}) {
        level.update(layout::tree::glintRunSeconds * 0.25f);
        const sf::Image picture = renderScene(level);
        if (share == 0.5f)
            saveRender(picture, "tree-glint");
        sf::Vector2f middle;
        ASSERT_GT(spark(picture, middle), 20) << "no spark a share " << share << " of the way through its run";
        // On the vine: near the point of the curve it should have reached.
        double x = 0, y = 0;
        treelinks::vinePoint(from, to, 0.12 + 0.76 * share, fruitWidth, x, y);
        EXPECT_LT(std::hypot(middle.x - x, middle.y - y), 4.0) << "spark off its vine at " << share;
        const float distance = std::hypot(middle.x - static_cast<float>(toX), middle.y - static_cast<float>(toY));
        EXPECT_LT(distance, lastDistance) << "the spark runs towards the flipped fruit";
        lastDistance = distance;
    }

    for (const int i : solution)
        click(i);
    ASSERT_TRUE(level.isGrowing());
    EXPECT_LT(level.glintAlong(), 0.f);
}

using colourvision::deuteranopia;
using colourvision::Matrix;
using colourvision::protanopia;
using colourvision::toLinear;

std::uint8_t toSrgb(double c)
{
    c = std::clamp(c, 0.0, 1.0);
    const double v = c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
    return static_cast<std::uint8_t>(std::lround(v * 255));
}

sf::Color simulate(sf::Color c, const Matrix& m)
{
    const double rgb[3] = {toLinear(c.r), toLinear(c.g), toLinear(c.b)};
    std::uint8_t out[3];
    for (int i = 0; i < 3; ++i)
        out[i] = toSrgb(m[i][0] * rgb[0] + m[i][1] * rgb[1] + m[i][2] * rgb[2]);
    return {out[0], out[1], out[2], c.a};
}

// Lightness 0..1 of a simulated colour, which is all that tells two hues apart once they merge.
double lightness(sf::Color c)
{
    return 0.2126 * toLinear(c.r) + 0.7152 * toLinear(c.g) + 0.0722 * toLinear(c.b);
}

// Through either view the two fruits still differ by marks: a good share of the solid pixels
// they share differ clearly in lightness, not just the whole fruit by one shade. The planet is
// also written through both views, beside the original, for looking at.
TEST_F(TreeCues, RedAndGreenFruitsStayApartThroughDeuteranopiaAndProtanopia)
{
    const sf::IntRect green = frame(layout::tree::greenFruitFrame);
    const sf::IntRect red = frame(layout::tree::redFruitFrame);
    ASSERT_EQ(green.width, red.width);
    const sf::Image render = renderScene(level);
    for (const auto& [name, matrix] : {std::pair{"deuteranopia", deuteranopia}, std::pair{"protanopia", protanopia}}) {
        int both = 0, marked = 0;
        for (int y = 0; y < green.height; ++y)
            for (int x = 0; x < green.width; ++x) {
                const sf::Color g = pixelAt(sheet, green.left + x, green.top + y);
                const sf::Color r = pixelAt(sheet, red.left + x, red.top + y);
                if (g.a != 255 || r.a != 255)
                    continue;
                ++both;
                marked += std::fabs(lightness(simulate(g, matrix)) - lightness(simulate(r, matrix))) > 0.25;
            }
        ASSERT_GT(both, 800) << name;
        EXPECT_GT(static_cast<double>(marked) / both, 0.12) << name << ": " << marked << " of " << both;

        sf::Image seen;
        seen.create(render.getSize().x * 2, render.getSize().y);
        for (unsigned y = 0; y < render.getSize().y; ++y)
            for (unsigned x = 0; x < render.getSize().x; ++x) {
                seen.setPixel(x, y, render.getPixel(x, y));
                seen.setPixel(x + render.getSize().x, y, simulate(render.getPixel(x, y), matrix));
            }
        saveRender(seen, std::string("tree-through-") + name);
    }
}

} // namespace

// Before the first click the picture says what a click does: resting on a fruit lights the vines
// to exactly the fruits a click on it would flip and rings those fruits, itself included; the
// one-way vine lights only from the fruit whose click works along it. Read from the picture
// against the rule itself (a click on a fresh tree), for every fruit.
namespace {

// Fruits ringed in `lit` and not in `plain`: most of a circle just outside the fruit changed.
std::vector<int> ringedFruits(const sf::Image& lit, const sf::Image& plain, const Level5& tree, float radius)
{
    std::vector<int> ringed;
    for (int j = 0; j < treelinks::fruitCount; ++j) {
        const sf::IntRect r = tree.getFruits()[static_cast<std::size_t>(j)].hitRect;
        const float cx = static_cast<float>(r.left) + static_cast<float>(r.width) / 2.f;
        const float cy = static_cast<float>(r.top) + static_cast<float>(r.height) / 2.f;
        constexpr int samples = 36;
        int changed = 0;
        for (int k = 0; k < samples; ++k) {
            const float a = 6.2831853f * static_cast<float>(k) / samples;
            const int x = static_cast<int>(std::lround(cx + std::cos(a) * radius));
            const int y = static_cast<int>(std::lround(cy + std::sin(a) * radius));
            changed += colourDistance(pixelAt(lit, x, y), pixelAt(plain, x, y)) > 20;
        }
        if (changed * 10 >= samples * 7)
            ringed.push_back(j);
    }
    return ringed;
}

// Whether the middle stretch of the vine between fruits a and b shines in `lit`.
bool vineLit(const sf::Image& lit, const sf::Image& plain, int a, int b, int fruitWidth)
{
    int changed = 0;
    for (const double t : {0.35, 0.42, 0.5, 0.58, 0.65}) {
        double x = 0, y = 0;
        treelinks::vinePoint(a, b, t, fruitWidth, x, y);
        changed += colourDistance(pixelAt(lit, static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))),
                                  pixelAt(plain, static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))))
                   > 20;
    }
    return changed >= 4;
}

} // namespace

TEST_F(TreeCues, RestingOnAFruitLightsExactlyTheFruitsAndVinesItsClickWouldFlip)
{
    const sf::IntRect fruitFrame = frame(layout::tree::greenFruitFrame);
    const float ringRadius = static_cast<float>(std::max(fruitFrame.width, fruitFrame.height)) / 2.f + 4.f;
    const sf::Image plain = renderScene(level);
    int oneWayChecked = 0;
    for (int i = 0; i < treelinks::fruitCount; ++i) {
        SCOPED_TRACE("resting on fruit " + std::to_string(i));
        level.hover(i);
        EXPECT_EQ(level.litFruit(), i);
        const sf::Image lit = renderScene(level);
        if (i == 6 || i == 8)
            saveRender(lit, "tree-hover-" + std::to_string(i));

        // What the rule flips: the fruits whose colour a click on a fresh tree changes.
        Level5 fresh;
        fresh.load();
        const sf::IntRect hit = fresh.getFruits()[static_cast<std::size_t>(i)].hitRect;
        fresh.onClick(hit.left + hit.width / 2, hit.top + hit.height / 2);
        std::vector<int> flipped;
        for (int j = 0; j < treelinks::fruitCount; ++j)
            if (fresh.getFruits()[static_cast<std::size_t>(j)].green != treelinks::fruitPlacements[j].green)
                flipped.push_back(j);

        EXPECT_EQ(ringedFruits(lit, plain, level, ringRadius), flipped);
        for (int j = 0; j < treelinks::fruitCount; ++j) {
            const bool flips = std::find(flipped.begin(), flipped.end(), j) != flipped.end();
            const bool vineDrawn = treelinks::linksTo(i, j) || treelinks::linksTo(j, i);
            if (j == i || !vineDrawn)
                continue;
            oneWayChecked += !flips;
            EXPECT_EQ(vineLit(lit, plain, i, j, fruitFrame.width), flips) << "the vine to fruit " << j;
        }
    }
    EXPECT_EQ(oneWayChecked, 1) << "the one-way vine, seen from the fruit it flips, stays dark";

    // Off every fruit nothing is lit: the very picture with no cue at all.
    level.hover(-1);
    EXPECT_EQ(level.litFruit(), -1);
    const sf::Image off = renderScene(level);
    int differing = 0;
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x)
            differing += pixelAt(off, x, y) != pixelAt(plain, x, y);
    EXPECT_EQ(differing, 0);

    // Once the tree grows nothing is clickable, and nothing lights up.
    for (const int i : solution)
        click(i);
    ASSERT_TRUE(level.isGrowing());
    level.hover(0);
    EXPECT_EQ(level.litFruit(), -1);
}
